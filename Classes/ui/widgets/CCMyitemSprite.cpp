/*
 * Turns an item id into a layered icon and opens the item's tip while it is pressed.
 * initWithItemDict looks the item up in the shared configuration, sets the picture, then runs one
 * layout step per kind of overlay. Overlays are children found by fixed tags, made on first need
 * and hidden rather than removed, so one icon can be refilled with different items. A press stores
 * a retained tip, and release, sliding off, leaving the scene or destruction gives that reference
 * up, depending on the tips mode.
 */
#include "Classes/ui/widgets/CCMyitemSprite.h"

#include <cstdio>

#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/label_ttf.h"

namespace {

constexpr int kStone = 16, kStoneScroll = 17, kJewelleryScroll = 19;

// Returns the child with this tag, or makes and adds it. The cast is unchecked, so a tag must keep
// one node type for the icon's whole life. make runs only for a new child, so settings made inside
// it, such as font and scale, are applied once.
template <class T, class Make>
T* child(engine::Node* parent, int tag, int z, Make make) {
  if (engine::Node* found = parent->getChildByTag(tag)) return static_cast<T*>(found);
  T* node = make();
  parent->addChild(node, z, tag);
  return node;
}

engine::Sprite* empty_sprite(engine::Node* parent, int tag, int z) {
  return child<engine::Sprite>(parent, tag, z, [] { return engine::Sprite::create(); });
}

}  // namespace

CCMyitemSprite::CCMyitemSprite() { m_sound = 0; }

CCMyitemSprite::~CCMyitemSprite() { drop_tip(); }

CCMyitemSprite* CCMyitemSprite::createWithSpriteFrameName(const char* name) {
  engine::SpriteFrame* frame = ui_sprite_frame(name);
  return frame ? createWithSpriteFrame(frame) : nullptr;
}

CCMyitemSprite* CCMyitemSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
  auto* icon = new CCMyitemSprite();
  if (!icon->initWithSpriteFrame(frame)) {
    delete icon;
    return nullptr;
  }
  icon->autorelease();
  return icon;
}

void CCMyitemSprite::hide_children() {
  // The loop relies on the overlay tags being consecutive, from 0 to 4; a new overlay tag has to
  // extend that range.
  for (int tag = kLevelTag; tag <= kMarkerTag; ++tag) {
    if (engine::Node* c = getChildByTag(tag)) c->setVisible(false);
  }
}

bool CCMyitemSprite::initWithSpriteFrameName(const std::string& name) {
  engine::SpriteFrame* frame = ui_sprite_frame(name.c_str());
  // The frame is looked up before anything is hidden, so an unknown name leaves the icon as it
  // was.
  if (!frame) return false;
  hide_children();
  setDisplayFrame(frame);
  return true;
}

void CCMyitemSprite::hide_item_info() { hide_children(); }

// One word holds both settings: the low 16 bits are the mode and kTipsOn lies above them. Mode 1
// with tips on is 0x10001, and switching tips off leaves 0x1.
void CCMyitemSprite::enable_tips(bool on) { m_tips = on ? (m_tips | kTipsOn) : (m_tips & ~kTipsOn); }

void CCMyitemSprite::show_level(bool show) {
  // Showing merely clears the bit; the label itself comes back at the next initWithItemDict, which
  // knows whether the item has a level to show.
  m_label_flags = show ? (m_label_flags & ~kLevelHidden) : (m_label_flags | kLevelHidden);
  if (!show) {
    if (engine::Node* label = getChildByTag(kLevelTag)) label->setVisible(false);
  }
}

void CCMyitemSprite::show_amount(bool show) {
  m_label_flags = show ? (m_label_flags & ~kAmountHidden) : (m_label_flags | kAmountHidden);
  if (!show) {
    if (engine::Node* label = getChildByTag(kAmountTag)) label->setVisible(false);
  }
}

