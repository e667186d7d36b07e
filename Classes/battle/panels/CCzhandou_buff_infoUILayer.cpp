/*
 * Keeps the buff values in the panel and redraws all of them together. Storing a value changes
 * nothing on screen until refresh runs, which happens at init and when the server's revive answer
 * is broadcast.
 */
#include "Classes/battle/panels/CCzhandou_buff_infoUILayer.h"

#include <cstdio>

#include "message_queue/package_header.h"

CCzhandou_buff_infoUILayer* CCzhandou_buff_infoUILayer::create() {
  return create_battle_panel<CCzhandou_buff_infoUILayer>();
}

bool CCzhandou_buff_infoUILayer::init() {
  if (!battle_panel::init()) return false;
  AddToMessageWnd();
  refresh();
  return true;
}

long CCzhandou_buff_infoUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message != kMsgServer) return battle_panel::OnWndMsg(message, wparam, lparam);
  // For this message wparam carries the address of the package header.
  const auto* header = reinterpret_cast<const PHDR*>(wparam);
  if (header && header->id == kReviveAnswer) refresh();
  return 0;
}

void CCzhandou_buff_infoUILayer::set_value(int index, int value) {
  if (index >= 0 && index < kBuffs) values_[index] = value;
}

void CCzhandou_buff_infoUILayer::refresh() {
  for (int i = 0; i < kBuffs; ++i) {
    // 1000 means no bonus and stays hidden; 1155 shows as (1155 - 1000) / 10 = 15%, the remainder
    // dropped.
    const bool shown = values_[i] > 1000;
    if (shown) {
      char text[16];
      std::snprintf(text, sizeof text, "%d%%", (values_[i] - 1000) / 10);
      set_text(kTagValue + i, text);
    }
    show(kTagIcon + i, shown);
    show(kTagValue + i, shown);
  }
}
