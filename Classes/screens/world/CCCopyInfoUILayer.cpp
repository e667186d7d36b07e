/*
 * Fills a stage tip from the map table and passes the player's chosen way in, with the stage id,
 * to the shared stage tip code. set_map_id() has to run before a button is used, because the click
 * handler sends the id stored there.
 */
#include "Classes/screens/world/CCCopyInfoUILayer.h"

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/screens/world/stage_tip_parts.h"
#include "message_queue/singleton.h"

namespace {

// Button -> the way in handed to the notify handle.
constexpr long kWays[][2] = {{18190, 18083}, {18191, 18082}, {18189, 18081}};

}  // namespace

CCCopyInfoUILayer* CCCopyInfoUILayer::create() { return create_ui_screen<CCCopyInfoUILayer>(kTemplateId); }

// An id of 0 changes nothing. Any other id is stored before the lookups, so it is kept even when
// the stage or the panel is missing and no text is drawn.
void CCCopyInfoUILayer::set_map_id(int map) {
  if (map == 0) return;
  map_ = map;
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const map_item* stage = config.get_map_item(unsigned(map));
  engine::Node* panel = getChildByTag(kTagPanel);
  if (!stage || !panel) return;
  stage_tip::text(panel, kTagName, screens::stage_name(map));
  stage_tip::text(panel, kTagStamina, std::to_string(stage->tl));
  for (int lv = 0; lv < stage_star_levels; ++lv) {
    const stage_reward& row = stage->rewards[lv];
    // Each row takes four tags: level 2 starts at 3 + 4 * 2 = 11 and ends with the drop name at
    // 14.
    const int tag = kTagFirstRow + kRowTags * lv;
    stage_tip::text(panel, tag, std::to_string(row.exp));
    stage_tip::text(panel, tag + 1, std::to_string(row.coin));
    stage_tip::text(panel, tag + 2, std::to_string(row.honor1));
    // A row with amount 0 skips the item lookup, and its drop label is hidden like that of an
    // unknown item.
    const item_base_item* drop = row.amount ? config.get_item_base_item(unsigned(row.dict)) : nullptr;
    stage_tip::show(panel, tag + 3, drop != nullptr);
    if (drop) stage_tip::text(panel, tag + 3, screens::str(drop->n));
  }
}

// A way-in command goes to hand_over() with this tip; any other command just removes the tip.
long CCCopyInfoUILayer::onButtonClicked(long command, long) {
  for (const auto& way : kWays) {
    if (way[0] == command) {
      stage_tip::hand_over(this, way[1], map_);
      return 1;
    }
  }
  safeRemoveFromParent();
  return 1;
}
