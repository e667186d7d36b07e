#pragma once
// An item cell of the compose dialogs (template 390): the item's icon (child
// 0), a label (child 1) and a get button that tells where to get the item: a
// stone asks its parent (1280, to walk into its recipe), a stone scroll asks
// its frame (265, to buy it), any other item opens the first stage that drops
// it when the player has opened that stage. Its touch comes before the tip's.
#include "Classes/ui/templates/CCUILayer.h"

class CCMyitemSprite;

class CCsimple_itemUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 390;
  static constexpr int kTouchPriority = -117;
  enum : int { kTagIcon = 0, kTagLabel = 1, kCmdGet = 15144 };
  enum : unsigned { kMsgWalk = 1280, kMsgBuy = 265 };
  enum : int { kTextNoSource = 21302, kTypeStone = 16, kTypeStoneScroll = 17 };

  CCsimple_itemUILayer();
  static CCsimple_itemUILayer* create();
  // Refills the icon when the item changes; 0 empties the cell.
  void set_dict(int id);
  int dict() const { return m_dict; }
  // The window the stage screen opens over; 0: the running scene.
  void set_owner(int handle) { m_owner = handle; }
  int owner() const { return m_owner; }
  CCMyitemSprite* icon() const;
  void set_label(const std::string& text);
  void onEnter() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCsimple_itemUILayer"; }

 private:
  void open_source();
  int m_dict = 0;
  int m_owner = 0;
};
