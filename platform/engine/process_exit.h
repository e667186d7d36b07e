#pragma once
// Ending the game on the user's request: the director ends and the process
// exits with a status. The exit itself goes through one handler, which the
// host leaves at the C library's exit and a test replaces to record it.
#include <functional>

namespace engine {

using exit_handler = std::function<void(int status)>;

// An empty handler restores the C library's exit.
void set_exit_handler(exit_handler handler);
// Director end, then the handler with the status.
void end_and_exit(int status);

}  // namespace engine
