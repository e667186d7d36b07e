#pragma once
// The engine's own log line (to the system log under the tag "engine").

namespace engine {
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
