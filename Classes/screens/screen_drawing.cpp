/*
 * Builds and updates the small interface parts that several feature screens need, from hint marks
 * and role figures to filled lists, linked tabs and reward slots. The drawing functions work on
 * nodes handed in by the caller and hold nothing between calls. The guide functions write to the
 * shared player document instead, and the panel opener remembers one requested player until that
 * player's data are reported. Order counts in the list, tab and opener code, where a lock, a flag
 * or a stored id must be in place before the next call.
 */
#include "Classes/screens/screen_drawing.h"

#include <cstdio>

#include "Classes/data/config_economy_records.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "message_queue/singleton.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace screens {

namespace {

constexpr int kHintTag = 12;
constexpr int kHintZ = 100;
constexpr float kHintInset = 15;
constexpr char kHintFrame[] = "ui07_tishengtishi.png";
constexpr int kSuccessArmature = 54104;
constexpr char kSuccessMovement[] = "zhuangbeishengji";
constexpr int kSuccessSound = 20;
constexpr int kFigureArmatures = 10000;  // a role's simple display is its armature id + 10000
constexpr int kIdle = 1;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }

}  // namespace

void set_text(engine::LabelProtocol* label, const std::string& text) {
  if (label) label->setString(text.c_str());
}

void show(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// The mark is looked up by its tag, so repeated calls reuse one child. Hiding a mark that was
// never made creates nothing, and a missing sprite frame leaves the node unmarked until a later
// call finds it.
void hint_mark(engine::Node* node, bool shown) {
  if (!node) return;
  engine::Node* mark = node->getChildByTag(kHintTag);
  if (!mark) {
    if (!shown) return;
    engine::SpriteFrame* frame = ui_sprite_frame(kHintFrame);
    if (!frame) return;
    mark = engine::Sprite::createWithSpriteFrame(frame);
    const engine::Size& size = node->getContentSize();
    mark->setPosition(size.width - kHintInset, size.height - kHintInset);
    node->addChild(mark, kHintZ, kHintTag);
  }
  mark->setVisible(shown);
}

// The sound does not depend on the armature: if none can be created, the effect is still heard.
// Without a parent there is neither.
void success_effect(engine::Node* parent, const engine::Point& at) {
  if (!parent) return;
  if (ArmatureDisplay* effect = singleton_t<armature_display_factory>::instance()->createArmature(kSuccessArmature)) {
    effect->setPosition(at);
    parent->addChild(effect);
    effect->play(kSuccessMovement);
  }
  singleton_t<sound_manager_t>::instance()->play_effect(kSuccessSound, false);
}

// For role 3 the id is 10003 and the bones are "WQ-10003-0", "WQ-10003-1" and the same pair with
// "GX". The figure is returned without a parent, so the caller has to add it to a node.
ArmatureDisplay* role_figure(int role, int weapon, int glow, int wing) {
  const int id = role + kFigureArmatures;
  ArmatureDisplay* figure = singleton_t<armature_display_factory>::instance()->createArmature(id);
  if (!figure) return nullptr;
  for (int i = 0; i < 2; ++i) {
    char bone[32];
    std::snprintf(bone, sizeof bone, "WQ-%d-%d", id, i);
    figure->set_bone_animation(bone, weapon);
    std::snprintf(bone, sizeof bone, "GX-%d-%d", id, i);
    figure->set_bone_animation(bone, glow);
  }
  // The idle default and the wing exist only on roleSimpleDisplay; a figure of another class keeps
  // just the bone looks.
  if (auto* simple = dynamic_cast<roleSimpleDisplay*>(figure)) {
    simple->set_default_play(kIdle, 0);
    simple->show_wing(wing);
  }
  return figure;
}

void fill_list(CCListLayer* list, int count, const std::function<engine::Node*(int)>& make_row) {
  if (!list) return;
  // The lock spans the whole loop so that adding rows does not lay the list out each time; it must
  // be released before the scroll to the top.
  list->lock_relayout(true);
  for (int i = 0; i < count; ++i) {
    // A skipped row leaves a gap in the tags: if row 1 of 3 is null, the children carry tags 0 and
    // 2, so a tag still names its data index.
    if (engine::Node* row = make_row(i)) list->addChild(row, 0, i);
  }
  list->lock_relayout(false);
  list->move_to_top();
}

void link_tabs(engine::Node* hub, CCRadio* radio, const std::vector<CCUILayer*>& pages, int first) {
  if (!hub || !radio) return;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    CCUILayer* page = pages[i];
    if (!page) continue;
    // The inactive flag is set before the page joins the hub, so the page is already marked when
    // it is added.
    page->set_flags(page->flags() | CCUILayer::kInactivePage);
    hub->addChild(page, 0);
    page->deactive();
    radio->add_page_by_index(int(i), page->GetHandle());
  }
  // Selecting comes last, when the pages are linked to their items. A null page keeps its index
  // unused, so later pages do not shift to another tab.
  radio->setIndexCheck(first);
}

std::vector<reward_slot> reward_slots(const economy_row& row) {
  std::vector<reward_slot> slots;
  const reward_slot fixed[] = {{12901, row.coin}, {12903, row.exp}, {12902, row.money}, {12904, row.honor1},
                               {12905, row.honor2}};
  for (const reward_slot& s : fixed) {
    if (s.amount >= 1) slots.push_back(s);
  }
  // The count from the row is capped at the array's capacity so the loop cannot read past items.
  const int items = row.item_count < reward_item_capacity ? row.item_count : reward_item_capacity;
  for (int i = 0; i < items; ++i) {
    if (row.items[i].amount >= 1) slots.push_back({row.items[i].dict, row.items[i].amount});
  }
  return slots;
}

void player_panel_opener::open(unsigned uid) {
  // The id is stored before the query because fresh data are broadcast at once, and arrived() may
  // then run inside this call. A second open() replaces the first, whose answer is then ignored.
  pending_ = uid;
  doc().query_player_info(uid);
}

bool player_panel_opener::arrived(unsigned uid) {
  // Zero means that nothing is pending, so a uid of 0 never matches.
  if (!pending_ || uid != pending_) return false;
  pending_ = 0;
  return true;
}

void guide_step(CCUILayer* screen, engine::Node* node) {
  if (!screen || !node) return;
  screen->indicate_limit_item(node, true, 0, true);
  ++doc().guide_counter;
}

// The document's step is reset even without a screen; guide_counter keeps its value.
void guide_clear(CCUILayer* screen) {
  doc().guide_step = 0;
  if (screen) screen->cancel_indicate_limit();
}

}  // namespace screens
