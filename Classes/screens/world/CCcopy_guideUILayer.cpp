/*
 * Fills the four mode items of the stage guide and turns their buttons into purchases or HUD
 * commands. The dialog builds an item for each sub-layer of the item template and, on entering,
 * gives the items their kinds by tag. From then on an item works alone: its kind picks a row of
 * kKinds, and refresh derives the lock, counts, buy button and reward icons from the configuration
 * and the player's counters. Purchases go through a message box whose base comes back to on_box,
 * and player notices run refresh again. Until set_kind is called the kind is 0, and an item
 * neither draws nor opens anything.
 */
#include "Classes/screens/world/CCcopy_guideUILayer.h"

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_drawing.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/screens/world/stage_counters.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/widgets/CCButtonSprite.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/protocols.h"

namespace {

player_doc& doc() { return *singleton_t<player_doc>::instance(); }
global_config_t& config() { return *singleton_t<global_config_t>::instance(); }

constexpr int kItemTemplate = 466;
constexpr int kTagFirstCount = 1, kTagSecondCount = 2, kTagBuy = 3, kTagFirstReward = 4, kRewards = 4,
              kTagPicture = 8, kTagLocked = 9;
constexpr int kTextLocked = 21851, kTextBoxTitle = 21228, kTextStaminaPrice = 21227, kTextArenaPrice = 21305,
              kTextNoStaminaLeft = 21230;
// These bases must stay distinct, since on_box knows the purchase only by the base.
constexpr int kBoxStamina = 1, kBoxArena = 2;
constexpr int kArenaPrices = 2;  // the price list of arena challenges

// By kind 1-4: the picture, the feature bit (also the open_bit entry read for
// the level) and the HUD command that opens the mode.
struct kind_row {
  const char* picture;
  // Serves both as a bit position in settings.word1 and as an index into open_bits, so the two
  // must keep the same numbering.
  int feature;
  long command;
};
// The order is the kind order: row_of reads kind 1 from index 0 and kind 4 from index 3.
constexpr kind_row kKinds[] = {
    {"ui75_jingyingfuben.png", 19, 10007},
    {"ui75_mowangfuben.png", 20, 10006},
    {"ui75_jingjichang.png", 9, 10008},
    {"ui75_wujinzhita.png", 24, 10071},
};

const kind_row* row_of(int kind) { return kind >= 1 && kind <= 4 ? &kKinds[kind - 1] : nullptr; }

// A feature beyond the end of open_bits needs level 0, which leaves the decision to the feature
// bit alone.
int level_to_open(const kind_row& row) {
  const std::vector<open_bit>& bits = config().open_bits;
  return std::size_t(row.feature) < bits.size() ? bits[std::size_t(row.feature)].lv : 0;
}

// Debug mode opens every kind. Otherwise both conditions must hold: kind 1 needs bit 19 of word1
// and at least the level in open_bits[19].
bool is_open(const kind_row& row) {
  if (screens::debug0()) return true;
  return (doc().data.settings.word1 >> row.feature & 1u) && doc().quick.m_level >= level_to_open(row);
}

// Entries per day of the level's row, less those used (0 without a row).
int entries_left(const level_sp_item* row, int used) { return row ? row->p0 - used : 0; }

std::string number(int n) { return std::to_string(n); }

// The end is an absolute time on the player document's clock. An end of 1000 at time 940 leaves 60
// to format; at 1000 or later the result is a plain "0", never a negative countdown.
std::string cool_down_left(int end) {
  const int left = end - player_doc::now();
  return left > 0 ? screens::countdown(left, true) : "0";
}

void box(int owner, const std::string& text, int base) {
  CMessagebox::MessageBox(owner, screens::str(kTextBoxTitle), text.c_str(), 1, nullptr, base);
}

}  // namespace

void CCcopy_guideUILayer::onEnter() {
  Screen::onEnter();
  // Tags 100 to 103 become kinds 1 to 4. A child of another type is skipped and keeps its own
  // state.
  for (int i = 0; i < kItems; ++i) {
    if (auto* item = dynamic_cast<CCcopy_guide_itemUILayer*>(getChildByTag(kFirstItemTag + i))) item->set_kind(i + 1);
  }
}

// Items have to be created as this type here, because onEnter finds them with a dynamic_cast and
// passes over anything else.
engine::Node* CCcopy_guideUILayer::create_sub_layer(int template_id, int tag) {
  if (template_id != kItemTemplate) return Screen::create_sub_layer(template_id, tag);
  return CCcopy_guide_itemUILayer::create();
}

// Both box bases lead to one handler, which separates them by the base.
void CCcopy_guide_itemUILayer::describe(screen_table<CCcopy_guide_itemUILayer>& t) {
  t.on_button(kCmdOpen, &CCcopy_guide_itemUILayer::on_open);
  t.on_button(kCmdBuy, &CCcopy_guide_itemUILayer::on_buy);
  t.on_box(kBoxStamina, &CCcopy_guide_itemUILayer::on_box);
  t.on_box(kBoxArena, &CCcopy_guide_itemUILayer::on_box);
  t.on_refresh(&CCcopy_guide_itemUILayer::on_player);
}

void CCcopy_guide_itemUILayer::set_kind(int kind) {
  kind_ = kind;
  refresh();
}

