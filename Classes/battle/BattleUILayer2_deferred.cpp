// The HUD's in-battle sub-messages: the settlement's are handled; the
// exchanges answer the rest; until they do, each arrival is recorded by its
// sub-type.
#include "Classes/battle/BattleUILayer2.h"
#include "message_queue/package_header.h"

void BattleUILayer2::onGameInsideMessage(PHDR* header, CMessageBody* body) {
  if (!header) return;
  if (on_result_inside(header, body)) return;
  note(("onGameInsideMessage " + std::to_string(header->id)).c_str());
}
