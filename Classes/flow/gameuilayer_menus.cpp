// The HUD's menu bars: building and placing them, the visibility pass over the
// feature switches, and the hint marks on their buttons.
#include <algorithm>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_menus.h"
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/CCCheck.h"
#include "engine_ext/CCHtmlTTF.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"

namespace {

// Builds the HUD's menu bars, decides which buttons show and hangs marks on them. init_menu
// creates and places the bars once and finishes with relayout_menu, which sets visibility from the
// feature switches, lets the mark rules run and then arranges the bars. Buttons are found by
// command across the bars, and a missing one is simply skipped. Dots, counters and glows are made
// at first need as tagged children of their button and afterwards only shown or hidden.
player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// chat_z puts the chat menu and line back with the literal numbers 6 and 5, so a change here needs
// the same change there.
constexpr int kBarZ = 6, kChatLineZ = 5;
constexpr int kChatCommand = 10066, kChatClickSound = 507;
constexpr int kActivityCommand = 10077;
// At most this many unlock-bit items count (one per bit of the word).
constexpr std::size_t kUnlockBits = 32;
// The hint marks: child tags, z orders, the dot's frame, the glow armature.
constexpr int kDotTag = 12, kCounterTag = 10, kGlowTag = 11;
// The glow lies under the dot and the counter, so neither is covered by it.
constexpr int kDotZ = 100, kGlowZ = 10;
constexpr const char* kDotFrame = "ui07_tishengtishi.png";
constexpr const char* kCounterFont = "fnt/default.fnt";
constexpr int kCounterSprite = 21;
constexpr int kGlowArmature = 54108;
constexpr int kCounterLimit = 99;

template <class T>
T* add_bar(engine::Node* hud) {
  T* bar = T::create();
  if (bar) hud->addChild(bar, kBarZ);
  return bar;
}

}  // namespace

void gameuilayer2::init_menu() {
  if (role_head_) return;  // built once; entering again only refreshes
  const engine::Size win = engine::Director::instance()->getWinSize();
  const float W = win.width, H = win.height;
  role_head_ = add_bar<CCmaster_role_layerUILayer>(this);
  main_menu_h_ = add_bar<CCmain_menu_hUILayer>(this);
  top_menu_ = add_bar<CCtop_menuUILayer>(this);
  main_menu_v_ = add_bar<CCmain_menu_vUILayer>(this);
  chat_menu_ = add_bar<CCchat_menuUILayer>(this);
  main_menu_ = add_bar<CCmain_menuUILayer>(this);
  tracker_ = add_bar<CCtask_main2UILayer>(this);
  right_top_ = add_bar<CCright_top_hUILayer>(this);
  left_top_ = add_bar<CCleft_topUILayer>(this);
  right_v_ = add_bar<CCright_vUILayer>(this);
  mini_menu_ = add_bar<CCmini_menuUILayer>(this);
  // The placing below measures bars against each other, so it needs all of them.
  if (!role_head_ || !main_menu_h_ || !top_menu_ || !main_menu_v_ || !chat_menu_ || !main_menu_ || !tracker_ ||
      !right_top_ || !left_top_ || !right_v_ || !mini_menu_) {
    return;
  }
  const auto size = [](engine::Node* n) { return n->getContentSize(); };
  // y counts up from the bottom, so a bar's height is taken off to hang it from the top edge: with
  // H = 640 a role head 120 high sits at y = 520.
  role_head_->setPosition(0, H - size(role_head_).height);
  chat_menu_->setPosition(0, 0);
  main_menu_->setPosition(W - size(main_menu_).width, 0);
  right_top_->setPosition(W - 10 - size(right_top_).width, H - size(right_top_).height);
  // Hangs directly under right_top_: with H = 640 and heights of 80 and 300 it sits at y = 260.
  right_v_->setPosition(W - size(right_v_).width - 6, H - size(right_top_).height - size(right_v_).height);
  mini_menu_->setPosition(10, H - size(role_head_).height - size(mini_menu_).height);
  set_first_layout_flag(mini_menu_, false);
  left_top_->setPosition(size(left_top_).width - 5, H - size(role_head_).height);
  set_first_layout_flag(left_top_, true);
  // The left column is stacked downwards from the role head. With H = 640 and heights of 120, 60
  // and 200, mini_menu_ sits at 460 and the tracker at 260, so a taller role head pushes both
  // down.
  tracker_->setPosition(0, H - size(role_head_).height - size(mini_menu_).height - size(tracker_).height);
  main_menu_v_->setPosition(W - 100, size(main_menu_).height);
  set_second_layout_flag(main_menu_v_, true);
  main_menu_h_->setPosition(W - size(main_menu_).width - size(main_menu_h_).width, 10);
  set_first_layout_flag(main_menu_h_, true);
  set_second_layout_flag(main_menu_h_, true);
  // The 10 matches right_top_'s own margin, so the two bars meet. With W = 960, right_top_ 150
  // wide starts at 800 and a top menu 400 wide runs from 400 to 800.
  top_menu_->setPosition(W - size(top_menu_).width - size(right_top_).width - 10, H - size(top_menu_).height);
  set_first_layout_flag(top_menu_, true);
  top_menu_->set_spacing(engine::Point(10, 0));

  chat_line_ = hud_screen_stand_in::create("CCchat_standaloneUILayer");
  if (chat_line_) {
    if (CCHtmlTTF* line = CCHtmlTTF::create("", engine::Size(size(chat_line_).width, 0))) chat_line_->addChild(line, 0, 0);
    // Measured from the chat menu, which must already be in place.
    chat_line_->setPosition(chat_menu_->getPosition().x + size(chat_menu_).width / 2 - 20, chat_menu_->getPosition().y);
    addChild(chat_line_, kChatLineZ);
  }
  if (CCButtonBase* chat = get_main_menu_item_by_cmd(kChatCommand)) chat->setButtonSound(kChatClickSound);
  // Comes last because it reads the bars and the chat line.
  relayout_menu();
}

