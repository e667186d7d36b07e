#pragma once
// The tip screens of items, each on its own template: the tips of an owned
// item (with its actions) and the look-up tips of an item id.
#include <vector>

#include "Classes/ui/tips/CCitemTipsLayer.h"

struct item_base_item;

// The tags of the base record's parts in a template; -1: not shown.
struct basic_tags {
  int icon, name, description, second, sale;
};

// Equipment (201) and wings (207): put on at the target position, take off,
// and selling after a question that names the item and its level.
class CCequipment_tipsUILayer : public CCitemTipsLayer {
 public:
  static constexpr int kTemplateId = 201;
  CCequipment_tipsUILayer() : CCequipment_tipsUILayer(kTemplateId) {}
  void set_target_position(int position) { m_target = position; }
  void fill(int item_id, int extra) override;
  long onButtonClicked(long command, long tag) override;
  void show_indicate_guide();
  const char* typeName() const override { return "CCequipment_tipsUILayer"; }

 protected:
  explicit CCequipment_tipsUILayer(int template_id) : CCitemTipsLayer(template_id) {}
  // The record's texts, the level of the owned item and the quality colour.
  const item_base_item* fill_with_level(const basic_tags& tags, int item_id);
  // The owned item's level, 1 when not owned.
  int level() const;
  // The three gem sockets: name tag, value tag and gem icon tag of socket k
  // are name + step k, value + step k, icon + k; the engraving bonus (a
  // percentage, -1 for none) is shown beside a gem's value.
  struct socket_tags {
    int name, value, step, icon;
  };
  void fill_sockets(int item_id, const socket_tags& tags, int percent);
  int m_target = 0;
};

class CCwing_tipsUILayer : public CCequipment_tipsUILayer {
 public:
  static constexpr int kTemplateId = 207;
  CCwing_tipsUILayer() : CCequipment_tipsUILayer(kTemplateId) {}
  void fill(int item_id, int extra) override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCwing_tipsUILayer"; }
};

#define ITEM_TIP_CLASS(NAME, TEMPLATE)                                   \
  class NAME : public CCitemTipsLayer {                                  \
   public:                                                               \
    static constexpr int kTemplateId = TEMPLATE;                         \
    NAME() : CCitemTipsLayer(kTemplateId) {}                             \
    void fill(int item_id, int extra) override;                                     \
    const char* typeName() const override { return #NAME; }              \
  };

ITEM_TIP_CLASS(CCstone_tipsUILayer, 202)
ITEM_TIP_CLASS(CCjewelleryUILayer, 204)
ITEM_TIP_CLASS(CCbox_tipsUILayer, 318)
ITEM_TIP_CLASS(CCtotem_tipsUILayer, 320)
ITEM_TIP_CLASS(CCjewellery_materialUILayer, 386)
#undef ITEM_TIP_CLASS

// The scroll tips keep the item the scroll composes (the record's d2).
class scroll_tip : public CCitemTipsLayer {
 public:
  using CCitemTipsLayer::CCitemTipsLayer;
  int compose_target() const { return m_target; }
  // 13153 opens the item compose dialog of the compose target.
  long onButtonClicked(long command, long tag) override;

 protected:
  int m_target = 0;
};

class CCstone_scrollUILayer : public scroll_tip {
 public:
  static constexpr int kTemplateId = 203;
  CCstone_scrollUILayer() : scroll_tip(kTemplateId) {}
  void fill(int item_id, int extra) override;
  const char* typeName() const override { return "CCstone_scrollUILayer"; }
};

class CCjewellery_scrollUILayer : public scroll_tip {
 public:
  static constexpr int kTemplateId = 205;
  CCjewellery_scrollUILayer() : scroll_tip(kTemplateId) {}
  void fill(int item_id, int extra) override;
  const char* typeName() const override { return "CCjewellery_scrollUILayer"; }
};

// One text row of the gift's content (label 0), and the separator below the rows.
class CCtips_data_itemUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 321;
  CCtips_data_itemUILayer() : CCUILayer(kTemplateId) {}
  const char* typeName() const override { return "CCtips_data_itemUILayer"; }
};

class CCtips_separateUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 322;
  CCtips_separateUILayer() : CCUILayer(kTemplateId) {}
  const char* typeName() const override { return "CCtips_separateUILayer"; }
};

// A gift lists its box rule's content below the header of its container
// (child 0), then its sale price, with the buttons under them; its
// background shrinks to the content. It opens at random for kind 0 and
// normally for kind 1.
class CCgift_tipsUILayer : public CCitemTipsLayer {
 public:
  static constexpr int kTemplateId = 319;
  enum : int { kTagSaleRow = 200, kTagSeparator = 199 };
  CCgift_tipsUILayer() : CCitemTipsLayer(kTemplateId) {}
  void fill(int item_id, int extra) override;
  // Fits the background to the buttons (hiding them when cut) and places the
  // visible part beside the reference.
  void place(bool cut, float x, float y, float width, float height);
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCgift_tipsUILayer"; }

 private:
  // The rows of the last fill, taken out before the next.
  std::vector<engine::Node*> m_rows;
};

// The wing drug closes after any button.
class CCwing_drugUILayer : public CCitemTipsLayer {
 public:
  static constexpr int kTemplateId = 590;
  CCwing_drugUILayer() : CCitemTipsLayer(kTemplateId) {}
  void fill(int item_id, int extra) override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCwing_drugUILayer"; }
};

// Look-up tips of an item id, without actions.
class CCequipment_dict_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 317;
  CCequipment_dict_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  void fill(int item_id);
  const char* typeName() const override { return "CCequipment_dict_tipsUILayer"; }
};

class CCwing_dict_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 505;
  CCwing_dict_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  // The level shown is that of the owned item `owned_uid`, else 1.
  void fill(int owned_uid, int item_id);
  const char* typeName() const override { return "CCwing_dict_tipsUILayer"; }
};

// A currency: its name and the caller's amount ("--" below 1).
class CCeconomy_item_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 328;
  CCeconomy_item_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  void fill(int item_id, int amount);
  const char* typeName() const override { return "CCeconomy_item_tipsUILayer"; }
};

class CCeconomy_base_tipsUILayer : public CCTipsLayer {
 public:
  static constexpr int kTemplateId = 329;
  CCeconomy_base_tipsUILayer() : CCTipsLayer(kTemplateId) {}
  void fill(long long amount, int count);
  const char* typeName() const override { return "CCeconomy_base_tipsUILayer"; }
};
