/*
 * Hands the making of the stage map to a function registered at run time.
 */
#include "Classes/ui/tips/stage_map_entry.h"

#include "message_queue/thread_log.h"

namespace {

// A function-local static is ready even when called during static initialisation.
stage_map_maker& maker() {
  static stage_map_maker make = nullptr;
  return make;
}

}  // namespace

void set_stage_map_maker(stage_map_maker make) { maker() = make; }

CCUILayer* make_stage_map(int stage) {
  if (!maker()) {
    LOG_WARN("stage map for stage %d: no screen is set", stage);
    return nullptr;
  }
  return maker()(stage);
}
