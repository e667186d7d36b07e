#pragma once
// A render texture: a texture of a fixed size that nodes are drawn into
// between begin() and end(), shown by its sprite (a child of the render
// texture). Nothing is rasterised: the pass is kept as text, one entry a node
// that visited while the texture was the target ("begin", the nodes, "end").
#include <string>
#include <vector>

#include "platform/engine/node.h"

namespace engine {

class Sprite;

class RenderTexture : public Node {
 public:
  // Autoreleased; null unless both sides are above 0.
  static RenderTexture* create(int wide, int high);
  using Node::init;
  bool init(int wide, int high);

  // Starts a new pass (the last one is forgotten); nodes visited until end()
  // are drawn into the texture. Passes do not nest.
  void begin();
  void end();
  // The texture being drawn into, if any (what Node::visit reports to).
  static RenderTexture* target();
  void drawNode(const Node& node);

  Sprite* getSprite() const { return sprite_; }
  const std::vector<std::string>& getPass() const { return pass_; }

  const char* typeName() const override { return "RenderTexture"; }
  // The texts drawn in the last pass, joined by "|".
  std::string describe() const override;

 private:
  Sprite* sprite_ = nullptr;  // a child
  std::vector<std::string> pass_;
  std::vector<std::string> texts_;
};

}  // namespace engine
