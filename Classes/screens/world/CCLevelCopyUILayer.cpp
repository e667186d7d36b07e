/*
 * Runs the stage selection hub: it picks the section for a kind and a scene or target stage, fills
 * a pager with stage buttons, and keeps the arrows, star counter and chest in step. The kind,
 * target and scene are set before the screen is entered; onEnter() then settles the section,
 * creates the panel, builds the pages and moves to the target. Later steps read what earlier ones
 * stored, above all the page list and the count of shown slots. Player progress comes from the
 * shared player document and stage counters, and the stage layout from the global configuration.
 */
#include "Classes/screens/world/CCLevelCopyUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_drawing.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/screens/world/CCfuben_jinyinUILayer.h"
#include "Classes/screens/world/CCfuben_main_pageUILayer.h"
#include "Classes/screens/world/CCfuben_mowangUILayer.h"
#include "Classes/screens/world/CCfuben_normalUILayer.h"
#include "Classes/screens/world/CCmap_itemUILayer.h"
#include "Classes/screens/world/CCthree_star_treasureUILayer.h"
#include "Classes/data/player_counters.h"
#include "Classes/screens/world/stage_visuals.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "Classes/ui/widgets/CCSlidePageLayer.h"
#include "Classes/ui/widgets/CCpage_indicateUILayer.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

namespace {

using screens::show;

constexpr int kTitleSprite = 16;  // common sprites 16, 17, 18 by kind
constexpr int kPageButtons = CCfuben_main_pageUILayer::kButtons;
constexpr int kPageZ = 1;
constexpr unsigned kFirstGuideMs = 200;
constexpr float kDotsY = -20;
constexpr int kChestZ = 1;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }
global_config_t& config() { return *singleton_t<global_config_t>::instance(); }

// There is no range check here: kind must be a valid group and s must lie below
// stage_section_capacity.
const stage_section& section_of(int kind, int s) { return config().map_sections.sections[kind][s]; }

// One slot of a section: the stage it shows, open or the one locked next.
void fill_slot(CCmap_itemUILayer* button, int map, int kind, bool open) {
  const map_item* item = config().get_map_item(unsigned(map));
  if (!item) return;  // the slot keeps its reset look
  stage_visuals::stage_button_look({button->icon(), button->portrait(), button->frame()}, *item, kind, open);
  // Only an open stage is given its map id and stars. The locked one shows its look and name but
  // no id, so the searches by target do not take it from here. A negative star count leaves the
  // score untouched.
  if (open) {
    button->set_map_id(map);
    if (const int stars = stage_visuals::stage_stars(map); stars >= 0) button->set_score(stars);
  }
  screens::set_text(button->name(), screens::stage_name(map));
  button->setVisible(true);
}

}  // namespace

void CCLevelCopyUILayer::describe(screen_table<CCLevelCopyUILayer>& t) {
  t.bind(kTagTitle, &CCLevelCopyUILayer::title_);
  t.bind(kTagChapter, &CCLevelCopyUILayer::chapter_);
  t.bind(kTagPager, &CCLevelCopyUILayer::pager_);
  t.bind(kTagStars, &CCLevelCopyUILayer::stars_);
  t.bind(kTagChest, &CCLevelCopyUILayer::chest_);
  t.on_command(kCmdStart, &CCLevelCopyUILayer::on_start);
  t.on_command(kCmdRepeat, &CCLevelCopyUILayer::on_repeat);
  t.on_command(kCmdRooms, &CCLevelCopyUILayer::on_rooms);
  t.on_button(kCmdPrevious, &CCLevelCopyUILayer::on_previous);
  t.on_button(kCmdNext, &CCLevelCopyUILayer::on_next);
  t.on_button(kCmdBuyEntries, &CCLevelCopyUILayer::on_buy_entries);
  t.on_button(kCmdBuyStamina, &CCLevelCopyUILayer::on_buy_stamina);
  t.on_button(kCmdChest, &CCLevelCopyUILayer::on_chest);
  t.on_box(kBoxStamina, &CCLevelCopyUILayer::on_box);
  t.on_box(kBoxEntries, &CCLevelCopyUILayer::on_box);
  // Both timer ids lead to the same guide handler.
  t.on_timer(0, &CCLevelCopyUILayer::on_guide_timer);
  t.on_timer(1, &CCLevelCopyUILayer::on_guide_timer);
  t.on_msg(WM_MODAL_CLOSED, &CCLevelCopyUILayer::on_guide_back);
  t.on_msg(WM_PAGE_SETTLED, &CCLevelCopyUILayer::on_guide_back);
  t.on_msg(WM_PAGE_SWIPE, &CCLevelCopyUILayer::on_drag);
  t.on_msg(CCTipsLayer::kMsgTipClosed, &CCLevelCopyUILayer::on_tip_closed);
  t.on_msg(kMsgTipOpening, &CCLevelCopyUILayer::on_tip_opening);
  t.on_answer<CGameNewGroupResponse>(0x204d, &CCLevelCopyUILayer::on_new_group);
  t.on_answer<CGetOnlineRewardResponse>(CCthree_star_treasureUILayer::kClaimAnswer,
                                        &CCLevelCopyUILayer::on_chest_claimed);
  t.on_refresh(&CCLevelCopyUILayer::on_counters);
}

