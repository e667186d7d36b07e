#pragma once
// The item icon: the item's picture with its level, stone-scroll number,
// amount, quality frame and jewellery-scroll marker as children (tags 0 to 4).
// Pressing it opens the item's tip; in tips mode 1 the tip closes when the
// finger lifts or slides off. It makes no click sound.
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/object_pool.h"

class CCMyitemSprite : public CCButtonBase {
  CC_POOLED_CLASS(CCMyitemSprite)
 public:
  enum : int { kLevelTag = 0, kScrollTag = 1, kAmountTag = 2, kQualityTag = 3, kMarkerTag = 4 };
  enum : int { kTipsOn = 0x10000, kTipsModeMask = 0xFFFF };
  enum : int { kLevelHidden = 0x1, kAmountHidden = 0x2 };
  // The base record's flag bit that lets the amount show.
  static constexpr int kShowsAmount = 0x100000;

  // Null when the registry has no such frame.
  static CCMyitemSprite* createWithSpriteFrameName(const char* name);
  static CCMyitemSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
  ~CCMyitemSprite() override;
  // Hides the labels, the quality frame and the marker, then shows the frame.
  bool initWithSpriteFrameName(const std::string& name) override;
  void initWithItemDict(int item, int amount, int level_switch, int level);
  void enable_tips(bool on);
  void set_tips_mode(int mode) { m_tips = (m_tips & ~kTipsModeMask) | (mode & kTipsModeMask); }
  void show_level(bool show);
  void show_amount(bool show);
  void hide_item_info();
  int item() const { return m_item; }
  int amount() const { return m_amount; }
  // The item instance the icon shows (its level switch), 0 for none.
  int item_uid() const { return m_level_switch; }
  int tips_word() const { return m_tips; }
  int label_flags() const { return m_label_flags; }
  engine::Node* open_tip() const { return m_tip; }

  void onButtonDown() override;
  void onButtonUp() override;
  void unselected() override;
  void onExit() override;
  const char* typeName() const override { return "CCMyitemSprite"; }

 private:
  CCMyitemSprite();
  void hide_children();
  void close_tip();
  void drop_tip();
  void layout_level(int type, int quality, int level_switch, int level);
  void layout_scroll(int type, int quality);
  void layout_amount(int flag);
  void layout_quality(int type, int adap);

  int m_item = 0;
  int m_amount = 1;
  int m_level_switch = 0;
  int m_tips = kTipsOn;
  int m_label_flags = 0;
  engine::Node* m_tip = nullptr;  // retained while it is open
};
