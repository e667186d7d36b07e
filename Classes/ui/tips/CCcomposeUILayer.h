#pragma once
// The item compose dialog (template 214): a tip that builds a target item
// from up to four materials. Material cells show held/needed (red when short),
// the target cell the amount held; the dialog composes, composes quickly for
// the price of the shortages, offers a material for sale from the configured
// store, and walks down into a material's own recipe and back. Server answers
// refresh it.
#include <vector>

#include "Classes/ui/tips/CCTipsLayer.h"

class CCsimple_itemUILayer;

class CCcomposeUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 214;
  static constexpr int kCells = 5;  // materials 0-3, the target 4
  static constexpr int kTargetCell = 4;
  enum : int { kCmdCompose = 15140, kCmdQuick = 15141 };
  enum : int { kTagPrice = 12, kTagName = 13, kTagArmature = 20, kTagQuickA = 30, kTagQuickB = 32 };
  enum : int {
    kTextTitle = 21228, kTextShort = 21881, kTextStoneShort = 21871, kTextVip = 21880,
    kTextNoMoney = 32794, kTextQuickAsk = 21317, kTextBuyAsk = 21873,
  };
  static constexpr int kBuyBase = 2;  // the buy prompt's first button answers 2
  static constexpr int kSoundComposed = 26;

  CCcomposeUILayer() : CCTipsLayer(kTemplateId) {}
  // The dialog of the target, its cells owned by the window `anchor`, shown on
  // the overlay; null when the template fails.
  static CCcomposeUILayer* open(int target, int anchor);
  // The handle of the UI root at or above the window (0 when it is gone).
  static int anchor_above(int handle);
  void set_anchor(int handle) { m_anchor = handle; }
  void set_dict(int id);
  int dict() const { return m_target; }
  const std::vector<int>& history() const { return m_history; }
  bool busy() const { return m_busy; }
  int quick_price() const { return m_price; }
  CCsimple_itemUILayer* cell(int index) const;
  void refresh();
  // 1: a stone below the VIP level of quick stone compose; else the first
  // short material that cannot be bought; else 0.
  int is_quick_valid() const;

  // The screen's initialiser; the dialog hears the server's answers.
  bool init() override;
  engine::Node* create_sub_layer(int template_id, int tag) override;
  void onEnter() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  long onButtonClicked(long command, long tag) override;
  long onMessageBoxCmd(long answer, long base) override;
  const char* typeName() const override { return "CCcomposeUILayer"; }

 private:
  // The first material short, or 0.
  int first_short() const;
  void compose(int quick);
  void offer(int item_id);
  void walk(int cell_handle);
  void on_server(unsigned id);

  CCsimple_itemUILayer* m_cells[kCells] = {};
  std::vector<int> m_history;
  int m_target = 0;
  int m_anchor = 0;
  bool m_busy = false;
  bool m_short = false;
  int m_price = 0;
  int m_goods = 0;  // the goods the buy prompt offers
};
