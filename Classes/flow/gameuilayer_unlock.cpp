// The HUD's unlock popups (a new feature's button, a new skill's icon), the
// guide start and the first-time guide panel.
#include <string>

#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_menus.h"
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/actions/CCopyBoneAction.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/guide/CCmain_guideUILayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCButtonSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"

namespace {

// Keeps one pending feature and one pending skill, shows each in a popup with its icon, and starts
// an effect and timers. open_unlock_popup moves the icon out of its home view;
// show_main_unlock_animation and show_skill_unlock_animation send it back and clear the pending
// values, so they belong after show_unlock_dlg. A field that holds kNothingPending has nothing to
// show. The guide methods use the step in player_doc to point the finger at a menu button and to
// limit input to it.
player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }
CCNotificationLayer* overlay() { return CCNotificationLayer::instance(); }

constexpr int kPopupZ = 101, kEffectZ = 100, kDialogZ = 10;
constexpr int kUnlockEffectId = 54114;
constexpr int kSkillsCommand = 10034, kRolePaneCommand = 10032;
constexpr int kIconTag = 0;
constexpr int kPopupShowing = 2;
constexpr int kSecondGuideEntry = 26, kReplacementGuideEntry = 31;

// The index of a newly set unlock bit: the bit's number for a single bit,
// else the mask itself (which counts only below 32).
int unlock_index(unsigned mask) {
  // Mask 64 gives 6 and mask 16 gives 4, since a single bit is matched first. Mask 6 has two bits
  // and is returned as 6; mask 40 also has two, but it is not below 32 and gives kNothingPending.
  for (int i = 0; i < 32; ++i) {
    if ((1u << i) == mask) return i;
  }
  return mask < 32 ? int(mask) : gameuilayer2::kNothingPending;
}

// The icon of a feature without a button of its own, by its command.
const char* feature_icon(int command) {
  switch (command) {
    case 10007:
      return "ui07_jingyingfuben.png";
    case 10006:
      return "ui07_moguifuben.png";
    case 10008:
      return "ui07_jingjichang.png";
    case 10071:
      return "ui07-pata.png";
    default:
      return nullptr;
  }
}

engine::Point centre_of(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

}  // namespace

void gameuilayer2::onUnlockChange(unsigned mask) {
  if (mask == 0) return;
  close_talk();
  pending_feature_bit_ = unlock_index(mask);
  show_unlock_dlg();
}

void gameuilayer2::on_new_skill(int skill, int flag) {
  if (doc()->quick.m_level < 2 || flag != 0) return;
  // The sheet has to be loaded first, because show_unlock_dlg creates the icon by its frame name.
  singleton_t<CCSceneResoureSp>::instance()->add("item/skill.plist", "item/skill.png");
  pending_skill_ = 1;
  pending_skill_id_ = skill;
  show_unlock_dlg();
}

void gameuilayer2::open_unlock_popup(engine::Node* icon, bool skill_style) {
  unlock_popup_ = hud_screen_stand_in::create("CCunlockUILayer");
  if (!unlock_popup_) return;
  unlock_popup_->doModal(this, false, kPopupZ);
  // Removing the icon drops its parent's reference, which may be the last one. The extra reference
  // keeps it alive until the popup holds it, and passing false keeps its running actions.
  icon->retain();
  icon->removeFromParentAndCleanup(false);
  // The icon takes no input while it is on display; fly_home lifts this again.
  if (auto* wnd = dynamic_cast<CCWnd*>(icon)) wnd->ModifyStyle(0, WS_INPUT_DISABLED);
  const engine::Size size = unlock_popup_->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2);
  unlock_popup_->addChild(icon, 1, icon->getTag());  // a bar's button keeps its slot's tag
  icon->release();
  unlock_icon_ = icon;
  if (skill_style) {
    unlock_popup_->note("labels " + std::string(config()->get_string(unsigned(pending_skill_id_))) + " / " +
                        config()->get_string(21184) + " hidden");
    // A nonzero state makes show_unlock_dlg return at once, so it cannot open a second popup over
    // this one.
    popup_state_ = kPopupShowing;
  }
}

