#pragma once
// A pool of the grid's cell sprites: idle sprites with their serial numbers,
// the sprites in use, and the next serial (16 bits, wrapping). The pool holds
// a reference to each sprite it made for as long as the pool lives.
#include <map>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
}

class grid_cache_sprite_manager {
 public:
  grid_cache_sprite_manager() = default;
  grid_cache_sprite_manager(const grid_cache_sprite_manager&) = delete;
  grid_cache_sprite_manager& operator=(const grid_cache_sprite_manager&) = delete;
  ~grid_cache_sprite_manager();

  // An idle sprite, else a new empty one with the next serial.
  std::pair<unsigned short, engine::Sprite*> get_sprite();
  // Back to the idle list; a sprite the pool did not hand out is ignored.
  void restore_sprite(engine::Sprite* sprite);
  void set_start_index(int index) { next_ = static_cast<unsigned short>(index); }
  std::size_t idle_count() const { return idle_.size(); }

 private:
  std::vector<std::pair<unsigned short, engine::Sprite*>> idle_;
  std::map<engine::Sprite*, unsigned short> used_;
  unsigned short next_ = 0;
};
