#pragma once
// The attack configuration "etc/atk.xml": hit boxes, hit effects, moves,
// bullets, attacks, control limits, attack sequences, skill attacks and one
// general entry per role configuration id. Parsed once, on first use of
// config_::get(); every battle object reads it from there. Rendering thread only.
//
// Every section holds amount + 1 records, an item stored at the index of its
// id; records never filled keep their defaults (id -1). Look-ups through the
// find_* members refuse -1 and ids at or beyond the section's amount.
#include <map>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

constexpr int kAtkNameSize = 256;

// A hit box: origin and size on the three axes.
struct atk_rt {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z0 = 0, z1 = 0;
};

struct atk_rt_c : atk_rt {
  int id = -1;
  char name[kAtkNameSize] = {};
};

// A hit effect, also a hit phase of a bullet.
struct atk_one {
  float dt = 1.0f;    // length of the phase
  float int_ = 0.2f;  // interval between hits inside the phase ("int")
  float fdt = 0.1f;   // knock time, and the bullet's hit-stop time
  float fx = 0, fy = 0, fz = 0;  // knock velocity
  float sx = 0, sy = 0, sz = 0;  // hit-stop push-back
  int sflag = 0;                 // knock kind: 1 down, 2 pull, 4 fixed push, 5 launch
  float lm = 0.2f, lf = 0.2f, latk = 0.2f, lact = 0;  // move, face, attack, action locks
  int lflag = 0;
};

struct atk_one_c : atk_one {
  int id = -1;
  char name[kAtkNameSize] = {};
};

// A movement step of a role or a bullet.
struct move_c {
  int id = -1;
  char name[kAtkNameSize] = {};
  int c = 0;  // 0 attached, 1 free flight, 2 free flight reversed, 3 cool-down wait
  float sx = 0, sy = 0, sz = 0;
  int wp = 0;  // a bullet's display plays animation wp + 1
  int run[6] = {};
  int o = 0;      // non-zero ends the step at once
  float p0 = 0;   // length in seconds
  float p1 = 0;
  int so = 0;     // sound a bullet repeats during the step
  int lp = 0;     // frames between the repeats
};

struct atk_test {
  int id = -1;
  char name[kAtkNameSize] = {};
  std::vector<atk_rt> rts;
  std::vector<atk_one> ones;
  int max = 20;  // hits after which the bullet ends
};

struct bullet2_c {
  int id = -1;
  char name[kAtkNameSize] = {};
  std::vector<int> moves;
  atk_test test;
  int ck = 0;  // non-zero lets the bullet hit at time 0
  float dl = 0;
  float sx = 0, sy = 0, sz = 0;
  float px = 0, py = 0, pz = 0;  // start offset from the shooting point
  int dp = 0;                    // display (armature) id
  int oa = 0;                    // end animation
  float ot = 0;                  // end-animation time
  int flag = 0;                  // non-zero: placed relative to the camera
  int so = 0;                    // sound the shooter plays at the start
  int skid = 0;                  // screen-shake type
  float skwp = 0, sklp = 0;
};

struct atk_c {
  int id = -1;
  char name[kAtkNameSize] = {};
  std::vector<int> bullets, moves, limits;
  int oa = 0;  // move state given to the attacker
  int mp = 0;
  int dx = 180, dz = 100;   // the AI's attack distance and depth tolerance
  int ar = 500, ar1 = 500;  // the AI's choice weights (modes 0-2, mode 3)
};

struct control_limit_c {
  int id = -1;
  char name[kAtkNameSize] = {};
  float m = 0, mdx = 0, mdy = 0, mdz = 0, f = 0, b = 0, i = 0, g = 0;
};

struct atk_seq {
  int id = -1;
  char name[kAtkNameSize] = {};
  int d[5] = {-1, -1, -1, -1, -1};  // d0-d4
};

struct skill_atk {
  int id = -1;
  char name[kAtkNameSize] = {};
  int atk_id = -1;
};

constexpr int kAiKinds = 6;  // "ai" selects one of 0 .. 5

struct general_atk {
  int id = -1;
  char name[kAtkNameSize] = {};
  int seq = -1;  // no "seq": no chain
  int skill[5] = {-1, -1, -1, -1, -1};
  float f[4] = {0.086f, 0.3f, 0.5f, 1.4f};  // combo windows ("feel")
  float ix = 0, iy = 0, iz = 0;              // walking speeds
  float sx = 0, sy = 0, sz = 0;              // shooting point
  float tx = 0, ty = 0, tz = 0;              // body point
  float down = 1.0f, protect = 0;
  int ai = 0, ig = 80;
  int bas = 0, bbj = 0, ds = 0, fs = 0;  // hit, alternative hit, death and fall sounds
};

class config_ {
 public:
  static config_& get();

  void init() {}
  // Parses "etc/" + name (the update tree shadows the package); false, logged,
  // when the file is missing or malformed, and the records stay as they were.
  bool load(const char* name);
  // Back to the constructor's defaults.
  void reset();
  // reset(), then load("atk.xml").
  bool reload();
  // Writes the records as the same document to the update tree's
  // "etc/" + name, where a later load finds it first.
  bool write(const char* name) const;

  // Records by id: null for -1, and for ids at or beyond the amount (logged).
  const atk_c* find_atk(int id, const char* who) const;
  const bullet2_c* find_bullet(int id, const char* who) const;
  const move_c* find_move(int id, const char* who) const;
  const control_limit_c* find_limit(int id, const char* who) const;
  const atk_seq* find_seq(int id) const;
  const skill_atk* find_skill(int id) const;
  const general_atk* find_general(int role_cfg) const;

  int rt_amount = 0, effect_amount = 0;
  std::vector<atk_rt_c> rts;
  std::vector<atk_one_c> effects;
  unsigned short move_amount = 0, bullet_amount = 0, limit_amount = 0, atk_amount = 0, seq_amount = 0,
                 skill_amount = 0;
  std::vector<move_c> moves;
  std::vector<bullet2_c> bullets;
  std::vector<control_limit_c> limits;
  std::vector<atk_c> atks;
  std::vector<atk_seq> seqs;
  std::vector<skill_atk> skills;
  std::map<int, general_atk> generals;
  float g = 5.0f, skdt = 0.03f, skde = 0.1f;

 private:
  config_();
  void read(const tinyxml2::XMLElement* root);
};