void CCMyitemSprite::initWithItemDict(int item, int amount, int level_switch, int level) {
  // The fields are stored before the lookups because the amount and quality steps read them from
  // the object.
  m_item = item;
  m_amount = amount;
  m_level_switch = level_switch;
  const global_config_t* config = singleton_t<global_config_t>::instance();
  CCDictTranslate names(config);
  engine::SpriteFrame* frame = ui_sprite_frame(names.get_icon_file_name(unsigned(item), 0, 0));
  const item_base_item* base = config->get_item_base_item(unsigned(item));
  // For an item without a picture or base record the previous picture stays, but its overlays are
  // hidden.
  if (!frame || !base) {
    hide_children();
    return;
  }
  // The picture goes first because the steps below place their children by the icon's content
  // size.
  setDisplayFrame(frame);
  const int type = config->get_item_type(unsigned(item));
  const int quality = config->get_item_quality(unsigned(item));
  layout_level(type, quality, level_switch, level);
  layout_scroll(type, quality);
  layout_amount(base->flag);
  layout_quality(type, base->adap);
}

void CCMyitemSprite::layout_level(int type, int quality, int level_switch, int level) {
  auto* label = child<engine::LabelBMFont>(this, kLevelTag, 3, [] {
    const std::vector<std::string>& fonts = CCUITemplate::shareTemplate()->fonts;
    engine::LabelBMFont* l = engine::LabelBMFont::create("", (fonts.size() < 3 ? fonts[0] : fonts[2]).c_str());
    l->setScale(0.8f);
    return l;
  });
  char text[32];
  label->setVisible(false);
  // A stone shows its quality as its level, so quality 5 reads "Lv.5". Equipment shows the level
  // passed in, and only when level_switch is not 0.
  if (type == kStone) {
    std::snprintf(text, sizeof text, "Lv.%d", quality);
    label->setString(text);
    label->setVisible(true);
  }
  if (level_switch != 0 && player_doc::is_equip(type)) {
    std::snprintf(text, sizeof text, "Lv.%d", level);
    label->setString(text);
    label->setVisible(true);
  }
  // The hidden flag is applied last so that it overrides both cases above.
  if (m_label_flags & kLevelHidden) label->setVisible(false);
  const engine::Size& s = label->getContentSize();
  // Measured after the text is set: a 40 x 20 label on an icon 90 high is centred at (25, 80), in
  // the top left corner.
  label->setPosition(s.width / 2 + 5, getContentSize().height - s.height / 2);
}

void CCMyitemSprite::layout_scroll(int type, int quality) {
  if (type == kStoneScroll) {
    auto* number = child<engine::LabelBMFont>(this, kScrollTag, 3,
                                              [] { return engine::LabelBMFont::create("", "fnt/stone_scroll.fnt"); });
    char text[16];
    std::snprintf(text, sizeof text, "%d", quality);
    number->setString(text);
    number->setColor(engine::Color3B(255, 0, 0));
    number->setPosition(getContentSize().width / 2 + 3, getContentSize().height / 2);
    number->setVisible(true);
    if (engine::Node* marker = getChildByTag(kMarkerTag)) marker->setVisible(false);
    return;
  }
  // From here on the item is no stone scroll, so a number left by the previous item must be
  // hidden.
  if (engine::Node* number = getChildByTag(kScrollTag)) number->setVisible(false);
  if (type != kJewelleryScroll) {
    if (engine::Node* marker = getChildByTag(kMarkerTag)) marker->setVisible(false);
    return;
  }
  engine::Sprite* marker = empty_sprite(this, kMarkerTag, 3);
  show_ui_frame(marker, CCUITemplate::shareTemplate()->common_sprite[38]);
  // The size is read after the frame is set, as it depends on the picture: a 24 x 24 marker is
  // centred at (14, 18).
  marker->setPosition(marker->getContentSize().width / 2 + 2, marker->getContentSize().height / 2 + 6);
  marker->setVisible(true);
}

