#pragma once
// The one guide panel (template 455): a text box, optionally with a role
// display, that the HUDs show to explain the next guide step. Created once and
// kept for the process; shown, hidden, and attached by the screen that needs it.
#include "Classes/ui/templates/CCUILayer.h"

class ArmatureDisplay;

class CCmain_guideUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 455;
  static constexpr int kCloseButton = 32322;
  // Notify code (message 78) that shows the panel with the text id in lparam.
  static constexpr long kNotifyShowGuide = 261;

  // The panel, created and retained on the first call (null when its template
  // cannot be built).
  static CCmain_guideUILayer* instance();
  // Shows or hides the panel and returns it.
  static CCmain_guideUILayer* show(bool show);

  CCmain_guideUILayer() : CCUILayer(kTemplateId) {}
  // The screen's initialiser, then the children by tag; child 4 starts hidden.
  bool init() override;
  // The text label shows the string of that id.
  void refresh(int string_id);
  // The role display of that armature id beside the text (z 5, at child 1).
  void createArmature(int display_id);
  ArmatureDisplay* role() const { return m_role; }

  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  void onEnter() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCmain_guideUILayer"; }

 private:
  engine::Node* m_frame = nullptr;   // child 2
  engine::Node* m_anchor = nullptr;  // child 1: where the role stands
  engine::Node* m_text = nullptr;    // child 3
  engine::Node* m_extra = nullptr;   // child 4
  ArmatureDisplay* m_role = nullptr;
};
