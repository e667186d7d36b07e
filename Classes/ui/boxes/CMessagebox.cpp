/*
 * Creates the box through create_ui_screen and shows it at once; a failed creation shows nothing.
 */
#include "Classes/ui/boxes/CMessagebox.h"

CMessagebox* CMessagebox::MessageBox(int owner, const char* title, const char* text, int style, engine::Node* parent,
                                     int base_id) {
  CMessagebox* box = create_ui_screen<CMessagebox>(kTemplateId);
  if (box) box->show(owner, title, text, style, parent, base_id);
  return box;
}
