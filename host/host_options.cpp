/*
 * Turns the command line into a HostOptions and holds the help text. The parser walks the
 * arguments once, from left to right, and writes each value straight into the caller's struct, so
 * a later use of an option replaces an earlier one and an option not given keeps its default.
 * After the walk it settles the two directories: a writable one is made when none was named, and
 * the data directory must exist. The first failure ends the parse with a message, and what was
 * already stored stays in the struct.
 */
#include "host/host_options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <cstring>
#include <vector>

namespace {

// Accepts a whole decimal number from 1 to 1000000 and leaves out untouched otherwise. strtol
// stops at the first character it cannot use, so "12x" fails because end points at the x. A number
// too large for a long comes back as the largest long and fails the upper limit. Zero is refused,
// which leaves 0 in the options to mean that a number was not given.
bool read_int(const char* text, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!text[0] || *end || v <= 0 || v > 1000000) return false;
  *out = int(v);
  return true;
}

}  // namespace

// The defaults for the data directory, size, seconds and channel are written out here as well as
// in HostOptions, so a change to one needs the same change in the other.
const char* host_usage() {
  return "usage: zub_host [--data DIR] [--writable DIR] [--size WxH] [--seconds N] [--user ID] [--channel ID]\n"
         "                [--input FILE] [--screen ID] [--item ID] [--overlay]\n"
         "                [--battle MAP] [--battle-input FILE] [--seed N] [--fixed-clock] [--jitter MS]\n"
         "  Runs the login road: the account server of the data's server table, its server\n"
         "  list, the picked game server, the login and the player's data. Exits 0 once\n"
         "  logged in, 1 when the road stops or the client cannot launch.\n"
         "  --data DIR      the app package's assets (default data/sample)\n"
         "  --writable DIR  the app's writable directory (default: a fresh temporary one);\n"
         "                  its update/ tree shadows the package, account.dat keeps the account\n"
         "  --size WxH      the surface's frame size (default 960x640)\n"
         "  --seconds N     how long the road may take (default 60)\n"
         "  --user ID       the channel account's user id (default: the account file's, else 1001)\n"
         "  --channel ID    its channel id (default tarvo)\n"
         "  --input FILE    replays the touches and keys of an input script and prints the\n"
         "                  scene at the frames it names; lines \"<frame> down|move|up|cancel\n"
         "                  <finger> <x> <y>\" (frame pixels), \"<frame> back|menu\", \"<frame> dump\";\n"
         "                  the host runs at least until the script's last frame\n"
         "  --screen ID     instead of the road, shows the screen of UI template ID from\n"
         "                  ui/ui_default.xml over the start-up scene, prints its clicks and\n"
         "                  its scene dump (without a script: once it has entered); exits 0,\n"
         "                  or 1 for an unknown template\n"
         "  --item ID       instead of the road, shows the icon of item ID from the data's\n"
         "                  tables in the middle of the start-up scene; a press on it opens\n"
         "                  the item's tip; exits 0, or 1 for an item the tables do not have\n"
         "  --overlay       after the first frame, builds the global overlay and shows a\n"
         "                  floating text, a marquee notice and a question box on it\n"
         "  --battle MAP    once in the town, opens the stage map for stage MAP, taps the\n"
         "                  stage and its tip's start, plays the battle, prints the scene at\n"
         "                  each step and at the result, then back in the town opens the\n"
         "                  stage map again and taps the stage and its tip's repeat; exits 0\n"
         "                  only once that repeat was taken\n"
         "  --battle-input FILE  the battle's input script, in the --input format (also\n"
         "                  \"<frame> press|release <key>\" for the keyboard), its frames\n"
         "                  counted from the battle's first frame\n"
         "  --seed N        the battle's generator and the process's start from N\n"
         "  --fixed-clock   the frame clock (window timers, the cache time) moves exactly\n"
         "                  1/30 s per frame from 2026-01-01 00:00:00 UTC\n"
         "  --jitter MS     sleeps a random 0 to MS ms more between frames\n";
}

bool parse_host_options(int argc, char** argv, HostOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Null for the last argument. The options that take no value are handled before this is
    // tested, so they may stand last.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Help ends the parse at once: later arguments are not looked at, no temporary directory is
    // made and the data directory is not checked.
    if (arg == "--help" || arg == "-h") {
      options->help = true;
      return true;
    }
    if (arg == "--overlay" || arg == "--fixed-clock") {
      (arg == "--overlay" ? options->overlay : options->fixed_clock) = true;
      continue;
    }
    if (!value) {
      *error = "missing value after " + arg;
      return false;
    }
    // The value is consumed here for every option below, whatever it looks like: in "--data
    // --overlay" the second word is the directory and not a flag.
    ++i;
    // The stage battle's numbers.
    const std::pair<const char*, int*> battle_numbers[] = {
        {"--battle", &options->battle_map}, {"--seed", &options->seed}, {"--jitter", &options->jitter_ms}};
    // Options whose value is a plain number share one error text and are found by name in the
    // table, whose pointers lead into the caller's options. A new one of this sort needs only a
    // table entry.
    auto number = std::find_if(std::begin(battle_numbers), std::end(battle_numbers),
                               [&](const auto& n) { return arg == n.first; });
    if (number != std::end(battle_numbers)) {
      if (!read_int(value, number->second)) {
        *error = "bad value " + std::string(value) + " after " + arg;
        return false;
      }
      continue;
    }
    if (arg == "--battle-input") {
      options->battle_input = value;
    } else if (arg == "--data") {
      options->data_dir = value;
    } else if (arg == "--writable") {
      options->writable_dir = value;
    } else if (arg == "--seconds") {
      if (!read_int(value, &options->seconds)) {
        *error = "bad number of seconds " + std::string(value);
        return false;
      }
    } else if (arg == "--user") {
      options->user_id = value;
    } else if (arg == "--channel") {
      options->channel_id = value;
    } else if (arg == "--input") {
      options->input_script = value;
    } else if (arg == "--screen") {
      if (!read_int(value, &options->screen_id)) {
        *error = "bad template id " + std::string(value);
        return false;
      }
    } else if (arg == "--item") {
      if (!read_int(value, &options->item_id)) {
        *error = "bad item id " + std::string(value);
        return false;
      }
    } else if (arg == "--size") {
      const char* x = std::strchr(value, 'x');
      // The first x splits the text: "960x640" gives "960" and "640". With "960x640x2" the second
      // part is "640x2", which read_int refuses. The width is stored before the height is read, so
      // a bad height leaves the new width behind.
      if (!x || !read_int(std::string(value, x).c_str(), &options->width) || !read_int(x + 1, &options->height)) {
        *error = "bad size " + std::string(value);
        return false;
      }
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  if (options->writable_dir.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zub-host-XXXXXX";
    // mkdtemp writes the name it chose over the six X characters, so it needs a writable buffer
    // with its own terminating zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
      *error = "cannot make a temporary writable directory";
      return false;
    }
    options->writable_dir = buf.data();
  }
  struct stat st;
  // Checked after the loop so that the default directory goes through the same test as a given
  // one. stat follows symbolic links, so a link to a directory passes.
  if (stat(options->data_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = "no data directory " + options->data_dir;
    return false;
  }
  return true;
}
