#pragma once
// A drag view whose buttons are cells holding one content node each (the
// cell's child with tag 58727129, z 56): the long press lifts the content, not
// the cell. An accepted drop replaces the target cell's content; a docked one
// leaves the content in the target cell as a temporary node (tag 58727130)
// until the frame calls clear_tmp.
#include "Classes/ui/widgets/CCDragView.h"

class CCCellDragView : public CCDragView {
 public:
  static constexpr int kContentTag = 58727129;
  static constexpr int kTempTag = 58727130;
  static constexpr int kContentZ = 56;
  // Points a second the content flies back at.
  static constexpr float kReturnSpeed = 4000;

  static CCCellDragView* create();
  static CCCellDragView* create(const engine::Size& size);
  CCCellDragView() : CCCellDragView(0) {}
  explicit CCCellDragView(int template_id) : CCDragView(template_id) {}
  ~CCCellDragView() override;

  virtual bool can_accept(engine::Node*, int) { return false; }
  // False when the cell is missing or holds content already.
  bool fill_cell(engine::Node* content, int cell_tag);
  engine::Node* clear_cell(engine::Node* cell, bool retain, bool cleanup);
  engine::Node* clear_cell(int cell_tag, bool retain, bool cleanup);
  engine::Node* get_cell(CCButtonBase* cell) const;
  engine::Node* get_cell(int cell_tag) const;
  void clear_tmp(bool retain, bool cleanup);

  void prepare_drag() override;
  void cancel() override;
  void restore() override;
  void accept() override;
  void dock() override;
  void commit() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  const char* typeName() const override { return "CCCellDragView"; }

 private:
  void set_content(engine::Node* content);
  // Takes the node from its parent (kept alive by the caller) and adds it to the cell.
  static void move_into(engine::Node* node, engine::Node* cell, int tag, const engine::Point& at);

  engine::Node* m_content = nullptr;  // retained while dragged
};
