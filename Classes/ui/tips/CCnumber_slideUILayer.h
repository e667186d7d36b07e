#pragma once
// A number stepper (template 100009): the number in label 0, button 100 adds
// one while below the maximum, button 101 takes one while above the minimum.
#include "Classes/ui/templates/CCUILayer.h"

class CCnumber_slideUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 100009;
  enum : int { kCmdMore = 100, kCmdLess = 101, kTagNumber = 0 };

  CCnumber_slideUILayer() : CCUILayer(kTemplateId) {}
  static CCnumber_slideUILayer* create();
  bool init() override;
  void set_range(int min, int max);
  void set_number(int number);
  int get_number() const { return m_number; }
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCnumber_slideUILayer"; }

 private:
  void show_number();
  int m_number = 0;
  int m_min = 0;
  int m_max = 100;
};
