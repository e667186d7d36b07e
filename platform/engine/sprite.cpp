/*
 * Creates sprites and keeps what they show: a texture, a rectangle of it and an untrimmed size
 * that becomes the node's content size. The factories pass through one helper that either
 * autoreleases the sprite or deletes it when its init fails. Initialising by frame name leads to
 * initialising by frame, then to setDisplayFrame, which sets the texture and rectangle together.
 * The sprite owns a reference to the texture and copies the rest from the frame.
 */
#include "platform/engine/sprite.h"

#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace engine {

namespace {

// Takes over a freshly made sprite. It has not been shared yet, so a failed one can be deleted
// directly.
Sprite* made(Sprite* sprite, bool ok) {
  if (!ok) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

}  // namespace

Sprite* Sprite::create() {
  auto* s = new Sprite();
  return made(s, s->init());
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // Checked here because the texture's size is read next; the overload with a rectangle leaves the
  // check to initWithTexture.
  if (!texture) return nullptr;
  const Size size = texture->getContentSize();
  return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  auto* s = new Sprite();
  return made(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* s = new Sprite();
  return made(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  auto* s = new Sprite();
  return made(s, s->initWithSpriteFrameName(name));
}

Sprite::Sprite() = default;

Sprite::~Sprite() { assign_retained<Texture2D>(texture_, nullptr); }

// Also serves as a reset: the other init methods call it first, so nothing of an earlier texture,
// rectangle or frame name remains.
bool Sprite::init() {
  setAnchorPoint(Point(0.5f, 0.5f));
  setTexture(nullptr);
  setTextureRect(Rect(), false, Size());
  frameName_.clear();
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  // A null texture is refused before init(), so a failed call leaves the sprite as it was.
  if (!texture) return false;
  init();
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  init();
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  // A name the cache does not know arrives as a null frame and makes this return false.
  return initWithSpriteFrame(SpriteFrameCache::instance()->spriteFrameByName(name));
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  setTexture(frame->getTexture());
  // The content size is the untrimmed one: a 30 by 20 rectangle cut from a 40 by 40 picture gives
  // a 40 by 40 node.
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  frameName_ = frame->getName();
}

// Compares the texture and rectangle, not the name or rotation, so two frames over the same area
// both count as displayed. A null frame never does.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_ && frame->getRect().origin == rect_.origin &&
         frame->getRect().size == rect_.size;
}

void Sprite::setTexture(Texture2D* texture) { assign_retained(texture_, texture); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  setContentSize(untrimmedSize);
}

void Sprite::setDebugName(const char*) {}

const char* Sprite::getDebugName() const { return ""; }

}  // namespace engine
