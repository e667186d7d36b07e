#pragma once
// A scroll view with its own fling: while the finger moves the speed is the
// last move along the scroll axis; after release the container keeps moving
// by the speed every frame, slowing by 1 point a frame inside the content and
// by 20 past an edge, and when it stops it snaps back inside (check_borden).
// Scrolling (every move and every fling frame) and settling are reported to
// the notify handle as 1037 and 1038 (0, the view's handle).
#include "platform/engine/scroll_view.h"

class CCScrollView2 : public engine::ScrollView {
 public:
  enum State { kIdle = 0, kTouching = 1, kReleased = 2 };

  // Vertical; touches at the view's priority without swallowing.
  static CCScrollView2* create(const engine::Size& viewSize, engine::Node* container);
  CCScrollView2();

  void move_to_top();
  void move_to_bottom();
  void check_borden();
  void setContainerContentSize(const engine::Size& size);

  int getState() const { return state_; }
  float getSpeed() const { return speed_; }

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "CCScrollView2"; }

  // Receives 1037 and 1038; -1 none.
  int m_notify = -1;

 private:
  bool vertical() const { return getDirection() != Direction::Horizontal; }
  // Offset and sizes along the scroll axis.
  float offset() const;
  float viewLength() const;
  float contentLength() const;
  void notify(unsigned message);

  int state_ = kIdle;
  float speed_ = 0;
  int direction_ = 0;
};