void gameuilayer2::show_unlock_dlg() {
  if (popup_state_ != 0) return;
  if (pending_feature_bit_ == kNothingPending && pending_skill_ == kNothingPending) return;
  close_talk();
  const engine::Size win = engine::Director::instance()->getWinSize();
  // The feature goes first. Once it is shown the method returns, and a pending skill waits for a
  // later call; if it cannot be shown it is cleared and the skill gets its turn in this same call.
  if (pending_feature_bit_ < kNothingPending) {
    const std::vector<open_bit>& bits = config()->open_bits;
    // An index past the configured list names no feature.
    if (size_t(pending_feature_bit_) >= bits.size()) {
      pending_feature_bit_ = kNothingPending;
    } else {
      const open_bit& entry = bits[size_t(pending_feature_bit_)];
      // An entry with its own menu button shows that button. Without one it needs a parent button
      // and an icon from feature_icon. A nonzero iv rules out both ways.
      CCButtonBase* button = entry.iv == 0 ? get_main_menu_item_by_cmd(entry.cmd) : nullptr;
      CCButtonBase* parent = entry.iv == 0 && !button && entry.p ? get_main_menu_item_by_cmd(entry.p) : nullptr;
      const char* icon_frame = feature_icon(entry.cmd);
      if (button) {
        button->setVisible(true);
        // Read before open_unlock_popup, which gives the button a new parent.
        icon_home_ = dynamic_cast<CCLayoutView*>(button->getParent());
        open_unlock_popup(button, false);
        play_feature_effect(button);
        return;
      }
      if (parent && icon_frame) {
        icon_holder_ = CCLayoutView::create();
        // The holder is placed over the parent's button and becomes the icon's home, so the icon
        // later flies towards that button.
        icon_holder_->setPosition(centre_of(parent));
        addChild(icon_holder_, kEffectZ);
        CCButtonSprite* icon = CCButtonSprite::createWithSpriteFrameName(icon_frame);
        if (icon) {
          icon->setCommand(entry.cmd);
          icon->setTag(kIconTag);
          icon_holder_->setContentSize(icon->getContentSize());
          icon_holder_->addChild(icon);
          icon_home_ = icon_holder_;
          open_unlock_popup(icon, true);
          // play_skill_effect reads this to choose the animation and then resets it, so it must be
          // set before that call.
          next_skill_popup_is_feature = true;
          play_skill_effect();
          return;
        }
      }
      pending_feature_bit_ = kNothingPending;
    }
  }
  if (pending_skill_ == 1) {
    CCButtonBase* skills = get_main_menu_item_by_cmd(kSkillsCommand);
    icon_holder_ = CCLayoutView::create();
    // Without a skills button in the menu, the icon's home is the middle of the window.
    icon_holder_->setPosition(skills ? centre_of(skills) : engine::Point(win.width / 2, win.height / 2));
    addChild(icon_holder_, kEffectZ);
    CCDictTranslate names;
    CCButtonSimpleSprite* icon =
        CCButtonSimpleSprite::createWithSpriteFrameName(names.get_icon_file_name(unsigned(pending_skill_id_)));
    icon->setTag(kIconTag);
    icon_holder_->setContentSize(icon->getContentSize());
    icon_holder_->addChild(icon);
    icon_home_ = icon_holder_;
    open_unlock_popup(icon, true);
    play_skill_effect();
  }
}

ArmatureDisplay* gameuilayer2::unlock_effect() {
  // Created on first use and then reused. If creation fails the pointer stays null and the next
  // call tries again, so callers must check it.
  if (!unlock_effect_) {
    const engine::Size win = engine::Director::instance()->getWinSize();
    unlock_effect_ = singleton_t<armature_display_factory>::instance()->createArmature(kUnlockEffectId);
    if (unlock_effect_) {
      unlock_effect_->setPosition(win.width / 2, win.height / 2);
      addChild(unlock_effect_, kEffectZ);
    }
  }
  return unlock_effect_;
}

void gameuilayer2::play_feature_effect(engine::Node* icon) {
  unlock_effect();
  if (unlock_effect_) {
    unlock_effect_->setVisible(true);
    unlock_effect_->play("xingongneng");
    if (SPArmature::Armature* armature = unlock_effect_->getArmature()) {
      engine::Action* copy = CCopyBoneAction::create(armature, "tihuan", engine::Point(0, 0), 0);
      if (copy) {
        // Tag 0 is how fly_home finds this action to stop it.
        copy->setTag(0);
        icon->runAction(copy);
      }
    }
  }
  if (dim_layer_) dim_layer_->setVisible(true);
  SetTimer(3, 3600);
}

void gameuilayer2::play_skill_effect() {
  unlock_effect();
  if (unlock_effect_) {
    unlock_effect_->setVisible(true);
    unlock_effect_->play(next_skill_popup_is_feature ? "xingongneng" : "xinjineng");
  }
  next_skill_popup_is_feature = false;
  SetTimer(4, 3000);
  SetTimer(5, 3600);
}

