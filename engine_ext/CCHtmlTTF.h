#pragma once
// The rich-text label: a small subset of HTML ("font" with family, colour and
// size, "a" links, "b", "i", "p") laid out in runs inside a fixed width,
// rendered once into a render texture shown behind the label's children, and
// reporting touches on links to a delegate.
#include <string>
#include <vector>

#include "engine_ext/html_layout.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch_dispatcher.h"

namespace engine {
class LabelTTF;
class RenderTexture;
class Touch;
}  // namespace engine

class CCHtmlTTF;

struct CCHtmlEventParam {
  std::string href;
  engine::Touch* touch = nullptr;
};

class CCHtmlEventDelegate {
 public:
  virtual ~CCHtmlEventDelegate() = default;
  virtual void onHtmlEvent(int event, const CCHtmlEventParam& param) = 0;
};

class CCHtmlTTF : public engine::Sprite, public engine::TargetedTouchDelegate {
 public:
  // The event of a touch on a link that ended.
  static constexpr int kEventLinkTouched = 1;
  // Sizes the markup may ask for, and the largest texture drawn, in points.
  static constexpr float kMaxFontSize = 72;
  static constexpr float kMaxTextureSide = 2048;

  // Autoreleased.
  static CCHtmlTTF* create();
  static CCHtmlTTF* create(const char* text, const engine::Size& dimensions);
  CCHtmlTTF();
  ~CCHtmlTTF() override;
  bool init() override;

  void setString(const char* text);
  const std::string& getString() const { return text_; }
  void appendString(const char* text);
  void setDimensions(const engine::Size& dimensions);
  const engine::Size& getDimensions() const { return dimensions_; }
  // The laid-out size.
  const engine::Size& getViewSize() const { return viewSize_; }
  void set_default_font_size(float size);
  void setStrokeColor(const engine::Color3B& color);

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  void setDelegete(CCHtmlEventDelegate* delegate) { delegate_ = delegate; }
  // True when the scene point lies on a run with a link (kept for the touch's end).
  bool onTouchHitTest(const engine::Point& world);

  // The markup into runs, the runs into lines, the lines into the texture.
  void parse();
  void preUpdateRander();
  void doUpdateRander();
  void updateTexture();
  // clear forgets the runs and the texture; reset also the text.
  void clear();
  void reset();

  const std::vector<html_element>& getElements() const { return elements_; }
  engine::RenderTexture* getRenderTexture() const { return target_; }

  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;

  const char* typeName() const override { return "CCHtmlTTF"; }

 private:
  bool reachable() const;
  void registerTouches();
  void unregisterTouches();

  engine::Size dimensions_;
  std::string text_;
  std::vector<html_element> elements_;
  engine::RenderTexture* target_ = nullptr;  // a child at z -1
  engine::LabelTTF* label_ = nullptr;        // reused for every run
  bool touchEnabled_ = false;
  bool registered_ = false;
  int touchPriority_ = 0;
  CCHtmlEventDelegate* delegate_ = nullptr;
  engine::Size viewSize_;
  float defaultFontSize_ = 20;
  bool stroke_ = false;
  engine::Color3B strokeColor_;
  std::string touchedLink_;
};
