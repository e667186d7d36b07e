/*
 * Stores the switched state and appends a line to the log on every call, even when the value stays
 * the same.
 */
#include "platform/engine/gl_state.h"

namespace engine {

GLState* GLState::instance() {
  static GLState state;
  return &state;
}

void GLState::setDepthTest(bool on) {
  depthTest_ = on;
  record(on ? "depth test on" : "depth test off");
}

void GLState::setProjection(Projection projection) {
  projection_ = projection;
  record(projection == k2D ? "projection 2D" : "projection 3D");
}

}  // namespace engine