namespace {

// Moves the icon from the popup into its home view, keeping its place on the
// screen, and lets the view fly it into its slot.
void fly_home(engine::Node* icon, CCLayoutView* home) {
  if (!icon || !home) return;
  // The copied bone movement has to end first, or it would go on moving the icon during its flight
  // home.
  icon->stopActionByTag(0);
  // Measured while the icon still has its parent, since world coordinates depend on the chain of
  // parents.
  const engine::Point world = centre_of(icon);
  icon->retain();
  icon->removeFromParentAndCleanup(false);
  home->addChild(icon);
  icon->release();
  if (auto* wnd = dynamic_cast<CCWnd*>(icon)) wnd->ModifyStyle(WS_INPUT_DISABLED, 0);
  home->node_animation_from(icon, home->convertToNodeSpace(world));
}

}  // namespace

void gameuilayer2::pre_guide() {
  // The rectangle from (-100, -100) to (-99, -99) lies off the screen, so no touch falls in it
  // until start_guide passes a real button's area.
  overlay()->wait_input(engine::Point(-100, -100), engine::Size(1, 1), GetHandle(), false);
}

void gameuilayer2::show_main_unlock_animation() {
  fly_home(unlock_icon_, icon_home_);
  auto* button = dynamic_cast<CCButtonBase*>(unlock_icon_);
  unlock_icon_ = nullptr;
  pending_feature_bit_ = kNothingPending;
  if (button && button->getCommand() == kRolePaneCommand) close_talk();
  if (doc()->guide_step != 0) pre_guide();
}

void gameuilayer2::show_skill_unlock_animation() {
  fly_home(unlock_icon_, icon_home_);
  unlock_icon_ = nullptr;
  pending_skill_ = kNothingPending;
  // A feature shown through its parent's icon is shown now too: kept pending,
  // the next popup would show it again.
  pending_feature_bit_ = kNothingPending;
  const task_data_t& main = doc()->data.task_texts[0];
  if (main.m_guide != 0 && doc()->guide_flag == 1) {
    // Unlike the task notification, which copies m_guide, this begins at step 1 whatever nonzero
    // value m_guide has.
    doc()->guide_step = 1;
    doc()->guide_counter = 0;
    pre_guide();
  }
  SetTimer(6, 1200);
}

void gameuilayer2::start_guide() {
  close_open_dialog();
  const int step = doc()->guide_step;
  // Step 0 means that no guide is running. The step is also the index into open_bits, so it is
  // checked against the list's size as well before it is used.
  if (step < 1 || step > 31) return;
  for (CCUILayer* bar : {static_cast<CCUILayer*>(main_menu_h_), static_cast<CCUILayer*>(main_menu_v_),
                         static_cast<CCUILayer*>(top_menu_)}) {
    if (bar) bar->set_flags(bar->flags() | kSameButton);
  }
  const std::vector<open_bit>& bits = config()->open_bits;
  if (size_t(step) >= bits.size()) return;
  int command = bits[size_t(step)].cmd;
  // The command is compared, not the step, so any step whose entry shares entry 26's command is
  // sent to entry 31 instead. With 27 to 31 entries there is no entry 31, and the method ends
  // without a finger.
  if (bits.size() > size_t(kSecondGuideEntry) && command == bits[kSecondGuideEntry].cmd) {
    if (bits.size() <= size_t(kReplacementGuideEntry)) return;
    command = bits[kReplacementGuideEntry].cmd;
  }
  CCButtonBase* button = get_main_menu_item_by_cmd(command);
  if (!button) return;
  overlay()->show_indicate(centre_of(button), GetHandle(), 0, 0);
  // The input area starts at the button's lower left corner, while the finger points at its
  // centre.
  overlay()->wait_input(button->convertToWorldSpace(engine::Point(0, 0)), button->getContentSize(), GetHandle(), true);
}

void gameuilayer2::show_guide_info() {
  if (doc()->quick.m_level != 0) return;
  CCmain_guideUILayer::show(true);
  CCmain_guideUILayer* panel = CCmain_guideUILayer::instance();
  if (!panel) return;
  // A panel that already has a parent is on display, so it is refreshed and not opened a second
  // time.
  if (!panel->getParent()) panel->doModal(this, false, kDialogZ);
  panel->refresh(21831);
  is_static_guide_info = true;
  overlay()->show_indicate(false);
}
