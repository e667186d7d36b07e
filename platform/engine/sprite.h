#pragma once
// A sprite: a node that shows a rectangle of a texture, usually a sprite frame
// of a sheet. It holds a reference to its texture (not to the frame), keeps the
// name of the frame it shows for the scene dump, and takes part in the colour
// and opacity protocol. Sprites are centred on their position by default; a
// sprite mirrored horizontally shows its picture flipped about its centre.
#include <string>

#include "engine_ext/object_pool.h"
#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node, public RGBAProtocol {
  CC_POOLED_CLASS(Sprite)

 public:
  // Autoreleased; an empty sprite shows nothing and has no size.
  static Sprite* create();
  // The whole texture, or a rectangle of it; null without a texture.
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // Null when the sprite-frame cache has no frame of that name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;
  bool init() override;
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  // Shows the frame: its texture, rectangle and untrimmed size; keeps its name.
  virtual void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  const std::string& getFrameName() const { return frameName_; }

  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_; }
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  void setColor(const Color3B& color) override { color_ = color; }
  const Color3B& getColor() const override { return color_; }
  void setOpacity(unsigned char opacity) override { opacity_ = opacity; }
  unsigned char getOpacity() const override { return opacity_; }
  void setFlipX(bool mirrored) { flipX_ = mirrored; }
  bool isFlipX() const { return flipX_; }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // The engine's debug naming: nothing is kept.
  void setDebugName(const char* name);
  const char* getDebugName() const;

  const char* typeName() const override { return "Sprite"; }
  std::string describe() const override { return frameName_; }

 private:
  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool rotated_ = false;
  std::string frameName_;
  Color3B color_ = kWhite;
  unsigned char opacity_ = 255;
  bool flipX_ = false;
  BlendFunc blend_ = kBlendDefault;
};

}  // namespace engine
