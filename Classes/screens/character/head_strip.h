#pragma once
// The general head strip of the equipment list, wing description and skill
// screens: the generals in the line-up (state 4, in the document's order) as
// CCheadUILayer heads side by side in a horizontal scroll view; the chosen
// head in full colour, the others greyed.
#include <cstddef>
#include <vector>

class CCScrollView2;
class CCheadUILayer;
namespace engine {
class Node;
struct Size;
}  // namespace engine

namespace screens {

// The own generals in the line-up, by general id, in the document's order.
std::vector<unsigned> lineup_generals();

class head_strip {
 public:
  // A head per line-up general, left to right, each tagged with its index.
  static head_strip build(const engine::Size& view);
  // The chosen head: colour (255, 255, 255) and opacity 255; the others (100, 100, 100) and 100.
  void choose(std::size_t index);

  CCScrollView2* view = nullptr;
  std::vector<CCheadUILayer*> heads;
  std::vector<unsigned> generals;
};

}  // namespace screens
