/*
 * Keeps one number and redraws its label whenever set_number stores a new one. The range is tested
 * in the button handler alone, so set_number takes a value outside it.
 */
#include "Classes/ui/tips/CCnumber_slideUILayer.h"

#include "Classes/ui/tips/tip_fill.h"

CCnumber_slideUILayer* CCnumber_slideUILayer::create() { return create_ui_screen<CCnumber_slideUILayer>(kTemplateId); }

bool CCnumber_slideUILayer::init() {
  if (!CCUILayer::init()) return false;
  show_number();
  return true;
}

// Does not touch the current number, which may lie outside the new range until set_number is
// called.
void CCnumber_slideUILayer::set_range(int min, int max) {
  m_min = min;
  m_max = max;
}

void CCnumber_slideUILayer::set_number(int number) {
  m_number = number;
  show_number();
}

long CCnumber_slideUILayer::onButtonClicked(long command, long tag) {
  if (command == kCmdMore) {
    if (m_number < m_max) set_number(m_number + 1);
    return 1;
  }
  if (command == kCmdLess) {
    if (m_number > m_min) set_number(m_number - 1);
    return 1;
  }
  return CCUILayer::onButtonClicked(command, tag);
}

void CCnumber_slideUILayer::show_number() { tip_fill::set_number(this, kTagNumber, m_number); }
