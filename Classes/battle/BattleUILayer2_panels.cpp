// The battle HUD's information panels: the ones initUILayer places (role
// information, generals, stage name, boss and arena bars, group damage rank,
// idle menu), the base values onEnter shows, the bars every 0.1 s tick
// fills, and the boss and arena bars the stage layer asks for. They join the
// HUD through its part hooks, installed when this file is linked in (the
// stage layer's calls of showblood and changeblood pull it in).
#include <cstdio>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCfuben_startipUILayer.h"
#include "Classes/battle/battle_hud_parts.h"
#include "Classes/battle/battle_hud_resources.h"
#include "Classes/battle/battleman2.h"
#include "Classes/battle/panels/CCZhanDouJueSeXinXiUILayer.h"
#include "Classes/battle/panels/CCboss_bloodUILayer.h"
#include "Classes/battle/panels/CCgame_mapUILayer.h"
#include "Classes/battle/panels/CCgroup_atk_rankUILayer.h"
#include "Classes/battle/panels/CCpk_bloodUILayer.h"
#include "Classes/battle/panels/CCwujang_infoUILayer.h"
#include "Classes/battle/panels/CCzhandouguaji_menuUILayer.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

constexpr int kTagHidePlayers = 11;
constexpr int kTagWarning = 129;
// The first two order the children of ui_layer(), so the stage name draws above the other panels;
// kZWarning orders the warning layer among the HUD's own children.
constexpr int kZPanel = 3, kZMapName = 5, kZWarning = 3;
// Seconds the boss bar stays up after changeblood finds nothing left in it; panels_frame counts
// them down.
constexpr float kBossBarStays = 3.0f;
constexpr const char* kWarningSheet = "ui/bloodwarning.plist";
constexpr const char* kWarningTexture = "ui/bloodwarning.png";

player_doc* doc() { return singleton_t<player_doc>::instance(); }
engine::Size window() { return engine::Director::instance()->getWinSize(); }
unsigned own_uid() { return doc()->data.own.kernel.uid; }

engine::MenuItem* frame_item(const char* frame) { return engine::MenuItemSprite::create(hud_sprite(frame), nullptr); }

// The stage's name; with a "sub" number "name(number)", the number being the
// floor in an endless battle.
std::string map_name(const battleman2* bm) {
  // A missing battle or an unknown map gives an empty string, which the caller can put into the
  // panel as it is.
  global_config_t* config = singleton_t<global_config_t>::instance();
  const map_item* item = bm ? config->get_map_item(unsigned(bm->map_id)) : nullptr;
  if (!item) return "";
  const char* name = config->get_string(unsigned(item->name));
  // This test comes before the endless one, so a map whose sub is 0 shows its plain name even in
  // the endless tower.
  if (item->sub == 0) return name;
  int number = item->sub;
  // The stored floor counts from 0 and the shown one from 1: word2 of 4 gives "name(5)".
  if (bm->mode == 0 && doc()->endless_battle == 1) number = int(doc()->data.endless.word2) + 1;
  char text[160];
  std::snprintf(text, sizeof text, "%s(%d)", name, number);
  return text;
}

// Runs before the other panels, because the generals, the group rank and the stage-condition tip
// take their positions from role_info_panel's size.
void add_role_panel(BattleUILayer2& hud, int mode) {
  auto* panel = CCZhanDouJueSeXinXiUILayer::create();
  if (!panel) return;
  const engine::Size win = window();
  panel->setPosition(0, win.height - panel->getContentSize().height);
  hud.ui_layer()->addChild(panel);
  hud.role_info_panel = panel;
  // The hide-other-players toggle, 80 right of the menu's placeholder; only the world boss has it.
  engine::Node* menu = panel->getChildByTag(CCZhanDouJueSeXinXiUILayer::kTagMenu);
  // The panel is already placed and stored here, so without a menu just the toggle is left out and
  // hide_players_toggle is not set.
  if (!menu) return;
  // The callback keeps a reference to the HUD, so the toggle must not outlive it.
  auto* toggle = engine::MenuItemToggle::create([&hud](engine::MenuItem* item) { hud.onToggleScreen(item); },
                                                {frame_item("ui07_pingbi.png"), frame_item("ui07_pingbi_p.png")});
  engine::Point at;
  if (engine::Node* placeholder = menu->getChildByTag(CCZhanDouJueSeXinXiUILayer::kTagPlaceholder)) {
    at = placeholder->getPosition();
  }
  toggle->setPosition(at.x + 80, at.y);
  toggle->setVisible(mode == 3);
  menu->addChild(toggle, 0, kTagHidePlayers);
  hud.hide_players_toggle = toggle;
}