// The fold state is kept nowhere else: the toggle in main_menu_ is the single source, and without
// it the menu counts as unfolded.
bool gameuilayer2::is_folded() const {
  CCCheck* toggle = main_menu_ ? main_menu_->toggle() : nullptr;
  return toggle && toggle->getCmdCheck(CCmain_menuUILayer::kFoldCommand);
}

void gameuilayer2::fold_menu() {
  // Only folds. A menu already folded is left alone, which also spares the relayout.
  if (is_folded() || !main_menu_) return;
  if (CCCheck* toggle = main_menu_->toggle()) toggle->setCmdCheck(CCmain_menuUILayer::kFoldCommand, true);
  relayout_menu();
}

CCButtonBase* gameuilayer2::get_main_menu_item_by_cmd(int command) const {
  // The first bar holding the command wins, so a command present in two bars reaches only the
  // earlier one. main_menu_ and the tracker are not searched, and callers must expect null.
  for (CCUILayer* bar : {static_cast<CCUILayer*>(main_menu_h_), static_cast<CCUILayer*>(main_menu_v_),
                         static_cast<CCUILayer*>(top_menu_), static_cast<CCUILayer*>(chat_menu_),
                         static_cast<CCUILayer*>(mini_menu_), static_cast<CCUILayer*>(right_v_),
                         static_cast<CCUILayer*>(right_top_), static_cast<CCUILayer*>(left_top_),
                         static_cast<CCUILayer*>(role_head_)}) {
    if (!bar) continue;
    if (CCButtonBase* button = bar->getButtonByCmd(command)) return button;
  }
  return nullptr;
}

void gameuilayer2::relayout_menu() {
  const bool folded = is_folded();
  // With the debug setting on, buttons still locked are shown too, but only while the menu is
  // unfolded.
  const bool locked_visible = !folded && config()->custom.debug0 != 0;
  const bool foldable_visible = !folded;
  const unsigned unlocked = doc()->data.settings.word1;
  const std::vector<open_bit>& bits = config()->open_bits;
  // Row i is tied to bit i of the unlock word: row 3 tests 1 << 3 = 8, so a word of 8 unlocks that
  // row alone. Moving rows therefore changes what each bit unlocks. The iv flag hides a button
  // whatever its bit says, and s makes an unlocked one vanish while folded.
  for (std::size_t i = 0; i < bits.size() && i < kUnlockBits; ++i) {
    if (bits[i].cmd == 0) continue;
    CCButtonBase* button = get_main_menu_item_by_cmd(bits[i].cmd);
    if (!button) continue;
    if (bits[i].iv) {
      button->setVisible(false);
    } else if (!(unlocked & (1u << i))) {
      button->setVisible(locked_visible);
    } else {
      button->setVisible(bits[i].s ? foldable_visible : true);
    }
  }
  const int level = doc()->quick.m_level;
  // Runs second, so a command in both lists ends with the result of this pass. At level 20 a
  // button with lv 30 counts as locked; at 30 it is open.
  for (const open_level& item : config()->open_levels) {
    CCButtonBase* button = get_main_menu_item_by_cmd(item.cmd);
    if (!button) continue;
    if (item.iv) {
      button->setVisible(false);
    } else if (level < item.lv) {
      button->setVisible(locked_visible);
    } else if (item.cmd == kActivityCommand) {
      // Depends on the open activities alone and ignores folding.
      button->setVisible(doc()->is_can_open_activity_all());
    } else {
      button->setVisible(item.s ? foldable_visible : true);
    }
  }
  if (chat_line_) {
    const bool slid_in = chat_panel_ && chat_panel_->getPosition().y > -chat_panel_->getContentSize().height;
    // Shown only while folded, and then only if the chat panel is not slid in. In that last case
    // locked_visible is false, since it needs an unfolded menu, so the line stays hidden.
    chat_line_->setVisible(folded ? (slid_in ? locked_visible : true) : false);
  }
  // The order matters. Dots and glows skip hidden buttons, so visibility must be settled first;
  // the rules may also hide passing buttons that the passes above have just shown, so the bars are
  // arranged only afterwards.
  check_button_state();
  check_button_ani();
  for (CCLayoutView* bar : {static_cast<CCLayoutView*>(main_menu_h_), static_cast<CCLayoutView*>(main_menu_v_),
                            static_cast<CCLayoutView*>(top_menu_), static_cast<CCLayoutView*>(right_top_),
                            static_cast<CCLayoutView*>(right_v_), static_cast<CCLayoutView*>(mini_menu_),
                            static_cast<CCLayoutView*>(left_top_)}) {
    if (bar) bar->reLayout();
  }
}