// The current town is only the starting scene: with a nonzero stage, onEnter() replaces it with
// that stage's scene.
CCLevelCopyUILayer* CCLevelCopyUILayer::for_stage(int kind, int stage) {
  CCLevelCopyUILayer* hub = create();
  if (!hub) return nullptr;
  hub->set_type(kind);
  hub->set_target(stage);
  hub->set_scene(doc().current_town);
  return hub;
}

// Any kind other than the two special groups falls back to normal, which keeps kind_ usable as an
// index into the sections and the title sprites.
void CCLevelCopyUILayer::set_type(int kind) {
  kind_ = kind == stage_group_jinyin || kind == stage_group_mowang ? kind : stage_group_normal;
  show_ui_frame(title_, CCUITemplate::shareTemplate()->common_sprite[kTitleSprite + kind_]);
}

// An index outside the list gives null, so callers can pass the pager's page number unchecked
// while no pages exist.
CCfuben_main_pageUILayer* CCLevelCopyUILayer::page(int i) const {
  return i >= 0 && std::size_t(i) < pages_.size() ? pages_[std::size_t(i)] : nullptr;
}

void CCLevelCopyUILayer::onEnter() {
  Screen::onEnter();  // centred
  if (target_) scene_ = doc().get_scene_id(target_);
  // Section 0 stays in use when no section matches. Sections without stages are passed over even
  // if their scene fits, and the first match wins.
  section_ = 0;
  for (int s = 0; s < stage_section_capacity; ++s) {
    const stage_section& candidate = section_of(kind_, s);
    if (candidate.amount > 0 && candidate.scene == scene_) {
      section_ = s;
      break;
    }
  }
  // A target opened under the normal kind takes the group of its own map row. This has to come
  // before the panel is created, since the panel's class follows kind_.
  if (kind_ == stage_group_normal && target_) {
    if (const map_item* item = config().get_map_item(unsigned(target_))) set_type(item->group);
  }
  // The panel is made once; entering again keeps the existing one.
  if (!panel_) {
    switch (kind_) {
      case stage_group_jinyin: panel_ = CCfuben_jinyinUILayer::create(); break;
      case stage_group_mowang: panel_ = CCfuben_mowangUILayer::create(); break;
      default: panel_ = CCfuben_normalUILayer::create(); break;
    }
    if (panel_) addChild(panel_, kPanelZ);
  }
  // The order matters: init_section() builds the pages that target_page() searches, and
  // show_indicate() reads the pager's current page, so it follows the move.
  init_section(section_);
  init_arrows();
  if (pager_) pager_->move_to_page(target_page(), false);
  show_indicate();
  start_timer(0, kFirstGuideMs, true);
  if (pager_) {
    pager_->enable_page_indicate(true);
    if (engine::Node* dots = pager_->getPageIndicate()) {
      pager_->set_page_indicate_pos(engine::Point(dots->getPosition().x, kDotsY));
    }
  }
  refresh();
}

// Rebuilds the hub for section s. An index out of range changes nothing, and without a pager only
// the chapter title and the counts are updated.
void CCLevelCopyUILayer::init_section(int s) {
  if (s < 0 || s >= stage_section_capacity) return;
  section_ = s;
  // A negative result means no scene to take over, so the old scene_ stays.
  if (const int scene = stage_visuals::load_scene_sheets(s); scene >= 0) scene_ = scene;
  if (chapter_) {
    char name[40];
    std::snprintf(name, sizeof name, "ui02_chapter_%d.png", s + 1);
    show_ui_frame(chapter_, name);
  }
  const stage_section& section = section_of(kind_, s);
  const int b = int(section.ids.size());
  // The open-stage counter runs across all sections of a kind, so the stages of earlier sections
  // are subtracted. With 10 and 12 stages before this section and 27 open, 5 are open here. The
  // difference is negative while earlier sections are unfinished, which is why it is clamped.
  long long before = 0;
  for (int i = 0; i < s; ++i) before += section_of(kind_, i).amount;
  const long long open = read_stage_counters().open_stages[kind_] - before;
  int c = 0;
  if (screens::debug0()) {
    c = shown_ = b;
  } else {
    c = int(std::clamp<long long>(open, 0, b));
    // One locked stage is shown after the open ones as a preview: 5 open of 12 gives 6 slots, and
    // 12 of 12 gives 12. With the developer switch all count as open.
    shown_ = c < b ? c + 1 : c;
  }
  // The list is emptied together with the pager because the pager holds the pages; keeping the old
  // pointers past the removal would leave them dangling.
  pages_.clear();
  if (!pager_) return;
  pager_->removeAllChildrenWithCleanup(true);
  // Rounds up, so a partly filled last page is still created; no shown slots means no pages.
  const int count = (shown_ + kPageButtons - 1) / kPageButtons;
  for (int j = 0; j < count; ++j) {
    CCfuben_main_pageUILayer* p = CCfuben_main_pageUILayer::create();
    if (!p) continue;
    pages_.push_back(p);  // held by the pager
    p->set_kind(kind_);
    pager_->addChild(p, kPageZ, j);
    for (int l = 0; l < kPageButtons; ++l) {
      CCmap_itemUILayer* button = p->button(l);
      if (!button) continue;
      // The reset comes first because fill_slot() returns early for a stage the map table lacks
      // and relies on the button having a neutral look.
      button->reset();
      // Slots are numbered through the pages: page j starts at kPageButtons * j. Slots from shown_
      // on are hidden, and those from c up to shown_ are drawn locked.
      const int k = kPageButtons * j + l;
      if (k >= shown_) {
        button->setVisible(false);
        continue;
      }
      fill_slot(button, section.ids[std::size_t(k)], kind_, k < c);
    }
  }
  for (CCfuben_main_pageUILayer* p : pages_) p->refresh_btn_state();
  refresh_panel();
}

