/*
 * Reads a text script of player actions into a list of events and replays them frame by frame.
 * parse() checks each line completely before it adds an event, and keeps the list in frame order,
 * which last_frame() relies on. For each frame the caller runs before_frame(), draws, then runs
 * after_frame(), passing the same frame number to both. Neither call changes the list or remembers
 * a position, so the caller's frame number alone decides what is replayed.
 */
#include "host/input_script.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/director.h"
#include "platform/engine/key_states.h"
#include "platform/engine/renderer_callbacks.h"

namespace {

// Frames beyond this are surely a typing error, not a plan.
constexpr unsigned long kMaxFrame = 1000000;

// The touch flag decides which arguments parse() expects after the word: a finger and two
// coordinates, or what the kind itself asks for.
struct word_kind {
  const char* word;
  input_event::kind what;
  bool touch;
};

// Used in both directions, by find_word() when reading and by word_of() when printing, so a new
// kind needs its entry here to be read and to be named in the output.
constexpr word_kind kWords[] = {
    {"down", input_event::kind::down, true},     {"move", input_event::kind::move, true},
    {"up", input_event::kind::up, true},         {"cancel", input_event::kind::cancel, true},
    {"back", input_event::kind::back, false},    {"menu", input_event::kind::menu, false},
    {"press", input_event::kind::press, false},  {"release", input_event::kind::release, false},
    {"dump", input_event::kind::dump, false},
};

const word_kind* find_word(const std::string& word) {
  for (const word_kind& w : kWords) {
    if (word == w.word) return &w;
  }
  return nullptr;
}

const char* word_of(input_event::kind what) {
  for (const word_kind& w : kWords) {
    if (w.what == what) return w.word;
  }
  return "?";
}

// A whole decimal number in [lo, hi].
bool read_number(const std::string& text, long lo, long hi, long* out) {
  char* end = nullptr;
  // An overflowing number comes back as the smallest or largest long, which lies outside the
  // ranges used in this file, so it needs no test of its own.
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool read_coordinate(const std::string& text, float* out) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // Written as a negated range test because strtof also reads "nan": every comparison with it is
  // false, so the negation refuses it along with infinities and large values.
  if (text.empty() || *end || !(v > -100000.0f && v < 100000.0f)) return false;
  *out = v;
  return true;
}

// A letter key as the key-state table names it (upper case), or a digit.
bool read_key(const std::string& text, int* out) {
  // The cast matters, since isalnum and toupper are undefined for a negative char. The code stored
  // is the upper-case character, so "a" and "A" both give 65.
  if (text.size() != 1 || !std::isalnum(static_cast<unsigned char>(text[0]))) return false;
  *out = std::toupper(static_cast<unsigned char>(text[0]));
  return true;
}

}  // namespace

// Replaces whatever was loaded before. On failure the events of the lines above the bad one remain
// in the list.
bool input_script::parse(const std::string& text, std::string* error) {
  events_.clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Only a line whose first word starts with # is a comment. A # after an event counts as
    // another word, so "5 back # note" is refused.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    long frame = 0;
    if (!read_number(w[0], 1, long(kMaxFrame), &frame)) {
      *error = where + "bad frame " + w[0];
      return false;
    }
    // Equal frames are allowed, and their events are replayed in the order of their lines.
    if (!events_.empty() && unsigned(frame) < events_.back().frame) {
      *error = where + "frame " + w[0] + " comes before the frame of the line above";
      return false;
    }
    const word_kind* kind = w.size() > 1 ? find_word(w[1]) : nullptr;
    if (!kind) {
      *error = where + "expected down, move, up, cancel, back, menu, press, release or dump after the frame";
      return false;
    }
    input_event e{unsigned(frame), kind->what};
    long id = 0;
    if (kind->touch) {
      // The count includes the frame and the word: "12 down 0 100 200" is five words, with finger
      // 0 at (100, 200).
      if (w.size() != 5 || !read_number(w[2], 0, 1000, &id) || !read_coordinate(w[3], &e.x) ||
          !read_coordinate(w[4], &e.y)) {
        *error = where + "a touch is <frame> " + w[1] + " <finger id 0-1000> <x> <y>";
        return false;
      }
      e.id = int(id);
    } else if (e.what == input_event::kind::press || e.what == input_event::kind::release) {
      if (w.size() != 3 || !read_key(w[2], &e.id)) {
        *error = where + "a key is <frame> " + w[1] + " <one letter A-Z or digit>";
        return false;
      }
    } else if (w.size() != 2) {
      *error = where + w[1] + " takes nothing after it";
      return false;
    }
    events_.push_back(e);
  }
  return true;
}

bool input_script::load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read the input script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

void input_script::before_frame(unsigned frame, FILE* out, const char* clock) const {
  for (const input_event& e : events_) {
    // The whole list is searched on each call, so asking for the same frame twice replays its
    // events twice.
    if (e.frame != frame) continue;
    switch (e.what) {
      case input_event::kind::down: renderer_touch_began(e.id, e.x, e.y); break;
      case input_event::kind::move: renderer_touch_moved(e.id, e.x, e.y); break;
      case input_event::kind::up: renderer_touch_ended(e.id, e.x, e.y); break;
      case input_event::kind::cancel: renderer_touch_cancelled(e.id, e.x, e.y); break;
      case input_event::kind::back:
      case input_event::kind::menu: {
        const int handled = renderer_key_down(e.what == input_event::kind::back ? kAndroidKeyBack : kAndroidKeyMenu);
        std::fprintf(out, "host: %s %u: %s key, handled %d\n", clock, frame, word_of(e.what), handled);
        // These cases go on to the next event because the line printed after the switch is for
        // touches only.
        continue;
      }
      case input_event::kind::press:
      case input_event::kind::release:
        // The entry stays at 1 over the following frames until a release event sets it back, so
        // one press line holds the key.
        engine::key_states()[e.id] = e.what == input_event::kind::press ? 1 : 0;
        std::fprintf(out, "host: %s %u: key %c %s\n", clock, frame, char(e.id), word_of(e.what));
        continue;
      case input_event::kind::dump: continue;
    }
    std::fprintf(out, "host: %s %u: touch %s %d at (%g,%g)\n", clock, frame, word_of(e.what), e.id, double(e.x),
                 double(e.y));
  }
}

void input_script::after_frame(unsigned frame, FILE* out, const char* clock) const {
  for (const input_event& e : events_) {
    if (e.frame != frame || e.what != input_event::kind::dump) continue;
    std::fprintf(out, "host: scene at %s %u:\n%s", clock, frame, engine::Director::instance()->dumpScene().c_str());
  }
}