void add_generals_panel(BattleUILayer2& hud) {
  auto* panel = CCwujang_infoUILayer::create(CCwujang_infoUILayer::kSideOwn);
  if (!panel) return;
  // A missing role panel or portrait counts as size 0, so the generals still get a position. With
  // a portrait 100 wide, x is 70, which tucks the panel 30 under the portrait's right side; the
  // casts cut the position to whole units.
  const float role_height = hud.role_info_panel ? hud.role_info_panel->getContentSize().height : 0;
  engine::Node* portrait =
      hud.role_info_panel ? hud.role_info_panel->getChildByTag(CCZhanDouJueSeXinXiUILayer::kTagPortrait) : nullptr;
  const float portrait_width = portrait ? portrait->getContentSize().width : 0;
  panel->setPosition(float(int(portrait_width - 30)), float(int(window().height - role_height - 30)));
  hud.ui_layer()->addChild(panel);
  panel->set_battleman(hud.battle_man());
  hud.generals_panel = panel;
}

void add_map_panel(BattleUILayer2& hud, int mode) {
  auto* panel = CCgame_mapUILayer::create();
  if (!panel) return;
  const engine::Size win = window();
  const engine::Size size = panel->getContentSize();
  panel->setPosition((win.width - size.width) / 2, win.height - size.height / 2 - 200);
  panel->set_text(CCgame_mapUILayer::kTagText, map_name(hud.battle_man()).c_str());
  // The text is filled in whatever the mode; modes 1, 3 and 10 just keep the panel hidden.
  panel->setVisible(mode != 1 && mode != 3 && mode != 10);
  hud.ui_layer()->addChild(panel, kZMapName);
  hud.map_panel = panel;
}

// Hidden, at the window's top right.
template <class T>
T* add_top_right(BattleUILayer2& hud) {
  // On failure the HUD's field receives null, which showblood, changeblood and show_head take as
  // "no such bar". The bar stays hidden until one of the first two has a role to show.
  T* panel = T::create();
  if (!panel) return nullptr;
  const engine::Size win = window();
  const engine::Size size = panel->getContentSize();
  panel->setPosition(win.width - size.width, win.height - size.height);
  panel->setVisible(false);
  hud.ui_layer()->addChild(panel, kZPanel);
  return panel;
}

void add_group_rank(BattleUILayer2& hud) {
  auto* panel = CCgroup_atk_rankUILayer::create();
  if (!panel) return;
  const float role_height = hud.role_info_panel ? hud.role_info_panel->getContentSize().height : 0;
  panel->setPosition(30, window().height - panel->getContentSize().height - role_height);
  panel->setVisible(false);
  hud.ui_layer()->addChild(panel, kZPanel);
  hud.group_rank_panel = panel;
}

// The opponent's generals, below the arena bar and reaching 25 past its bar's left end.
void add_opponent_generals(BattleUILayer2& hud) {
  auto* panel = CCwujang_infoUILayer::create(CCwujang_infoUILayer::kSideOpponent);
  // The position below is measured from the arena bar, so that bar must be created and stored in
  // the HUD first.
  if (!panel || !hud.pk_bar) return;
  const engine::Size size = panel->getContentSize();
  // With a window 1136 wide, a panel of 300 and a bar of 400, x is 461: the panel's right edge
  // falls at 761, 25 past 736, where 400 from the window's right edge begins.
  panel->setPosition(window().width - size.width - hud.pk_bar->bar_width() + 25,
                     hud.pk_bar->getPosition().y - 5 - size.height);
  hud.ui_layer()->addChild(panel);
  panel->set_battleman(hud.battle_man());
  hud.opponent_generals_panel = panel;
}

// The idle menu takes the HUD's auto-fight toggle into its placeholder.
void add_idle_menu(BattleUILayer2& hud) {
  auto* panel = CCzhandouguaji_menuUILayer::create();
  if (!panel) return;
  const engine::Size win = window();
  // The menu hangs directly below the boss bar, or 170 below the window's top in modes without
  // one, so the boss bar has to exist before this runs.
  const float top = hud.boss_bar ? win.height - hud.boss_bar->getContentSize().height : win.height - 170;
  panel->setPosition(win.width - panel->getContentSize().width, top - panel->getContentSize().height);
  hud.ui_layer()->addChild(panel, kZPanel);
  hud.idle_menu = panel;
  engine::MenuItemToggle* toggle = hud.auto_fight_toggle();
  if (!toggle) return;
  // The old parent is read before place_item moves the toggle, since afterwards getParent() would
  // no longer lead to it. It is removed only if the move left it empty, so other items in it keep
  // their menu.
  engine::Node* first_home = toggle->getParent();
  panel->place_item(toggle, BattleUILayer2::kTagAutoFightToggle);
  if (first_home && first_home->getChildren().empty()) first_home->removeFromParentAndCleanup(true);
}

