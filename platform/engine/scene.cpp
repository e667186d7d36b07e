/*
 * Creates scenes that take the window's size at init and are positioned by their lower-left corner
 * despite a centred anchor.
 */
#include "platform/engine/scene.h"

#include "platform/engine/director.h"

namespace engine {

Scene* Scene::create() { return create_node<Scene>(); }

bool Scene::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::instance()->getWinSize());
  return true;
}

}  // namespace engine
