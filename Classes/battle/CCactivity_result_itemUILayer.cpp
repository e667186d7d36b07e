/*
 * Formats one ranking record into texts and puts them on the row's child labels, found by their
 * tags. The texts all pass through set_cell, which looks the label up anew each time, so the row
 * keeps no pointers to its children and a template without one of them still works.
 */
#include "Classes/battle/CCactivity_result_itemUILayer.h"

#include <cstdio>

#include "Classes/battle/battle_result_resources.h"
#include "Classes/data/global_config.h"
#include "Classes/protocol/records_battle.h"
#include "message_queue/singleton.h"
#include "platform/engine/protocols.h"

CCactivity_result_itemUILayer* CCactivity_result_itemUILayer::create() {
  if (!load_battle_result_resources(kTemplateId)) return nullptr;
  return create_ui_screen<CCactivity_result_itemUILayer>(kTemplateId);
}

void CCactivity_result_itemUILayer::set_cell(int cell, const char* text) {
  // The cast gives null for a missing child as well as for one that is no label; both are skipped.
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(getChildByTag(cell))) label->setString(text);
}

void CCactivity_result_itemUILayer::show_item(const game_rank_reward_item& item, const std::string& reward) {
  char text[64];
  std::snprintf(text, sizeof text, "%d", int(item.half1));
  set_cell(kCellRank, text);
  // The name field may fill its array without a terminator, so the precision stops the read at the
  // field's size and the buffer has one byte more.
  char name[sizeof item.name + 1] = {};
  std::snprintf(name, sizeof name, "%.*s", int(sizeof item.name), item.name);
  set_cell(kCellName, name);
  std::snprintf(text, sizeof text, "%u", item.word3);
  set_cell(kCellDamage, text);
  // The share comes in hundredths of a percent: 1234 shows as 12.34%.
  std::snprintf(text, sizeof text, "%0.2f%%", double(item.word4) / 100);
  set_cell(kCellShare, text);
  std::snprintf(text, sizeof text, "%u", item.word5);
  set_cell(kCellValue, text);
  set_cell(kCellReward, reward.c_str());
  std::snprintf(text, sizeof text, "%d", int(item.word1));
  set_cell(kCellLevel, text);
  // Job 0 is none (text 0 is no job's name).
  set_cell(kCellJob, item.word2 ? singleton_t<global_config_t>::instance()->get_string(item.word2) : "");
}

void CCactivity_result_itemUILayer::clear() {
  for (int cell = 0; cell < kCells; ++cell) set_cell(cell, "");
}

void CCactivity_result_itemUILayer::set_colour(const engine::Color3B& colour) {
  for (int cell = 0; cell < kCells; ++cell) {
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(getChildByTag(cell))) rgba->setColor(colour);
  }
}