void init_panels(BattleUILayer2& hud) {
  battleman2* bm = hud.battle_man();
  // Without a battle the panels are laid out as for mode 0.
  const int mode = bm ? bm->mode : 0;
  add_role_panel(hud, mode);
  add_generals_panel(hud);
  // The stage-condition tip stands below the role panel.
  if (CCfuben_startipUILayer* tip = hud.star_panel(); tip && hud.role_info_panel) {
    tip->setPosition(0, window().height - hud.role_info_panel->getContentSize().height -
                            tip->getContentSize().height - 40);
  }
  add_map_panel(hud, mode);
  // Modes 0, 2 and 3 get the boss bar and mode 1 the arena bar, so a HUD has at most one of them.
  // Mode 10 has neither, and requests to show blood do nothing there.
  if (mode == 0 || mode == 2 || mode == 3) hud.boss_bar = add_top_right<CCboss_bloodUILayer>(hud);
  if (mode == 2) add_group_rank(hud);
  if (mode == 1) {
    hud.pk_bar = add_top_right<CCpk_bloodUILayer>(hud);
    add_opponent_generals(hud);
  }
  if (mode != 10) add_idle_menu(hud);
}

// Every frame: in the arena the opponent's bar appears for the first
// opponent; every 0.1 s the boss bar's countdown runs and the bars fill.
void panels_frame(BattleUILayer2& hud, float dt) {
  battleman2* bm = hud.battle_man();
  if (!bm) return;
  // showblood makes the bar visible, which ends this search; until an opponent has joined, the
  // roles are scanned again on the next frame.
  if (bm->mode == 1 && hud.pk_bar && !hud.pk_bar->isVisible()) {
    for (const auto& [id, role] : bm->roles) {
      // Skips the own side and generals, so the bar opens on the opposing player's figure and not
      // on one of its generals.
      if (role->uid != own_uid() && role->general == 0) {
        hud.showblood(role, true);
        break;
      }
    }
  }
  hud.bar_tick += dt;
  // The small tolerance lets a sum of frame times that rounding left just under the tick still
  // count as a full one.
  if (hud.bar_tick < BattleUILayer2::kTick - 1e-6f) return;
  // The time really passed is kept, not the nominal tick: after a slow frame of 0.25 s the
  // countdown loses 0.25, so it follows the clock although bar_tick restarts at 0.
  const float t = hud.bar_tick;
  hud.bar_tick = 0;
  if (hud.boss_bar_countdown > 0) {
    hud.boss_bar_countdown -= t;
    if (hud.boss_bar_countdown <= 0 && hud.boss_bar) hud.boss_bar->setVisible(false);
  }
  hud.update_hp_mp();
}

void enter_panels(BattleUILayer2& hud) {
  // Fills the panels at once, so they do not wait for the first tick to show level, portrait and
  // bars.
  hud.update_base();
  battleman2* bm = hud.battle_man();
  // The opening battle shows no role information.
  if (bm && bm->mode == 10 && hud.role_info_panel) hud.role_info_panel->setVisible(false);
  hud.schedule("information panels", [&hud](float dt) { panels_frame(hud, dt); });
}

// The initializer runs during static initialization, so battle_hud_parts::get() must work without
// relying on another file's statics being constructed already.
[[maybe_unused]] const bool kInstalled = [] {
  battle_hud_parts& parts = battle_hud_parts::get();
  parts.init_panels = init_panels;
  parts.on_enter = enter_panels;
  return true;
}();

}  // namespace

void BattleUILayer2::update_base() {
  // The own role may not be in the battle yet; level and portrait are then left alone, and this
  // method must be called again to fill them, as the tick refreshes just the values of
  // update_hp_mp.
  const CCRole* role = bm_ ? bm_->get_role(bm_->me) : nullptr;
  if (role && role_info_panel) {
    char text[40];
    std::snprintf(text, sizeof text, "%d", role->level);
    role_info_panel->set_text(CCZhanDouJueSeXinXiUILayer::kTagLevel, text);
    // The portrait's frame name is built from the configuration number: 14000 gives
    // "ui02_rb14000_r.png".
    std::snprintf(text, sizeof text, "ui02_rb%d_r.png", role->cfg);
    role_info_panel->set_frame(CCZhanDouJueSeXinXiUILayer::kTagPortrait, text);
  }
  update_hp_mp();
}

