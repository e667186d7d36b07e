/*
 * Picks at most three generals of one side out of the simulation's role map and gives each a row.
 * Handing over the simulation triggers the filling; after that each filled row keeps itself up to
 * date with its own timer, so this panel does not follow later changes to the map.
 */
#include "Classes/battle/panels/CCwujang_infoUILayer.h"

#include <vector>

#include "Classes/battle/battleman2.h"
#include "Classes/battle/panels/CCwujiang_info_itemUILayer.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

engine::Node* CCwujang_infoUILayer::create_sub_layer(int template_id, int tag) {
  if (template_id == CCwujiang_info_itemUILayer::kTemplateId) return CCwujiang_info_itemUILayer::create();
  return battle_panel::create_sub_layer(template_id, tag);
}

// Rows count from 0 but their tags from 1: row 2 is the child with tag 3.
CCwujiang_info_itemUILayer* CCwujang_infoUILayer::row(int index) const {
  if (index < 0 || index >= kRows) return nullptr;
  return dynamic_cast<CCwujiang_info_itemUILayer*>(getChildByTag(index + 1));
}

void CCwujang_infoUILayer::init_wujiang() {
  for (int i = 0; i < kRows; ++i) {
    // Hiding comes before the null check, so a panel without a simulation shows no rows.
    if (CCwujiang_info_itemUILayer* r = row(i)) r->setVisible(false);
  }
  if (!bm_) return;
  const unsigned own_uid = singleton_t<player_doc>::instance()->data.own.kernel.uid;
  std::vector<const CCRole*> found;
  for (const auto& [id, role] : bm_->roles) {
    if (int(found.size()) == kRows) break;
    if (role->general == 0) continue;
    // The player's own role shares the uid of its generals, so it is left out by its id.
    const bool own = side_ == kSideOwn && role->uid == own_uid && id != bm_->me;
    const bool opponent = side_ == kSideOpponent && (role->flags & ROLE_AI_B) && role->uid != own_uid;
    if (own || opponent) found.push_back(role);
  }
  const int k = int(found.size());
  for (int i = 0; i < k; ++i) {
    // The own side fills rows 0, 1, 2; the opponent's rows 2, 1, 0.
    CCwujiang_info_itemUILayer* r = row(side_ == kSideOwn ? i : kRows - 1 - i);
    if (!r) continue;
    r->setVisible(true);
    r->setRole(bm_, found[std::size_t(i)]);
    // A general already fallen shows its mark (and its whole HP lost) at once.
    if (hp_percent(*found[std::size_t(i)]) <= 0) r->refresh();
  }
}
