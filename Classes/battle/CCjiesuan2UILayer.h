#pragma once
// The star panel of a won battle (template 281): the experience and honour
// values, the stage's three conditions, four item slots, three stars and the
// hero's portrait. The HUD places its parts on the result armature's bones;
// the panel only fills the texts from the stage record and hides its parts
// until the HUD shows them.
#include "Classes/ui/templates/CCUILayer.h"

namespace engine {
class Sprite;
}

class CCjiesuan2UILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 281;
  enum : int {
    kTagExp = 1,
    kTagHonour = 2,
    kTagTitle = 3,
    kTagTime = 4,
    kTagCombo = 5,
    kTagFirstSlot = 8,
    kTagLastSlot = 11,
    kTagFirstStar = 12,
    kTagLastStar = 14,
    kTagSlotIcon = 1,  // the item icon inside a slot
  };
  static constexpr int kPortraitZ = 3;

  // A new panel (never from the layer cache); null without its template.
  static CCjiesuan2UILayer* create();
  CCjiesuan2UILayer() : CCUILayer(kTemplateId) {}

  void set_map_id(int map_id) { map_id_ = map_id; }
  // The condition texts of the map's first level, each moved right by its own width.
  void refresh();
  // Every label, slot, star and the portrait hidden.
  void hide_jiesuanInfo();
  void onEnter() override;
  const char* typeName() const override { return "CCjiesuan2UILayer"; }

  engine::Sprite* portrait() const { return portrait_; }

 private:
  int map_id_ = 0;
  engine::Sprite* portrait_ = nullptr;
};
