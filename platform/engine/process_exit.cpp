/*
 * Holds one replaceable handler, built on first use; std::exit does not return, but a handler may,
 * and then end_and_exit returns to its caller.
 */
#include "platform/engine/process_exit.h"

#include <cstdlib>
#include <utility>

#include "platform/engine/director.h"

namespace engine {

namespace {

exit_handler& handler() {
  static exit_handler h;
  return h;
}

}  // namespace

void set_exit_handler(exit_handler h) { handler() = std::move(h); }

void end_and_exit(int status) {
  Director::instance()->end();
  if (handler()) {
    handler()(status);
  } else {
    std::exit(status);
  }
}

}  // namespace engine
