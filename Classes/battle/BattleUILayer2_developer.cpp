// The developer selectors: operations a developer menu would call on a
// running battle. Nothing in the program attaches them to a menu.
#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/protocol/messages_battle.h"
#include "message_queue/package_header.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/texture_cache.h"

namespace {

constexpr unsigned kDebugRoleA = 14000, kDebugRoleB = 14001;

}  // namespace

void BattleUILayer2::resetPlayer() {
  if (bm_) bm_->restart();
}

void BattleUILayer2::showdebug() {
  if (!bm_) return;
  const CCRole* own = own_role();
  bm_->debug_me(own && unsigned(own->cfg) == kDebugRoleB ? kDebugRoleA : kDebugRoleB);
  // The own figure is rebuilt for its new configuration on the next frame.
  if (stage_) stage_->refresh();
}

void BattleUILayer2::testcmd0() {
  if (bm_) bm_->switch_me_master();
}

void BattleUILayer2::testcmd1() {
  if (bm_) bm_->switch_me_slave();
}

void BattleUILayer2::testcmd2() {
  PHDR header;
  header.id = GI_GAME_OVER_NOTIFY;
  CGIGameOverNotify notice;
  onGameInsideMessage(&header, &notice);
}

void BattleUILayer2::onToggleEnemyAI(engine::MenuItem* toggle) {
  auto* item = dynamic_cast<engine::MenuItemToggle*>(toggle);
  if (bm_ && item) bm_->enable_enemy_ai(item->getSelectedIndex() == 0);
}

void BattleUILayer2::showMemory() { engine::TextureCache::instance()->dumpCachedTextureInfo(); }

void BattleUILayer2::onToggleTest() { showMemory(); }
