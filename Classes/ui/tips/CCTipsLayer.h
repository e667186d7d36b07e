#pragma once
// The base of every tip: a template screen on the global overlay that
// describes one thing and offers a few actions. At most two tips are open (the
// newest and the one before it); opening a third closes the oldest. A touch
// that is not on one of the tip's enabled buttons closes the tip and goes on to
// what lies below. The buttons' commands and the closing (1026) go to one
// window, the notify handle.
#include "Classes/ui/templates/CCUILayer.h"

class CCTipsLayer : public CCUILayer {
 public:
  static constexpr int kTouchPriority = -116;
  static constexpr uint32_t kTipStyle = 0x2000000;
  static constexpr unsigned kMsgTipClosed = 1026;
  // Room kept above a tip that would reach the top of its frame.
  static constexpr float kTopMargin = 20;

  explicit CCTipsLayer(int template_id);
  ~CCTipsLayer() override;
  bool init() override;
  // The screen's entry, then the swallowing touch at -116; the tip becomes
  // the newest open tip (closing the oldest when two are open).
  void onEnter() override;
  // A tip off the scene is no longer one of the open tips.
  void onExit() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  // 100000 closes the tip; any other command goes to the notify handle as 1030.
  long onButtonClicked(long command, long tag) override;

  // Adds the tip to the overlay, centred.
  virtual void show();
  void setNotifyHandle(int handle) { m_notify = handle; }
  int getNotifyHandle() const { return m_notify; }
  // The lower-left corner of the part of the tip that takes touches.
  void setAdjust(const engine::Point& adjust) { m_adjust = adjust; }
  const engine::Point& getAdjust() const { return m_adjust; }
  // Places the tip beside the reference point (x, y) clearing (width, height),
  // inside its frame.
  void setReferencePosition(float x, float y, float width, float height);
  // Tells the notify handle (1026), gives back the input a dialog over the tip
  // took, and leaves the parent. Nothing for a tip that has no parent.
  void safeRemoveFromParent();
  static void closeAllTips();
  static CCTipsLayer* current() { return m_current; }
  static CCTipsLayer* last() { return m_last; }
  const char* typeName() const override { return "CCTipsLayer"; }

 private:
  void forget();
  bool in_touch_area(engine::Touch* touch, const engine::Point& from) const;

  static CCTipsLayer* m_current;
  static CCTipsLayer* m_last;
  int m_notify = 0;
  engine::Point m_adjust;
};