void BattleUILayer2::update_hp_mp() {
  if (!bm_) return;
  const CCRole* role = bm_->get_role(bm_->me);
  if (role && role_info_panel) {
    char text[64];
    const long long hp = (long long)role->stats.hp, max_hp = (long long)role->combat.max_hp;
    // The caches spare the text and bar work on ticks where the value has not moved. The
    // low-health warning sits inside this branch too, so it is decided anew when hp changes, not
    // on each tick.
    if (hp != hp_cache) {
      std::snprintf(text, sizeof text, "%lld/%lld", hp, max_hp);
      role_info_panel->set_text(CCZhanDouJueSeXinXiUILayer::kTagHpText, text);
      hp_cache = hp;
      // The product comes before the whole-number division, else the bar would drop to 0 below
      // full health. 101 of 1000 fills 10 %, yet gives no warning, because 1010 is above 1000; 100
      // of 1000 does. A maximum of 0 skips the division and the warning.
      if (max_hp > 0 && role_info_panel->hp_bar()) role_info_panel->hp_bar()->setPercentage(float(hp * 100 / max_hp));
      // At 10 % or less, compared exactly.
      show_low_hp_warning(max_hp > 0 && hp * 10 <= max_hp);
    }
    const int mp = int(role->stats.mp);
    if (mp != mp_cache) {
      std::snprintf(text, sizeof text, "%d/%d", mp, int(g_mp_max));
      role_info_panel->set_text(CCZhanDouJueSeXinXiUILayer::kTagMpText, text);
      mp_cache = mp;
      // Half the value is the percentage, so 200 fills the bar and 150 fills three quarters.
      if (role_info_panel->mp_bar()) role_info_panel->mp_bar()->setPercentage(float(mp) / 2);
    }
  }
  if (bm_->mode == 1) {
    if (CCRole* opponent = bm_->get_role(1)) showblood(opponent, true);
  }
}

// Builds the warning on first need and afterwards only switches its visibility. A hide asked for
// by the revive part lasts until update_hp_mp next sees hp change to a low value.
void BattleUILayer2::show_low_hp_warning(bool show) {
  if (!show) {
    if (low_hp_warning) low_hp_warning->setVisible(false);
    return;
  }
  if (!low_hp_warning) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::instance();
    frames->addSpriteFramesWithFile(kWarningSheet, kWarningTexture);
    engine::SpriteFrame* frame = frames->spriteFrameByName("ui_70_battlelblood.png");
    // Leaves before low_hp_warning is set, so a missing frame does not store an empty layer and
    // the next low-health call tries again.
    if (!frame) return;
    const engine::Size win = window();
    low_hp_warning = engine::Layer::create();
    engine::Scale9Sprite* glow = engine::Scale9Sprite::createWithSpriteFrame(frame);
    glow->setContentSize(win);
    glow->setPosition(win.width / 2, win.height / 2);
    low_hp_warning->addChild(glow, 0, kTagWarning);
    // One second out and one second in, repeated without end, makes the glow pulse every two
    // seconds.
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f)})));
    addChild(low_hp_warning, kZWarning);
  }
  low_hp_warning->setVisible(true);
}

void BattleUILayer2::show_head(int role_cfg, bool flip) {
  if (boss_bar) {
    boss_bar->show_head(role_cfg, flip);
  } else if (pk_bar) {
    pk_bar->show_head(role_cfg, flip);
  }
}

// The show flag acts on the boss bar alone; the arena bar is made visible either way.
void BattleUILayer2::showblood(CCRole* role, bool show) {
  if (!role) return;
  if (boss_bar) {
    boss_bar->setVisible(show);
    boss_bar->set_role(*role);
    show_head(role->cfg, true);
    boss_bar->show_hp((long long)role->stats.hp, (long long)role->combat.max_hp, false);
  } else if (pk_bar) {
    pk_bar->setVisible(true);
    pk_bar->show_role(*role);
  }
}

void BattleUILayer2::changeblood(CCRole* role) {
  if (!role) return;
  if (boss_bar) {
    boss_bar->setVisible(true);
    // Blows can land on different roles, so the bar changes its name and head when another role
    // than the shown one is hit and leaves them alone otherwise.
    if (role->id != boss_bar->shown_role()) {
      boss_bar->set_role(*role);
      show_head(role->cfg, true);
    }
    const long long left = boss_bar->show_hp((long long)role->stats.hp, (long long)role->combat.max_hp, true);
    // Starts the countdown that panels_frame runs: at ticks of 0.1 s the bar disappears after
    // about thirty. A further call with nothing left starts the three seconds again.
    if (left <= 0) boss_bar_countdown = kBossBarStays;
  } else if (pk_bar) {
    pk_bar->setVisible(true);
    pk_bar->show_role(*role);
  }
}
