/*
 * Reuses three rows as a ring: init stores their template positions, and each message overwrites
 * the oldest row, then moves all rows to the places of their age.
 */
#include "Classes/battle/panels/CCgame_dynamicUILayer.h"

CCgame_dynamicUILayer* CCgame_dynamicUILayer::create() { return create_battle_panel<CCgame_dynamicUILayer>(); }

bool CCgame_dynamicUILayer::init() {
  if (!battle_panel::init()) return false;
  for (int k = 0; k < kRows; ++k) {
    if (engine::Node* name = getChildByTag(k)) name_places_[k] = name->getPosition();
    if (engine::Node* text = getChildByTag(kTagText + k)) text_places_[k] = text->getPosition();
  }
  return true;
}

void CCgame_dynamicUILayer::new_message(const char* name, const char* text) {
  const int newest = counter_ % kRows;
  set_text(newest, name);
  set_text(kTagText + newest, text);
  // The newest row takes place 0, the one before it place 1, the oldest place 2.
  for (int age = 0; age < kRows; ++age) {
    // Adding kRows keeps the index from going negative: with newest = 1, ages 0, 1 and 2 give rows
    // 1, 0 and 2.
    const int k = (newest - age + kRows) % kRows;
    if (engine::Node* n = getChildByTag(k)) n->setPosition(name_places_[age]);
    if (engine::Node* t = getChildByTag(kTagText + k)) t->setPosition(text_places_[age]);
  }
  ++counter_;
}
