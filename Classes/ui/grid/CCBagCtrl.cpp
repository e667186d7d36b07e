/*
 * Lays item icons over the grid's cells. The base class's set_item asks getSpriteFrame for a
 * cell's own picture, then calls show_custom, which reads the cell's data word back and draws the
 * item with that instance id on top.
 */
#include "Classes/ui/grid/CCBagCtrl.h"

#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"

CCBagCtrl* CCBagCtrl::create(const engine::Size& cell, const engine::Size& gap, int rows, int columns) {
  return make<CCBagCtrl>(cell, gap, rows, columns);
}

CCBagCtrl* CCBagCtrl::create(const char* file) { return make<CCBagCtrl>(file); }

engine::SpriteFrame* CCBagCtrl::getSpriteFrame(int image_id) {
  CCDictTranslate names;
  if (image_id == 0) return ui_sprite_frame(names.get_item_default_icon(0));
  if (image_id == 1) return ui_sprite_frame("item_bg_lock.png");
  return ui_sprite_frame(names.get_icon_file_name(unsigned(image_id), 0, 0));
}

void CCBagCtrl::show_custom(int index) {
  CCGridCtrlBatchNodeLayer* cells = cell_layer();
  const long long data = get_item_data(index);
  // The data word is unsigned and widened, so a negative value can only mean an index outside the
  // grid.
  if (!cells || data < 0) return;
  auto* icon = static_cast<CCMyitemSprite*>(cells->getChildByTag(icon_tag(index)));
  if (data == 0) {
    // A cell whose data is 0 keeps its icon node, reset to item 0, for the next item to reuse.
    if (icon) icon->initWithItemDict(0, 0, 0, 1);
    return;
  }
  const item_info* item = singleton_t<player_doc>::instance()->get_item_info(unsigned(data));
  // An id without an item record leaves the icon as it was.
  if (!item) return;
  if (!icon) {
    icon = CCMyitemSprite::createWithSpriteFrameName(CCDictTranslate().get_item_default_icon(0));
    if (!icon) return;
    icon->enable_tips(false);
    cells->addChild(icon, 3, icon_tag(index));
  }
  icon->initWithItemDict(int(item->base_id), int(item->word1), int(item->uid), int(item->upgrade));
  const engine::Rect r = get_item_rect(index);
  icon->setPosition(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}
