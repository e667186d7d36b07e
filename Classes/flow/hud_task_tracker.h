#pragma once
// The town HUD's task tracker: a list of rows, one per tracked task slot, that
// the player taps to be taken to the task's next step; and the role head in
// the top-left corner (money, second currency, stamina, VIP level, level,
// combat power, portrait, clock).
#include <string>

#include "Classes/ui/templates/CCUILayer.h"

class CCListLayer;
struct task_data_t;

// One tracker row (template 471): title (tag 0), condition (tag 1), the
// clickable area (tag 2, command 32320).
class CCtask_item2UILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 471;
  static constexpr int kRowCommand = 32320;
  enum : int { kTagTitle = 0, kTagCondition = 1, kTagArea = 2 };
  // An idle row from the layer cache first.
  static CCtask_item2UILayer* create();
  CCtask_item2UILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  void reInit() override;
  void set_task(int slot);
  int slot() const { return slot_; }
  long onButtonClicked(long command, long tag) override;
  std::string title() const;
  std::string condition() const;
  const char* typeName() const override { return "CCtask_item2UILayer"; }

  // The texts of a slot's row, as set_task writes them.
  static std::string title_text(const task_data_t& task, unsigned state, int level);
  static std::string condition_text(const task_data_t& task, unsigned state, unsigned progress);

 private:
  int slot_ = -1;
};

// The tracker (template 470): child tag 0 is the list of rows.
class CCtask_main2UILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 470;
  static CCtask_main2UILayer* create();
  CCtask_main2UILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  CCListLayer* list() const;
  // The row of a slot, or null.
  CCtask_item2UILayer* get_task(int slot) const;
  const char* typeName() const override { return "CCtask_main2UILayer"; }
};

// The role head (template 135).
class CCmaster_role_layerUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 135;
  enum : int {
    kTagCombat = 1,
    kTagMoney = 2,
    kTagSecond = 3,
    kTagStamina = 4,
    kTagVip = 5,
    kTagLevel = 8,
    kTagStaminaBar = 10,
    kTagTipAnchor = 12,
    kTagPortrait = 23,
    kTagClock = 26,
  };
  static CCmaster_role_layerUILayer* create();
  CCmaster_role_layerUILayer() : CCUILayer(kTemplateId) {}
  void onEnter() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  void refresh();
  std::string text_of(int tag) const;
  float stamina_percentage() const;
  const char* typeName() const override { return "CCmaster_role_layerUILayer"; }

  // The money texts: 64-bit money with the 100000000 and 10000 units, the
  // 32-bit second currency with the 10000 unit.
  static std::string money_text(unsigned long long money);
  static std::string second_currency_text(unsigned value);
  // stamina x 100 / maximum, at most 100; 0 without a maximum.
  static float stamina_percent(unsigned stamina, unsigned maximum);

 private:
  void set_text(int tag, const std::string& text);
  void refresh_clock();
};
