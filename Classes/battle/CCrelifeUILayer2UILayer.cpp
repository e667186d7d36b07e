/*
 * Sends a revive request with the option picked in a radio group, or leads back to the main scene
 * through the HUD. The group is looked up once in init and may be missing, in which case a revive
 * click only logs a warning and the screen stays open.
 */
#include "Classes/battle/CCrelifeUILayer2UILayer.h"

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCrelifeUILayer.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

CCrelifeUILayer2UILayer* CCrelifeUILayer2UILayer::create() { return new_relife_screen<CCrelifeUILayer2UILayer>(); }

bool CCrelifeUILayer2UILayer::init() {
  if (!CCUILayer::init()) return false;
  options_ = dynamic_cast<CCRadio*>(getChildByTag(kTagOptions));
  if (options_) options_->setIndexCheck(0);
  return true;
}

// The request numbers the options differently from the radio group: choice 1 is sent as 3, choice
// 2 as 0.
int CCrelifeUILayer2UILayer::option_of(int choice) {
  static constexpr int kOptions[] = {1, 3, 0, 2};
  return choice >= 0 && choice < 4 ? kOptions[choice] : -1;
}

long CCrelifeUILayer2UILayer::onButtonClicked(long command, long tag) {
  if (command == kBtnLeave) {
    // This works only while the HUD is the direct parent; under another parent the click does
    // nothing.
    if (auto* hud = dynamic_cast<BattleUILayer2*>(getParent())) hud->inner_backToMain(0);
    return 0;
  }
  if (command != kBtnRevive) return CCUILayer::onButtonClicked(command, tag);
  const int option = option_of(options_ ? options_->getIndexCheck() : -1);
  if (option < 0) {
    LOG_WARN("second revive screen: no option chosen");
    return 0;
  }
  player_doc* doc = singleton_t<player_doc>::instance();
  ++doc->relife_counter;
  doc->relife(0, option);
  EndDialog(0);
  return 0;
}
