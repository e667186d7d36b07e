#pragma once
// The item bag: a grid whose image ids are item icons (0 the default icon, 1
// the lock) and whose cells holding an owned item's instance id show that
// item's icon with its amount and level.
#include "Classes/ui/grid/CCGridCtrl.h"

class CCBagCtrl : public CCGridCtrl {
 public:
  static CCBagCtrl* create(const engine::Size& cell, const engine::Size& gap, int rows, int columns);
  static CCBagCtrl* create(const char* file);
  engine::SpriteFrame* getSpriteFrame(int image_id) override;
  void show_custom(int index) override;
  // The tag of a cell's item icon in the cell layer.
  static int icon_tag(int index) { return (index + 1) * 65536; }
  const char* typeName() const override { return "CCBagCtrl"; }
};
