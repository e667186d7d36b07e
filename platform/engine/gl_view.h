#pragma once
// The GL view stands for the drawing surface: its frame size in pixels and the
// design resolution that the game lays out in. Nothing is drawn.
#include "platform/engine/geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

class GLView {
 public:
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frame_; }
  // NoBorder: one scale, the larger of the two, so the design fills the frame and
  // the overflowing side is cut; the visible size is what remains in design units.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  // A point of the frame in pixels (origin at the top left, y down) as a scene
  // point (origin at the bottom left of the design, y up).
  Point toScenePoint(float frameX, float frameY) const;
  // The way back: where a scene point lies on the frame, in pixels.
  Point toFramePoint(const Point& scene) const;

 private:
  void updateScale();
  // The design's top left corner on the frame, in pixels.
  Point designCorner() const;
  Size frame_;
  Size design_;
  ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
