/*
 * Serves the six menu entries with one handler, which tests the honour counter for the first entry
 * and forwards the command to the parent.
 */
#include "Classes/screens/world/CCjinglangUILayer.h"

#include "Classes/data/player_doc.h"
#include "Classes/data/player_counters.h"
#include "message_queue/singleton.h"

namespace {

constexpr int kTextNotYet = 21180;

}  // namespace

bool CCjinglangUILayer::on_entry(long command, long value) {
  if (command == kFirstEntry) {
    const daily_honour honour = read_daily_honour();
    if (honour.count < honour.allowed) {
      singleton_t<player_doc>::instance()->show_float_message(kTextNotYet);
      return true;
    }
  }
  // The parent is fetched before EndDialog, since a closed menu may no longer have one.
  engine::Node* hud = getParent();
  EndDialog(0);
  if (hud) hud->SendMessage(WM_COMMAND_MSG, command, value);
  return true;
}
