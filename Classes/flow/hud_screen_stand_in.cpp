/*
 * Builds named screens from one shared template and registers them as openers for menu commands.
 * register_rows goes through the table by index and gives each row its own make function, which
 * calls create with the row's class name and notes the tag. Code that needs a screen directly,
 * such as the world map for a task journey or the unlock popup, calls create itself and bypasses
 * the table.
 */
#include "Classes/flow/hud_screen_stand_in.h"

#include <iterator>
#include <utility>

#include "Classes/flow/screen_openers.h"
#include "platform/engine/protocols.h"

namespace {

// The screens of the command table: command, class, wait layer, centred.
struct stand_in_row {
  int command;
  const char* name;
  bool wait_layer;
  bool centred;
};

// A row's position ties it to its make function. One class may serve several commands, and the
// flags belong to the command: CCequipment_storeUILayer has a wait layer under 10014 and none
// under 10201.
constexpr stand_in_row kRows[] = {
    {10000, "CCreward_allUILayer", true, false},      {10013, "CCreward_allUILayer", true, false},
    {10001, "CC7day_rewardUILayer", true, false},     {10002, "CCrecharge_rewardUILayer", true, false},
    {10012, "CCrecharge_rewardUILayer", true, false}, {10003, "CCtehui_allUILayer", true, false},
    {10004, "CCGetCoinUILayer", false, false},        {10005, "CCricangrenwuUILayer", false, false},
    {10008, "CCpveUILayer", true, false},             {10009, "CCrank_allUILayer", true, false},
    {10010, "CCvip_rewardUILayer", true, false},      {10102, "CCvip_rewardUILayer", true, false},
    {10011, "CClevel_rewardUILayer", true, false},    {10014, "CCequipment_storeUILayer", true, false},
    {10032, "CCrole_paneUILayer", true, false},       {10096, "CCrole_paneUILayer", true, false},
    {10033, "CCEquipAllUILayer", true, false},        {10034, "CCSkillAllUILayer", false, false},
    {10035, "CCwujangUILayer", true, false},          {10036, "CCsoul_mainUILayer", true, false},
    {10037, "CCjewellery_mainUILayer", true, false},  {10038, "CCjinglangUILayer", false, false},
    {10039, "CCcopy_guideUILayer", true, true},       {10040, "CCwing_allUILayer", true, false},
    {10064, "CCtask_allUILayer", true, false},        {10065, "CCsystem_settingUILayer", false, false},
    {10066, "CCworldUILayer", false, false},          {10067, "CCOfflineExpUILayer", false, false},     {10068, "CCdegaowangzongUILayer", false, false},
    {10069, "CCworld_bossUILayer", false, false},     {10070, "CCfirst_run_giftUILayer", false, false},
    {10071, "CCendless_gameUILayer", false, false},   {10072, "CCgroup_listUILayer", false, false},
    {10073, "CCmailUILayer", false, false},           {10074, "CCqaUILayer", false, false},
    {10075, "CCenhance_guideUILayer", true, true},    {10076, "CCreward_shareAllUILayer", true, false},
    {10077, "CCactivity_allUILayer", true, false},    {10078, "CCactievement_chenhaoUILayer", true, true},    {10097, "CCrechargeUILayer", false, false},
    {10098, "CCfirst_rechargeUILayer", false, false}, {10099, "CCnewplayer_spUILayer", false, false},
    {10200, "CCTraderUILayer", false, false},         {10201, "CCequipment_storeUILayer", false, false},
    {1302, "CCLevelCopyUILayer", false, false},       {10006, "CCLevelCopyUILayer", false, false},
    {10007, "CCLevelCopyUILayer", false, false},
};

// One builder per row, so that the table's plain function pointers can name the class.
template <std::size_t Index>
CCUILayer* make(int tag) {
  hud_screen_stand_in* screen = hud_screen_stand_in::create(kRows[Index].name);
  // A screen that could not be built is handed on as null, so whoever calls the opener has to
  // expect that.
  if (screen) screen->note("tag " + std::to_string(tag));
  return screen;
}

template <std::size_t... I>
void register_all(std::index_sequence<I...>) {
  // Called once per index, in table order, by the fold expression below.
  const auto add = [](std::size_t index, CCUILayer* (*create)(int)) {
    // A command that already has an opener keeps it, so a screen registered earlier wins over the
    // row here. Whatever is meant to replace a row must therefore be registered before
    // register_rows runs.
    if (find_screen_opener(kRows[index].command)) return;
    screen_opener row;
    row.command = kRows[index].command;
    row.create = create;
    row.wait_layer = kRows[index].wait_layer;
    row.centred = kRows[index].centred;
    register_screen_opener(row);
  };
  (add(I, &make<I>), ...);
}

}  // namespace

hud_screen_stand_in* hud_screen_stand_in::create(const char* name) {
  auto* screen = create_ui_screen<hud_screen_stand_in>(kTemplateId);
  if (!screen) return nullptr;
  screen->name_ = name;
  screen->calls_.clear();
  // The label is optional: if no child has this tag, or the child takes no text, the screen is
  // still returned and the name is kept in name_.
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(screen->getChildByTag(kTagName))) label->setString(name);
  return screen;
}

// The count comes from the table itself, so a new row is registered without a change here.
void hud_screen_stand_in::register_rows() { register_all(std::make_index_sequence<std::size(kRows)>()); }
