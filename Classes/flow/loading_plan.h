#pragma once
// What one loading does between two scenes, planned before its first step:
// the sheets, armatures and sounds to release and to load, the role armatures
// of a battle, and the total of progress units the steps will add up to. It
// also writes the player document's set of battle role armatures and its set
// of preloaded sounds, which outlive the loading.
#include <set>
#include <string>
#include <vector>

// The scene kinds of a change (the target and the source of a loading).
enum loading_kind : int {
  kLoadLogin = 0,
  kLoadTown = 1,
  kLoadBattle = 2,
  kLoadArena = 3,
  kLoadWorldBoss = 4,
  kLoadOpening = 5,
};

struct loading_sheet {
  std::string plist, image;
  bool operator==(const loading_sheet& o) const { return plist == o.plist && image == o.image; }
};

struct loading_plan {
  int total = 0;
  int map_id = 0;
  std::vector<std::string> load_templates;  // nothing fills it: its sub-step passes at once
  std::vector<loading_sheet> load_sheets;
  std::vector<int> load_armatures;
  std::set<int> step7_armatures;  // role armatures, one per frame in step 7
  std::vector<loading_sheet> release_sheets;
  std::vector<int> release_textures;  // armatures whose textures go
  std::vector<int> release_whole;     // armatures released with their textures
  std::set<int> release_sounds;       // the sounds the previous scene preloaded
  bool arm_precreate = false;         // this loading runs the common pre-creation
};

// Plans the loading from `source` to `target` with `reserved` units for the
// roles of a battle (counted when above 0) and the battle layer's `displays`
// to pre-create. `precreate_pending` says the common pre-creation has not run
// in this process yet (it runs on a loading from the login scene).
loading_plan calc_step(int target, int source, int reserved, int displays, bool precreate_pending);

// The sounds the next scene needs, into the player document's set (emptied first).
void calc_preload_sound(int target);
