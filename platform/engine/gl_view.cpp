/*
 * Derives the scales between design units and frame pixels and converts points both ways. Either
 * setter recomputes the scales, which the visible area and both conversions then read, so a frame
 * size has to be set before their results mean anything.
 */
#include "platform/engine/gl_view.h"

#include <algorithm>

namespace engine {

void GLView::setFrameSize(float width, float height) {
  frame_ = Size(width, height);
  // Until a design size is set, the first frame size stands in for it and stays when the frame
  // changes later.
  if (design_.width == 0) design_ = frame_;
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  design_ = Size(width, height);
  policy_ = policy;
  updateScale();
}

void GLView::updateScale() {
  if (design_.width <= 0 || design_.height <= 0) return;
  scaleX_ = frame_.width / design_.width;
  scaleY_ = frame_.height / design_.height;
  // An 800x600 frame over a 400x400 design gives scales 2 and 1.5: NoBorder takes 2 for both,
  // ShowAll 1.5, and ExactFit keeps them apart.
  if (policy_ == ResolutionPolicy::NoBorder) {
    scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
  } else if (policy_ == ResolutionPolicy::ShowAll) {
    scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  }
}

Size GLView::getVisibleSize() const {
  if (policy_ != ResolutionPolicy::NoBorder) return design_;
  return Size(frame_.width / scaleX_, frame_.height / scaleY_);
}

Point GLView::getVisibleOrigin() const {
  if (policy_ != ResolutionPolicy::NoBorder) return Point();
  const Size v = getVisibleSize();
  // In that example NoBorder shows 400x300 units, so the origin is (0, 50): 50 units are cut at
  // the top and at the bottom.
  return Point((design_.width - v.width) / 2, (design_.height - v.height) / 2);
}

// Negative where the design overflows the frame: (0, -100) for NoBorder in the same example, and
// (100, 0) for ShowAll, which leaves bars at the sides.
Point GLView::designCorner() const {
  // The design is drawn centred in the frame at the view's scale.
  return Point((frame_.width - design_.width * scaleX_) / 2, (frame_.height - design_.height * scaleY_) / 2);
}

Point GLView::toScenePoint(float frameX, float frameY) const {
  const Point corner = designCorner();
  const float left = corner.x, top = corner.y;
  // A frame side of 0 can make the scale 0; the guard avoids dividing by it.
  const float x = scaleX_ != 0 ? (frameX - left) / scaleX_ : 0;
  const float y = scaleY_ != 0 ? (frameY - top) / scaleY_ : 0;
  return Point(x, design_.height - y);
}

Point GLView::toFramePoint(const Point& scene) const {
  const Point corner = designCorner();
  return Point(corner.x + scene.x * scaleX_, corner.y + (design_.height - scene.y) * scaleY_);
}

}  // namespace engine
