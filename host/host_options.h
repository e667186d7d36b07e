#pragma once
// The host's command line.
#include <string>

struct HostOptions {
  std::string data_dir = "data/sample";
  std::string writable_dir;  // empty: a fresh temporary directory
  int width = 960;
  int height = 640;
  int seconds = 60;          // the road's limit
  std::string user_id;       // empty: the account file's, else a default
  std::string channel_id = "tarvo";
  std::string input_script;  // empty: no input is replayed
  int screen_id = 0;         // above 0: show that template screen instead of the road
  int item_id = 0;           // above 0: show that item's icon instead of the road
  bool overlay = false;      // the overlay's sample parts after the first frame
  int battle_map = 0;        // above 0: the stage battle of that map, once in the town
  std::string battle_input;  // the battle's input script, frames from the battle's first
  int seed = 0;              // above 0: the battle's and the process's generators start from it
  bool fixed_clock = false;  // the frame clock moves one step per frame from a fixed time
  int jitter_ms = 0;         // a random sleep of up to this between frames
  bool help = false;
};

// Fills options; false with a message on a bad command line. Makes the
// temporary writable directory when none is given.
bool parse_host_options(int argc, char** argv, HostOptions* options, std::string* error);
const char* host_usage();