void CCMyitemSprite::layout_amount(int flag) {
  // The amount needs both a positive count and the flag bit in the base record; otherwise a label
  // from an earlier item is hidden.
  if (m_amount <= 0 || !(flag & kShowsAmount)) {
    if (engine::Node* label = getChildByTag(kAmountTag)) label->setVisible(false);
    return;
  }
  auto* label = child<engine::LabelTTF>(this, kAmountTag, 3, [] {
    engine::LabelTTF* l =
        engine::LabelTTF::create("", "fnt/fzcy.ttf", 20, engine::Size(80, 24), engine::TextAlignment::kRight);
    l->enableStroke(engine::Color3B(47, 5, 5), 0.2f);
    return l;
  });
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_amount);
  label->setString(text);
  label->setColor(engine::kWhite);
  const engine::Size& s = label->getContentSize();
  // With a label box of 80 x 24 on an icon 90 wide the centre is (45, 17). The right edge is then
  // at 85, where the right-aligned digits end.
  label->setPosition(getContentSize().width - s.width / 2 - 5, s.height / 2 + 5);
  label->setVisible(!(m_label_flags & kAmountHidden));
}

void CCMyitemSprite::layout_quality(int type, int adap) {
  engine::Sprite* frame = empty_sprite(this, kQualityTag, 2);
  CCDictTranslate names(singleton_t<global_config_t>::instance());
  // A type 0 item whose adap is its own id gets no quality frame. If item 500 of type 0 has adap
  // 700, the frame is looked up for 700; other types use their own id.
  if (type == 0 && adap == m_item) {
    frame->setVisible(false);
    return;
  }
  show_ui_frame(frame, type != 0 ? names.get_master_icon_file(unsigned(m_item)) : names.get_master_icon_file(unsigned(adap)));
  frame->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  frame->setVisible(true);
}

// ---- tips ------------------------------------------------------------------

void CCMyitemSprite::onButtonDown() {
  if (!(m_tips & kTipsOn)) return;
  const engine::Size& s = getContentSize();
  const engine::Point centre = convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
  engine::Node* tip =
      CCItemTipsDelegate::showDictTips(m_item, this, centre, engine::Size(s.width * 1.5f, s.height * 1.5f), m_amount, 1);
  drop_tip();
  if (tip) {
    // The tip can leave the scene by itself, and close_tip still asks it for its parent later, so
    // the pointer needs its own reference.
    tip->retain();
    m_tip = tip;
  }
}

void CCMyitemSprite::close_tip() {
  // In other modes the tip stays open on release, and m_tip is held until the next press that
  // opens tips, onExit or the destructor.
  if ((m_tips & kTipsModeMask) != 1 || !m_tip) return;
  // A tip that closed itself first is not closed again.
  if (m_tip->getParent()) m_tip->removeFromParentAndCleanup(true);
  drop_tip();
}

// Gives up the reference without taking the tip off the screen; the null pointer makes a second
// call harmless.
void CCMyitemSprite::drop_tip() {
  if (m_tip) m_tip->release();
  m_tip = nullptr;
}

void CCMyitemSprite::onButtonUp() { close_tip(); }

void CCMyitemSprite::unselected() {
  CCButtonBase::unselected();
  // Both this and onButtonUp may run for one press; whichever comes second finds m_tip null and
  // returns.
  close_tip();
}

void CCMyitemSprite::onExit() {
  const char* neutral = CCUITemplate::shareTemplate()->common_sprite[27];
  // The real pictures return when initWithItemDict lays the item out again.
  if (auto* quality = static_cast<engine::Sprite*>(getChildByTag(kQualityTag))) show_ui_frame(quality, neutral);
  if (auto* marker = static_cast<engine::Sprite*>(getChildByTag(kMarkerTag))) show_ui_frame(marker, neutral);
  drop_tip();
  CCButtonBase::onExit();
}