// Searches from the end, so empty sections in between do not matter. If the kind has no stages the
// answer is -1, which also keeps the next arrow off.
int CCLevelCopyUILayer::last_section() const {
  for (int s = stage_section_capacity - 1; s >= 0; --s) {
    if (section_of(kind_, s).amount > 0) return s;
  }
  return -1;
}

// The normal kind has no section arrows. For the others, going on needs both the player's scene
// limit and a later section with stages.
void CCLevelCopyUILayer::init_arrows() {
  if (kind_ == stage_group_normal) return;
  // The open sections can reach index 15; the kind has at most 12.
  const bool previous = section_ > 0;
  const bool next = section_ < doc().scene_limit && section_ < last_section();
  if (auto* arrows = dynamic_cast<section_arrows*>(panel_)) arrows->set_arrows(previous, next);
  refresh_panel();
}

// The casts choose the refresh that fits the panel's class; a null panel matches none of them.
// Only the mowang panel needs to be told the section.
void CCLevelCopyUILayer::refresh_panel() {
  if (auto* normal = dynamic_cast<CCfuben_normalUILayer*>(panel_)) normal->refresh();
  if (auto* jinyin = dynamic_cast<CCfuben_jinyinUILayer*>(panel_)) jinyin->refresh();
  if (auto* mowang = dynamic_cast<CCfuben_mowangUILayer*>(panel_)) mowang->refresh(section_);
}

// Page 0 is the answer both without a target and when no visible button carries it, for example
// because the stage is still locked.
int CCLevelCopyUILayer::target_page() const {
  if (!target_) return 0;
  for (std::size_t j = 0; j < pages_.size(); ++j) {
    for (int l = 0; l < kPageButtons; ++l) {
      const CCmap_itemUILayer* button = pages_[j]->button(l);
      if (button && button->isVisible() && button->map_id() == target_) return int(j);
    }
  }
  return 0;
}

void CCLevelCopyUILayer::show_indicate() {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  // The finger is taken away first, so each early return below leaves the overlay without a stale
  // pointer.
  overlay->show_indicate(false);
  if (HasStyle(WS_INPUT_DISABLED) || starter_.pending() || !target_ || !pager_) return;
  const CCfuben_main_pageUILayer* shown = page(pager_->get_page());
  if (!shown) return;
  for (int l = 0; l < kPageButtons; ++l) {
    const CCmap_itemUILayer* button = shown->button(l);
    if (!button || !button->isVisible() || button->map_id() != target_ || !button->icon()) continue;
    const engine::Sprite* icon = button->icon();
    const engine::Size& size = icon->getContentSize();
    // The finger is placed relative to the icon's position in world space. For an icon of 100 by
    // 100, x moves 47 to the left and y moves 130 down.
    engine::Point at = icon->convertToWorldSpace(icon->getPosition());
    at.x -= size.width * 0.5f - 3.0f;
    at.y -= size.height + 30.0f;
    overlay->show_indicate(at, GetHandle(), 0, 0);
    return;
  }
}

// With a claimable chest the effect is created on first use, centred on the chest and kept as its
// child; later calls only show or hide it. If stars are required but the reward cannot be claimed
// yet, the chest's own visibility is left as it was. It is hidden only when no star reward
// applies.
void CCLevelCopyUILayer::refresh() {
  screens::set_text(stars_, three_star_counter());
  const three_star* chest = doc().get_three_star_item();
  const int needed = chest ? chest->reward_star : 0;
  if (doc().is_can_reward_three_treasure_box() && needed > 0) {
    if (!chest_effect_ && chest_) {
      chest_effect_ = singleton_t<armature_display_factory>::instance()->createArmature(kChestArmature);
      if (chest_effect_) {
        const engine::Size& size = chest_->getContentSize();
        chest_effect_->setPosition(size.width / 2, size.height / 2);
        chest_->addChild(chest_effect_, kChestZ);
        chest_effect_->playByIndex(0);
      }
    }
    show(chest_effect_, true);
    show(chest_, true);
    return;
  }
  show(chest_effect_, false);
  if (needed == 0) show(chest_, false);
}
