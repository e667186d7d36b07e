#pragma once
// A sprite batch node: the sprites of one texture drawn together. Its quads
// start with room for 29 sprites and grow when more join; it draws with a
// shader program, and subclasses hook its draw.
#include <string>

#include "platform/engine/node.h"

namespace engine {

class GLProgram;
class Texture2D;

class SpriteBatchNode : public Node {
 public:
  static constexpr unsigned kDefaultCapacity = 29;

  // Autoreleased; null when the texture cannot be loaded.
  static SpriteBatchNode* create(const std::string& textureFile, unsigned capacity = kDefaultCapacity);
  ~SpriteBatchNode() override;
  bool initWithFile(const std::string& textureFile, unsigned capacity);

  Texture2D* getTexture() const { return texture_; }
  // Quads the batch has room for.
  unsigned getCapacity() const { return capacity_; }
  void setShaderProgram(GLProgram* program);
  GLProgram* getShaderProgram() const { return program_; }

  void addChild(Node* child, int zOrder, int tag) override;
  using Node::addChild;

  const char* typeName() const override { return "SpriteBatchNode"; }

 private:
  Texture2D* texture_ = nullptr;
  GLProgram* program_ = nullptr;
  unsigned capacity_ = 0;
};

}  // namespace engine
