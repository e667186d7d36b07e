/*
 * Shows the revive offer and turns its buttons into commands for the HUD. The screen decides
 * nothing about the revive and does not close itself on a click; texts, countdown and visible
 * buttons are set from outside through the small setters at the end.
 */
#include "Classes/battle/CCrelifeUILayer.h"

#include <string>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/tip_fill.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/protocols.h"

namespace {
constexpr const char* kRelifeTemplates = "ui/ui_battle_relife.xml";
constexpr const char* kRelifeSheet = "ui/ui_relife.plist";
constexpr const char* kRelifeTexture = "ui/ui_relife.png";
}  // namespace

bool load_relife_templates(int template_id) {
  singleton_t<CCSceneResoureSp>::instance()->add(kRelifeSheet, kRelifeTexture);
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  // The file is loaded only if the template is not known yet, while the sheet above is registered
  // at every call.
  if (templates->frame(template_id) || templates->addTemplate(kRelifeTemplates)) return true;
  LOG_ERROR("revive templates %s not loaded", kRelifeTemplates);
  return false;
}

CCrelifeUILayer* CCrelifeUILayer::create() { return new_relife_screen<CCrelifeUILayer>(); }

bool CCrelifeUILayer::init() {
  if (!CCUILayer::init()) return false;
  AddToMessageWnd();
  return true;
}

// Both revive buttons give the same HUD command. 0 means the button is not one of these and goes
// to the base, so a HUD command must never be 0. Without a parent entrance the click is still
// taken, with no effect.
long CCrelifeUILayer::onButtonClicked(long command, long tag) {
  long hud_command = 0;
  if (command == kBtnRevive || command == kBtnReviveAlt) hud_command = BattleUILayer2::kCmdRevive;
  if (command == kBtnGiveUp) hud_command = BattleUILayer2::kCmdGiveUp;
  if (!hud_command) return CCUILayer::onButtonClicked(command, tag);
  if (engine::Node* hud = getParentEntrance()) hud->SendMessage(BattleUILayer2::kMsgCommand, hud_command, 0);
  return 0;
}

void CCrelifeUILayer::set_text(const std::string& text) { tip_fill::set_text(this, kTagText, text); }

void CCrelifeUILayer::set_countdown(const char* text) { tip_fill::set_text(this, kTagCountdown, text); }

void CCrelifeUILayer::show(int tag, bool visible) { tip_fill::set_visible(this, tag, visible); }
