#pragma once
// Titles over a figure: the title displays of four title bits (title_sys) and
// up to four title pictures, placed upwards from the icon point.
#include "platform/engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}
class ArmatureDisplay;

class title_sys {
 public:
  static constexpr int kEntries = 4;
  struct entry {
    int mask;
    int armature;
    ArmatureDisplay* display;  // a child of the figure, or null
  };

  ~title_sys();
  // Each entry whose mask bits are all set gets its display (made when
  // missing, z 200, playing "idle"); the others lose theirs. The present ones
  // are placed in entry order at point + k x offset.
  void set_title(engine::Node* owner, int bits, const engine::Point& point, const engine::Point& offset);
  // How many title displays are present.
  int present() const;
  int bits() const { return bits_; }
  const entry& at(int i) const { return entries_[i]; }

 private:
  int bits_ = 0;
  entry entries_[kEntries] = {{1, 54128, nullptr}, {2, 54129, nullptr}, {4, 54130, nullptr}, {15, 54131, nullptr}};
};

// The titles of a role or battle figure.
struct figure_titles {
  static constexpr int kSlots = 4;
  title_sys system;
  engine::Sprite* sprites[kSlots] = {};  // children of the figure
  engine::Point icon_point{0, 235};
  engine::Point icon_offset{0, 30};

  void set_title(engine::Node* owner, int bits) { system.set_title(owner, bits, icon_point, icon_offset); }
  // Removes the pictures of the first `count` slots (at most 4), then shows the
  // title picture of every non-zero id at scale 0.8 above the title displays.
  // Null ids only remove.
  void set_title_2(engine::Node* owner, const int* ids, int count);
};
