#pragma once
// A screen layer that arranges its visible children in rows, in ascending
// order of their node tags: from the left (or the right) edge, rows from the
// top (or the bottom), every row as tall as the tallest visible child. New
// buttons fly into their slot with the insert animation, which tells the
// view's UI root 37387 when it ends. It asks for touches at -61, before the
// screen around it.
#include <vector>

#include "Classes/ui/templates/CCUILayer.h"

class CCLayoutView : public CCUILayer {
 public:
  static constexpr int kTouchPriority = -61;
  static constexpr std::size_t kMaxChildren = 512;
  static constexpr float kInsertSeconds = 1.2f;
  enum VAlign { kVAlignOffset = 0, kVAlignEdge = 1, kVAlignCentre = 2 };

  static CCLayoutView* create();
  static CCLayoutView* create(const engine::Size& size, const engine::Point& spacing, const engine::Point& margin);
  CCLayoutView() : CCLayoutView(0) {}
  explicit CCLayoutView(int template_id);

  void reLayout();
  // The centre the child of that tag takes (hidden or not); (0, 0) without one.
  engine::Point calc_position(int tag) const;
  // Moves the children after the child of that tag in its row to their slots.
  void animation_near_node(int tag);
  void node_animation_from(engine::Node* node, const engine::Point& from);
  void node_animation_from(int tag, const engine::Point& from);
  void node_animation_from_by_cmd(int command, const engine::Point& from);
  void animation_over(engine::Node* node);

  void set_spacing(const engine::Point& spacing) { m_spacing = spacing; }
  void set_margin(const engine::Point& margin) { m_margin = margin; }
  void set_right_to_left(bool on) { m_right_to_left = on; }
  void set_bottom_up(bool on) { m_bottom_up = on; }
  void set_valign(int valign) { m_valign = valign; }
  const char* typeName() const override { return "CCLayoutView"; }

 protected:
  engine::Point m_spacing;
  engine::Point m_margin;
  bool m_right_to_left = false;
  bool m_bottom_up = false;
  int m_valign = kVAlignEdge;

 private:
  struct Slot {
    engine::Node* node;
    engine::Point centre;
  };
  // The slots of the visible children (and of extra, shown or not), in tag
  // order; with one_row the walk stops at the first child that needs a new row.
  std::vector<Slot> walk(const engine::Node* extra, bool one_row) const;
};
