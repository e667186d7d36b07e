#pragma once
// The stage information tip: the stage's name, stamina cost, star conditions,
// rewards and, for jinyin and mowang stages, the day's counter, with the ways
// in: start, repeat (a three-star stage) or the group rooms (mowang). It does
// not act itself: each way goes back to the notify handle (the stage map) as
// command 273 (18083 start, 18082 repeat, 18081 rooms; lparam the map id),
// and the tip closes, which tells the notify handle 1026.
//
// The stage map opens it:
//   CCcopy_infoUILayer* tip = CCcopy_infoUILayer::create();
//   tip->setNotifyHandle(hub->GetHandle());
//   hub->SendMessage(1360, 0, 0);
//   if (CCMyitemSprite* icon = tip->reward_icon()) icon->set_tips_mode(1);
//   tip->show();
//   tip->set_map_id(map);
//   tip->point_guide(hub->GetHandle());
#include "Classes/ui/tips/CCTipsLayer.h"

class CCMyitemSprite;
namespace engine {
class Sprite;
}

class CCcopy_infoUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 462;
  // Buttons.
  static constexpr long kCmdStart = 18285, kCmdRepeat = 18284, kCmdRooms = 18283;
  // Commands to the notify handle.
  static constexpr long kStageStart = 18083, kStageRepeat = 18082, kStageRooms = 18081;
  // Children.
  static constexpr int kTagRooms = 3, kTagRepeat = 4, kTagStart = 5;
  static constexpr int kTagCoinIcon = 2, kTagDropIcon = 22;
  static constexpr int kTextNotThreeStars = 21879;

  CCcopy_infoUILayer() : CCTipsLayer(kTemplateId) {}
  // An idle cached tip, else a new one; null when the template cannot be built.
  static CCcopy_infoUILayer* create();

  // 0 is ignored; otherwise keeps the map and shows it.
  void set_map_id(int map);
  int map_id() const { return map_; }
  // The drop item's icon (null when the template lacks it).
  CCMyitemSprite* reward_icon() const;
  // Points the overlay's guide finger, owned by `owner`, at the centre of the
  // way in to take: the start button, or the repeat button when the stage is
  // the running task's and the task asks for it more than once. A stage won
  // with three stars hides the finger instead.
  void point_guide(int owner);

  void onEnter() override;
  void onExit() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCcopy_infoUILayer"; }

 private:
  void refresh();
  // Hands a way in to the notify handle, then closes.
  void hand_over(long command);

  int map_ = 0;
};
