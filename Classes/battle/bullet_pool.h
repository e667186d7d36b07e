#pragma once
// The bullets of a battle and the pool they live in: fixed bullet-sized slots
// carved from blocks of 64, kept until destroy(), so a battle in its steady
// state allocates nothing for bullets. A slot carries its own in-use mark and
// the link of the free list, which hands slots out first in, first out.
#include <cstddef>
#include <new>
#include <vector>

// Bullet states.
enum : short {
  BULLET_FLYING = 0,
  BULLET_ACTIVATED = 8,  // just became active
  BULLET_WAITING = 9,    // waiting for its delay
  BULLET_FADING = 10,
  BULLET_REVERSED = 11,
  BULLET_ANIMATION = 14,  // its animation changed
  BULLET_ENDED = 15,
};

struct bullet_t {
  int id = 0;
  int shooter = 0;
  int serial = 0;  // the shooter's attack serial at shooting time
  int cfg = -1;    // bullet configuration id
  int dp = 0;      // display id
  float x = 0, z = 0, y = 0;
  float push_x = 0, push_z = 0, push_y = 0;  // hit-stop push-back of the last hit phase
  float stop = 0;                            // hit-stop time left
  int step_slot = -1;
  int direction = 1;
  float vx = 0, vz = 0, vy = 0;
  float off_x = 0, off_z = 0, off_y = 0;
  float step_time = 0;
  int hits = 0;
  int step = 0;
  float time = 0;
  float delay = 0;
  bool active = false;
  short state = BULLET_FLYING;
  short animation = 0;
  short atk_type = -1;  // -1 normal attack, else the skill slot
  int power = 0;
  int loop_sound = 0, loop_length = 0, loop_counter = 0;
  int hit_sound = 0;
  float end_time = 0;  // time in the end animation or the fade

  static void* operator new(std::size_t size);
  static void operator delete(void* p);
};

class bullet_pool_t {
 public:
  static constexpr int kSlotsPerBlock = 64;

  static bullet_pool_t* instance();
  // A free slot (the size is not used: every slot fits a bullet); a new
  // block when none is free.
  void* get(unsigned size);
  // A slot in use goes back to the end of the free list; anything else is
  // refused with a warning.
  void release(void* p);
  int get_alloc_amount() const { return static_cast<int>(blocks_.size()); }
  // Frees every block and the instance.
  static void destroy();

 private:
  struct slot;
  bullet_pool_t() = default;
  ~bullet_pool_t();
  void grow();
  slot* slot_of(void* p) const;

  slot* free_head_ = nullptr;
  slot* free_tail_ = nullptr;
  std::vector<slot*> blocks_;
  static bullet_pool_t* instance_;
};
