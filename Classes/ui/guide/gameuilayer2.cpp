#include "Classes/ui/guide/gameuilayer2.h"

bool gameuilayer2::init() {
  if (!CCUILayer::init()) return false;
  ModifyStyle(0, WS_ENTRANCE | WS_TOP);
  return true;
}
