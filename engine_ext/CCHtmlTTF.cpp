/*
 * Turns marked-up text into positioned runs, draws them into a texture and reports touches on runs
 * that carry links. Each change of text, dimensions, font size or stroke goes through
 * updateTexture, which parses, lays out and draws in that order, each step using what the one
 * before left in elements_ and viewSize_. The hit test reads the same elements_, so touch areas
 * follow the current layout. Registration with the touch dispatcher is tracked by registered_ and
 * is given up in onExit.
 */
#include "engine_ext/CCHtmlTTF.h"

#include <algorithm>
#include <cmath>

#include "engine_ext/html_markup.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/render_texture.h"
#include "platform/engine/touch.h"

using engine::Point;
using engine::Size;

CCHtmlTTF* CCHtmlTTF::create() { return engine::create_node<CCHtmlTTF>(); }

CCHtmlTTF* CCHtmlTTF::create(const char* text, const Size& dimensions) {
  CCHtmlTTF* label = create();
  if (label) {
    // Assigned directly rather than through setDimensions, so that the label is laid out and drawn
    // once, by setString.
    label->dimensions_ = dimensions;
    label->setString(text);
  }
  return label;
}

CCHtmlTTF::CCHtmlTTF() = default;

CCHtmlTTF::~CCHtmlTTF() {
  // Balances the retain in init, and is skipped if init failed before making the label. target_
  // needs no release here, being held as a child.
  if (label_) label_->release();
}

bool CCHtmlTTF::init() {
  if (!Sprite::init()) return false;
  label_ = engine::LabelTTF::create("", kHtmlDefaultFamily, defaultFontSize_);
  if (!label_) return false;
  // The label is never added as a child, so this reference is what keeps it alive between draws.
  label_->retain();
  return true;
}

void CCHtmlTTF::setString(const char* text) {
  text_.clear();
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\t') {
      text_ += "  ";
    } else {
      text_ += *p;
    }
  }
  updateTexture();
}

void CCHtmlTTF::appendString(const char* text) {
  // Joined in a separate string because setString clears text_ before it reads its argument.
  const std::string whole = text_ + (text ? text : "");
  setString(whole.c_str());
}

void CCHtmlTTF::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  updateTexture();
}

void CCHtmlTTF::set_default_font_size(float size) {
  defaultFontSize_ = size;
  updateTexture();
}

void CCHtmlTTF::setStrokeColor(const engine::Color3B& color) {
  stroke_ = true;
  strokeColor_ = color;
  updateTexture();
}

void CCHtmlTTF::parse() { elements_ = parse_html_markup(text_, defaultFontSize_); }

void CCHtmlTTF::preUpdateRander() {
  // Only the width constrains the layout; the height comes out in viewSize_. The laid-out runs
  // replace the parsed ones.
  elements_ = layout_html(elements_, dimensions_.width, &viewSize_);
  setContentSize(viewSize_);
}

void CCHtmlTTF::doUpdateRander() {
  if (target_) {
    target_->removeFromParentAndCleanup(true);
    target_ = nullptr;
  }
  // Markup from outside may ask for any size: the texture stays bounded and
  // what lies below it is not drawn, while the view keeps its true size.
  const float wide = std::min(std::ceil(viewSize_.width), kMaxTextureSide);
  const float high = std::min(std::ceil(viewSize_.height), kMaxTextureSide);
  target_ = engine::RenderTexture::create(int(wide), int(high));
  if (!target_) return;
  // Lines the texture up with the top of the view: for a view 3000 high, high is 2048 and the
  // offset 952, so the part left out is at the bottom.
  target_->setPosition(0, viewSize_.height - high);
  target_->begin();
  for (const html_element& e : elements_) {
    // A run that would cross the texture's edge is left out whole, not clipped.
    if (e.rect.maxY() > high || e.rect.maxX() > wide) continue;
    label_->setString(e.text.c_str());
    label_->setFontName(e.font.family.c_str());
    label_->setFontSize(e.font.size);
    label_->setColor(e.font.color);
    if (stroke_) label_->enableStroke(strokeColor_, 1);
    // Runs are measured from the top and the texture from the bottom, and the label is placed by
    // its centre. With high 100, a run at y 10 and 20 tall is centred at 80.
    label_->setPosition(e.rect.origin.x + e.rect.size.width / 2, high - e.rect.origin.y - e.rect.size.height / 2);
    // Drawn by hand, which has to happen between begin and end to land in the texture.
    label_->visit();
  }
  target_->end();
  addChild(target_, -1);
}

void CCHtmlTTF::updateTexture() {
  parse();
  preUpdateRander();
  doUpdateRander();
}

// text_ is kept, so a later updateTexture brings the same content back.
void CCHtmlTTF::clear() {
  elements_.clear();
  viewSize_ = Size();
  setContentSize(viewSize_);
  if (target_) {
    target_->removeFromParentAndCleanup(true);
    target_ = nullptr;
  }
}

void CCHtmlTTF::reset() {
  clear();
  text_.clear();
}

void CCHtmlTTF::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  // When the label is not running yet, only the flag is set and onEnter does the registering.
  if (enabled && isRunning()) {
    registerTouches();
  } else if (!enabled) {
    unregisterTouches();
  }
}

void CCHtmlTTF::setTouchPriority(int priority) {
  touchPriority_ = priority;
  // The priority is handed over when the delegate is added, so a registered label has to be
  // removed and added again.
  if (registered_) {
    unregisterTouches();
    registerTouches();
  }
}

void CCHtmlTTF::registerTouches() {
  if (registered_) return;
  engine::Director::instance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
  registered_ = true;
}

void CCHtmlTTF::unregisterTouches() {
  if (!registered_) return;
  engine::Director::instance()->getTouchDispatcher()->removeDelegate(this);
  registered_ = false;
}

void CCHtmlTTF::onEnter() {
  Sprite::onEnter();
  if (touchEnabled_) registerTouches();
}

void CCHtmlTTF::onExit() {
  unregisterTouches();
  Sprite::onExit();
}

bool CCHtmlTTF::reachable() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible() || n->HasStyle(WS_INPUT_DISABLED)) return false;
    // Checked after the tests above: a WS_TOP node must itself be visible and enabled, but its
    // ancestors no longer count.
    if (n->HasStyle(WS_TOP)) break;
  }
  return true;
}

bool CCHtmlTTF::onTouchHitTest(const Point& world) {
  const Point local = convertToNodeSpace(world);
  if (!engine::Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
  // Node space counts y upwards and the runs count it downwards: in a view 100 high, local y 90 is
  // 10 from the top.
  const Point fromTop(local.x, viewSize_.height - local.y);
  for (const html_element& e : elements_) {
    if (!e.link.empty() && e.rect.containsPoint(fromTop)) {
      touchedLink_ = e.link;
      return true;
    }
  }
  return false;
}

bool CCHtmlTTF::ccTouchBegan(engine::Touch* touch) {
  // The hit test comes last because it overwrites touchedLink_ when it succeeds.
  return touchEnabled_ && reachable() && onTouchHitTest(touch->getLocation());
}

void CCHtmlTTF::ccTouchEnded(engine::Touch* touch) {
  if (!delegate_) return;
  CCHtmlEventParam param;
  // This is the link stored when the touch began; the end position is not tested again.
  param.href = touchedLink_;
  param.touch = touch;
  delegate_->onHtmlEvent(kEventLinkTouched, param);
}
