#pragma once
// A layout view whose buttons the player drags: a press held for the long-press
// delay lifts the button into the drag layer (the nearest visible UI root) at
// z 1000, the finger moves it, and the release asks the nearest frame what to
// do with the drop (37385: 0 flies it back, 1 accepts it where it fell,
// anything else docks it there and leaves the drag open). A release before the
// delay is a tap (37385 then 37386). Drops may land on buttons of friend views.
#include <list>

#include "Classes/ui/widgets/CCLayoutView.h"

class CCDragView : public CCLayoutView {
 public:
  static constexpr long kLongPressTimer = 10;
  static constexpr int kDragZ = 1000;
  static constexpr float kCancelSeconds = 0.2f;

  static CCDragView* create();
  static CCDragView* create(const engine::Size& size, const engine::Point& spacing, const engine::Point& margin);
  CCDragView() : CCDragView(0) {}
  explicit CCDragView(int template_id) : CCLayoutView(template_id) {}
  ~CCDragView() override;
  bool init() override;

  void add_friend_view(CCUILayer* view);
  void remove_friend_view(CCUILayer* view) { m_friends.remove(view); }
  void remove_all_friend_view() { m_friends.clear(); }

  virtual void track_move(engine::Node* node, engine::Touch* touch);
  virtual void track_end(engine::Node* node, CCButtonBase* button);
  virtual void prepare_drag();
  virtual void cancel();
  virtual void restore();
  virtual void accept();
  virtual void dock();
  virtual void commit();
  virtual void backZorder();

  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  void onEnter() override;
  const char* typeName() const override { return "CCDragView"; }

  bool isDragging() const { return m_dragging; }
  engine::Node* getDragLayer() const { return m_drag_layer; }
  CCUILayer* getTargetView() const { return m_target_view; }

 protected:
  // What the touch went down on (retained while a press is under way).
  void set_drag_node(engine::Node* node);
  // A drop ended by the frame's answer.
  void finish_drop(long answer);
  // Moves the dragged node to a point of its parent over the time, then
  // restore(); the view stays alive for the flight even if its screen closes.
  void fly_back(engine::Node* node, const engine::Point& to, float seconds);
  // The node's point in the drag layer in another node's space.
  engine::Point drag_point_in(const engine::Node* node, const engine::Point& in_drag_layer) const;

  std::list<CCUILayer*> m_friends;
  CCDragView* m_drag_source = nullptr;
  CCUILayer* m_target_view = nullptr;
  engine::Point m_origin;
  engine::Point m_origin_in_drag_layer;
  engine::Node* m_drag_layer = nullptr;
  int m_origin_z = -1;
  CCButtonBase* m_target_button = nullptr;
  engine::Node* m_drag_node = nullptr;  // retained
  bool m_dragging = false;
  int m_long_press_ms = 200;
  bool m_long_press_pending = false;
  engine::Point m_touch_point;
};
