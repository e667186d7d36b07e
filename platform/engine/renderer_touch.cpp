// The renderer's touch callbacks: frame pixels through the view into scene
// points, then the director's touch dispatcher.
#include "platform/engine/director.h"
#include "platform/engine/renderer_callbacks.h"

namespace {

using Phase = void (engine::TouchDispatcher::*)(int, const engine::Point&);

// Shared path of the four callbacks: the pointer to member picks the dispatcher method, so began,
// moved, ended and cancelled all convert their pixels in the same way. The id goes through
// unchanged.
void forward(Phase phase, int id, float x, float y) {
  engine::Director* director = engine::Director::instance();
  const engine::GLView* view = director->getOpenGLView();
  // Without a view there is no mapping from pixels to scene points, so the touch is dropped before
  // the dispatcher hears of it.
  if (!view) return;
  (director->getTouchDispatcher()->*phase)(id, view->toScenePoint(x, y));
}

}  // namespace

void renderer_touch_began(int id, float x, float y) { forward(&engine::TouchDispatcher::touchBegan, id, x, y); }
void renderer_touch_moved(int id, float x, float y) { forward(&engine::TouchDispatcher::touchMoved, id, x, y); }
void renderer_touch_ended(int id, float x, float y) { forward(&engine::TouchDispatcher::touchEnded, id, x, y); }
void renderer_touch_cancelled(int id, float x, float y) {
  forward(&engine::TouchDispatcher::touchCancelled, id, x, y);
}
