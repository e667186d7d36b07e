#pragma once
// The host's input script: what the player does, frame by frame. One event a
// line, "<frame> <what> [arguments]", frames counted from 1; blank lines and
// lines starting with '#' are skipped:
//   <frame> down|move|up|cancel <finger id> <x> <y>   a touch, in frame pixels (y down)
//   <frame> back | menu                               the Android back or menu key
//   <frame> press|release <key>                       a keyboard key (A-Z, 0-9) held or let go,
//                                                     in the engine's key-state table
//   <frame> dump                                      print the director's scene dump
// The events of a frame are replayed just before it is drawn, a dump just after.
#include <cstdio>
#include <string>
#include <vector>

struct input_event {
  enum class kind { down, move, up, cancel, back, menu, press, release, dump };
  unsigned frame;
  kind what;
  int id = 0;  // the finger, or the key's code
  float x = 0, y = 0;
};

class input_script {
 public:
  // False with "line N: ..." in error for a line that is not an event; events
  // must come in frame order.
  bool parse(const std::string& text, std::string* error);
  bool load(const std::string& path, std::string* error);

  // The last frame with an event (0 when there is none).
  unsigned last_frame() const { return events_.empty() ? 0 : events_.back().frame; }
  // Feeds the frame's touches and keys through the renderer's callbacks,
  // printing each one with the frame named by `clock` ("frame", "battle frame").
  void before_frame(unsigned frame, FILE* out, const char* clock = "frame") const;
  // Prints the scene dump when the frame asks for one.
  void after_frame(unsigned frame, FILE* out, const char* clock = "frame") const;

 private:
  std::vector<input_event> events_;
};
