#pragma once
// The base of question boxes: a template screen with a title label (tag 10), a
// text label (tag 11) and one or two buttons (tags 0 and 1). Opened modally
// over a node or the global overlay, it swallows every touch while open and
// sends the pressed button's command to its owner window as message 1281
// (command + base id, base id) before it closes.
#include "Classes/ui/templates/CCUILayer.h"

namespace engine {
class Node;
}

class CCmessagebox_base : public CCUILayer {
 public:
  static constexpr int kTouchPriority = -110;
  static constexpr int kZOrder = 4;
  enum : int { kTagFirstButton = 0, kTagSecondButton = 1, kTagTitle = 10, kTagText = 11 };

  explicit CCmessagebox_base(int template_id);
  // The screen's initialiser, then the labels and buttons by tag; fails
  // without the text label or the first button.
  bool init() override;
  // Shows the texts and the buttons of the style and opens the box over the
  // parent, or over the global overlay when parent is null.
  void show(int owner, const char* title, const char* text, int style, engine::Node* parent, int base_id);
  // Style 0: one button, centred between the two buttons' places; any other
  // style: both as the template places them.
  virtual void show_buttons(int style);

  void onEnter() override;
  long onButtonClicked(long command, long tag) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "CCmessagebox_base"; }

 protected:
  engine::Node* m_title = nullptr;
  engine::Node* m_text = nullptr;
  engine::Node* m_first = nullptr;
  engine::Node* m_second = nullptr;
  int m_base_id = 0;
  int m_owner = 0;
};
