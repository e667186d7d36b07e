#pragma once
// The help dialog a screen opens for its template (command 100016). This
// stand-in is an empty dialog that keeps the help id it was given; the message
// boxes bring the real one.
#include "Classes/ui/templates/CCUILayer.h"

class CCHelpTipsUILayer : public CCUILayer {
 public:
  static CCHelpTipsUILayer* create();
  void set_help_id(int id) { help_id_ = id; }
  int help_id() const { return help_id_; }
  const char* typeName() const override { return "CCHelpTipsUILayer"; }

 private:
  int help_id_ = 0;
};