// Redraws the whole item from current data, so it can run any number of times. An unknown kind
// leaves the item untouched.
void CCcopy_guide_itemUILayer::refresh() {
  const kind_row* row = row_of(kind_);
  if (!row) return;
  auto* picture = dynamic_cast<CCButtonWithTextSprite*>(getChildByTag(kTagPicture));
  if (picture) picture->changeSpriteFrameName(row->picture);
  const bool open = is_open(*row);
  // on_open does not test the lock again, so it relies on the button being disabled here while the
  // mode is closed.
  if (auto* button = dynamic_cast<CCButtonBase*>(getChildByTag(kTagPicture))) button->setEnabled(open);
  screens::show(getChildByTag(kTagLocked), !open);
  screens::show(getChildByTag(kTagFirstCount), open);
  screens::show(getChildByTag(kTagSecondCount), open);
  // Only these two kinds have a branch in on_buy; a kind added here needs one there as well.
  screens::show(getChildByTag(kTagBuy), open && (kind_ == kJinyin || kind_ == kArena));
  // Kinds count from 1 and the configured list from 0. With three configured guides, kind 4 gets
  // null and all its reward icons are hidden.
  const copy_guide_item* rewards =
      kind_ <= int(config().copy_guide_count) ? &config().copy_guides[kind_ - 1] : nullptr;
  for (int i = 0; i < kRewards; ++i) {
    auto* icon = dynamic_cast<CCMyitemSprite*>(getChildByTag(kTagFirstReward + i));
    if (!icon) continue;
    const bool has = rewards && std::size_t(i) < rewards->item_id.size();
    icon->setVisible(open && has);
    if (has) icon->initWithItemDict(rewards->item_id[std::size_t(i)], 1, 0, 1);
  }
  auto label = [this](int tag, const std::string& text) {
    screens::set_text(dynamic_cast<engine::LabelProtocol*>(getChildByTag(tag)), text);
  };
  // A locked item shows just the level it needs. Its count labels are hidden above, so their old
  // text can stay.
  if (!open) {
    label(kTagLocked, screens::fill(kTextLocked, number(level_to_open(*row))));
    return;
  }
  const stage_counters c = read_stage_counters();
  const misc_config& misc = config().misc;
  const int level = doc().quick.m_level;
  switch (kind_) {
    case kJinyin:
      // The second label gives the purchases still open and the first the entries left today: a
      // limit of 3 with 1 bought shows 2, and a row of 5 entries with 2 used shows 3.
      label(kTagSecondCount, screens::fill(21844, number(c.jinyin_limit - c.jinyin_bought)));
      label(kTagFirstCount,
            screens::fill(21843, number(entries_left(misc.get_jinyin_amount_level_config(level), c.jinyin_used))));
      break;
    case kMowang:
      label(kTagSecondCount, screens::fill(21845, number(c.mowang_limit - c.mowang_bought)));
      label(kTagFirstCount,
            screens::fill(21843, number(entries_left(misc.get_mowang_amount_level_config(level), c.mowang_used))));
      break;
    case kArena:
      label(kTagFirstCount, screens::fill(21847, number(misc.jinjicang_amount - c.arena_used)));
      label(kTagSecondCount, screens::fill(21848, cool_down_left(c.arena_cooldown_end)));
      break;
    // row_of has already turned away kinds outside 1 to 4, so this is the endless tower: resets
    // and their limit, shown as they are without subtraction.
    default:
      label(kTagFirstCount, screens::fill(21849, number(c.endless_resets)));
      label(kTagSecondCount, screens::fill(21850, number(c.endless_reset_limit)));
      break;
  }
}

bool CCcopy_guide_itemUILayer::on_open(long, long) {
  const kind_row* row = row_of(kind_);
  auto* guide = dynamic_cast<CCUILayer*>(getParentTop());
  if (!row || !guide) return true;
  // The entrance has to be read before EndDialog, while the guide still stands. After the close
  // only this local and row, which points into the constant table, are used, and no member of the
  // item.
  engine::Node* hud = guide->getParentEntrance();
  // The dialog is gone before the HUD opens the mode, so the HUD has nothing to close first.
  guide->EndDialog(0);
  if (hud) hud->SendMessage(kMsgButtonClick, row->command, 0);
  return true;
}

// The jinyin item sells stamina here, not stage entries. Its price grows with each purchase: a
// base of 20 after two purchases asks 60. Arena prices come from a list, by the number already
// bought. Nothing is bought before on_box gets the answer.
bool CCcopy_guide_itemUILayer::on_buy(long, long) {
  const stage_counters c = read_stage_counters();
  const misc_config& misc = config().misc;
  if (kind_ == kJinyin) {
    if (c.stamina_bought >= c.stamina_allowed) {
      doc().show_float_message(kTextNoStaminaLeft);
      return true;
    }
    box(GetHandle(),
        screens::fill(kTextStaminaPrice, number(misc.buy_tili_money * (c.stamina_bought + 1)),
                      number(misc.buy_tili_tili)),
        kBoxStamina);
  } else if (kind_ == kArena) {
    box(GetHandle(), screens::fill(kTextArenaPrice, number(config().get_money_cost(kArenaPrices, c.arena_bought))),
        kBoxArena);
  }
  return true;
}

bool CCcopy_guide_itemUILayer::on_box(long base, long button) {
  // Only the confirming button (the answer equal to the base) acts.
  if (button != 0) return true;
  if (base == kBoxStamina) doc().buy_tili(0);
  if (base == kBoxArena) doc().refresh_jinjicang_amount();
  return true;
}

// The uid and mask are not looked at, so each notice delivered here redraws the item.
bool CCcopy_guide_itemUILayer::on_player(unsigned, long) {
  refresh();
  return false;
}
