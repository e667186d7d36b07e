#pragma once
// The base of the tips of an owned item: it keeps the item's instance id and
// runs the actions the item tips share: selling by the item's limit row (at
// once, after a question, or refused), and opening a box. Every handled
// command closes the tip (a question, once answered); an unhandled one leaves
// it open and sends nothing.
#include "Classes/ui/tips/CCTipsLayer.h"

struct item_info;

class CCitemTipsLayer : public CCTipsLayer {
 public:
  enum : int {
    kCmdEquip = 13150,
    kCmdSell = 13151,
    kCmdTakeOff = 13152,
    kCmdOpenBox = 13154,
    kCmdStoneCompose = 13232,
    kCmdCompose = 13153,
  };
  // Texts of the string table the actions show.
  enum : int {
    kTextTitle = 21228,
    kTextSellAsk = 21314,
    kTextSellEquipAsk = 21313,
    kTextNoSale = 21312,
    kTextLevelLow = 21315,
    kTextNoMoney = 32795,
  };

  using CCTipsLayer::CCTipsLayer;
  void set_uid(int uid) { m_uid = uid; }
  // The item id the tip shows (set by its opener before the fill).
  void set_item(int item_id) { m_item = item_id; }
  int item() const { return m_item; }
  int uid() const { return m_uid; }
  // Fills the template's elements with what the item id shows; `extra` is a
  // number the caller knows (the totem tip shows it).
  virtual void fill(int item_id, int extra) = 0;
  long onButtonClicked(long command, long tag) override;
  // The first button's answer (0) sells the item and closes the tip.
  long onMessageBoxCmd(long answer, long base) override;
  const char* typeName() const override { return "CCitemTipsLayer"; }

 protected:
  // The owned item of the uid, or null.
  const item_info* owned() const;
  // Sells the one item by its limit row; true when it asked first.
  bool sell_by_limit();
  void sell_now();
  // The question box (title 21228) whose answer comes back to the tip.
  void ask(const char* text);
  // Opens the box: random (kind 0, which costs money) or normal, unless the
  // player's level is below the limit row's. A gift tip swaps the two kinds.
  void open_box(bool gift);

  // Opens the item compose dialog of the target, anchored at the UI root of
  // the notify window.
  void open_compose(int target);

  int m_uid = 0;
  int m_item = 0;
};
