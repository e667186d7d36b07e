/*
 * Fills a player tip from a cached record and puts one figure on its stand. show_with_data shows
 * the layer first, writes the labels under the values node, then hands the main general's id to
 * set_general_dict. A null record leaves the tip shown but unfilled.
 */
#include "Classes/ui/tips/CCrolefull_tipsUILayer.h"

#include <algorithm>

#include "Classes/data/global_config.h"
#include "Classes/data/player_data.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/baseDisplay.h"
#include "Classes/ui/displays/display_parts.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "Classes/ui/tips/tip_fill.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"

namespace {

// The game role's values in the order of their tags.
constexpr int kValueTags[] = {5, 11, 12, 7, 8, 9, 10, 15, 17, 16, 13, 14};

}  // namespace

CCrolefull_tipsUILayer* CCrolefull_tipsUILayer::create() { return create_ui_screen<CCrolefull_tipsUILayer>(kTemplateId); }

// The main general is the first general at position 0 (the player's own
// role); its level is the player's. The values are those of its game role:
// combat, then the role's words in order.
void CCrolefull_tipsUILayer::show_with_data(player_cache_data* data, int mode) {
  show();
  if (!data) return;
  engine::Node* values = getChildByTag(kTagValues);
  tip_fill::set_text(values, 2, data->kernel.name);
  const auto main = std::find_if(data->generals.begin(), data->generals.end(),
                                 [](const general_info& g) { return g.word1 == 0; });
  // 0 stands for a record without a main general; the labels for level, role and values are then
  // left alone.
  const int general = main == data->generals.end() ? 0 : int(main->dict);
  if (main != data->generals.end()) {
    tip_fill::set_number(values, 4, main->level);
    const role_base_item* role = singleton_t<global_config_t>::instance()->get_role_base_item(main->dict);
    tip_fill::set_text(values, 3, role ? tip_fill::text(role->n) : "");
    if (const game_role_info* r = data->get_comat(main->dict)) {
      // Paired with kValueTags by index, so both lists must keep the same length and order: word1
      // goes to tag 5, word9 to tag 17 and word10 to tag 16.
      const unsigned words[] = {r->word1, r->word2, r->word3, r->word4, r->word5, r->word6,
                                r->word7, r->word8, r->word9, r->word10, r->word11, r->word12};
      for (std::size_t i = 0; i < std::size(kValueTags); ++i) tip_fill::set_number(values, kValueTags[i], words[i]);
    }
  }
  tip_fill::set_visible(this, kTagDetail, mode != 1);
  set_general_dict(general);
}

void CCrolefull_tipsUILayer::set_general_dict(int general) {
  engine::Node* stand = getChildByTag(kTagStand);
  // A figure once made is kept, so a later call with another general changes nothing.
  if (m_figure || !stand) return;
  // General 12 takes figure 10012; no general takes 24000.
  m_figure = singleton_t<armature_display_factory>::instance()->createArmature(general == 0 ? 24000 : general + 10000);
  if (!m_figure) return;
  stand->addChild(m_figure);
  // A figure on its stand stands idle: that is its default play.
  if (auto* player = dynamic_cast<playerDisplay*>(m_figure)) {
    player->set_default_play(display_parts::kIdle, true);
  } else if (auto* role = dynamic_cast<roleSimpleDisplay*>(m_figure)) {
    role->set_default_play(display_parts::kIdle);
  } else {
    m_figure->play("idle");
  }
  // Centred on the stand's width with y at its bottom: a stand 200 wide gives x = 100.
  m_figure->setPosition(stand->getContentSize().width / 2, 0);
  if (auto* figure = dynamic_cast<baseDisplay*>(m_figure)) figure->add_shadow(0);
  m_figure->setScale(1);
}

long CCrolefull_tipsUILayer::onButtonClicked(long command, long) {
  // The request goes out before the removal, which comes last because it may free the layer.
  if (command == kCmdDetail && getNotifyHandle()) CCSendMessage(getNotifyHandle(), WM_COMMAND_MSG, kCmdOpenRole, 0);
  safeRemoveFromParent();
  return 1;
}