void gameuilayer2::show_button_dot(int command, bool on) {
  CCButtonBase* button = get_main_menu_item_by_cmd(command);
  // A hidden button keeps its dot as it was; the mark catches up at the next check after the
  // button shows again.
  if (!button || !button->isVisible()) return;
  engine::Node* dot = button->getChildByTag(kDotTag);
  // Switching off a dot that was never made creates nothing.
  if (!dot && on) {
    dot = engine::Sprite::createWithSpriteFrame(ui_sprite_frame(kDotFrame));
    if (!dot) return;
    const engine::Size size = button->getContentSize();
    dot->setPosition(size.width - 15, size.height - 15);
    button->addChild(dot, kDotZ, kDotTag);
  }
  if (dot) dot->setVisible(on);
}

void gameuilayer2::show_button_amount(int command, int amount) {
  CCButtonBase* button = get_main_menu_item_by_cmd(command);
  // Unlike the dot and the glow, the counter is also updated on a hidden button, so its number is
  // right when the button appears.
  if (!button) return;
  engine::Node* counter = button->getChildByTag(kCounterTag);
  if (!counter && amount > 0) {
    counter = engine::Sprite::createWithSpriteFrame(
        ui_sprite_frame(CCUITemplate::shareTemplate()->common_sprite[kCounterSprite]));
    engine::LabelBMFont* label = engine::LabelBMFont::create("0", kCounterFont);
    if (!counter || !label) return;
    const engine::Size ground = counter->getContentSize();
    label->setPosition(ground.width / 2, ground.height / 2);
    counter->addChild(label, 0, 0);
    // Upper left, away from the dot at the right: a 30 by 30 ground on a button 80 high goes to
    // (15, 65).
    counter->setPosition(ground.width / 2, button->getContentSize().height - ground.height / 2);
    button->addChild(counter, kDotZ, kCounterTag);
  }
  if (!counter) return;
  counter->setVisible(amount > 0);
  // At zero or below the counter is only hidden and keeps its old text. Above the limit the number
  // is cut, so 150 reads 99.
  if (amount > 0) {
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(counter->getChildByTag(0))) {
      label->setString(std::to_string(std::min(amount, kCounterLimit)).c_str());
    }
  }
}

void gameuilayer2::show_button_animation(int command, bool on) {
  CCButtonBase* button = get_main_menu_item_by_cmd(command);
  if (!button || !button->isVisible()) return;
  engine::Node* glow = button->getChildByTag(kGlowTag);
  if (!glow && on) {
    ArmatureDisplay* display = singleton_t<armature_display_factory>::instance()->createArmature(kGlowArmature);
    if (!display) return;
    const engine::Size size = button->getContentSize();
    display->setPosition(size.width / 2, size.height / 2);
    // Scale 1 fits a button whose smaller side is 80: a 60 by 100 button gets 60 / 80 = 0.75.
    display->setScale(std::min(size.width, size.height) / 80);
    display->playByIndex(0);
    button->addChild(display, kGlowZ, kGlowTag);
    glow = display;
  }
  if (glow) glow->setVisible(on);
}

void gameuilayer2::show_temporary_button(int command, bool on) {
  CCButtonBase* button = get_main_menu_item_by_cmd(command);
  if (!button) return;
  // Overrides the feature switches only until the next relayout_menu, which sets visibility anew;
  // the mark rules run there again and repeat the hiding.
  button->setVisible(on);
  // Only these two bars close the gap at once; a button in another bar waits for relayout_menu.
  if (top_menu_ && button->getParent() == top_menu_) top_menu_->reLayout();
  if (main_menu_v_ && button->getParent() == main_menu_v_) main_menu_v_->reLayout();
}
