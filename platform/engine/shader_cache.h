#pragma once
// Shader programs by name. Without GL a program is its name, the attributes
// bound to it by name and index, and the uniforms set on it by name; linking
// and setting a uniform are recorded in the GL call log.
#include <map>
#include <string>

#include "platform/engine/object.h"

namespace engine {

class GLProgram : public Object {
 public:
  explicit GLProgram(std::string name) : name_(std::move(name)) {}
  const std::string& getName() const { return name_; }

  // Forgets the attributes and uniforms, as a program being rebuilt.
  void reset();
  void addAttribute(const std::string& name, int index) { attributes_[name] = index; }
  // -1 when the attribute is not bound.
  int getAttribute(const std::string& name) const;
  bool link();
  bool isLinked() const { return linked_; }
  void setUniformFloat(const std::string& name, float value);
  // False when the uniform was never set.
  bool getUniformFloat(const std::string& name, float* value) const;

 private:
  std::string name_;
  std::map<std::string, int> attributes_;
  std::map<std::string, float> uniforms_;
  bool linked_ = false;
};

class ShaderCache {
 public:
  static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
  static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";

  // The cache with the engine's programs, made and linked on first use.
  static ShaderCache* instance();
  // Null when no program has that name.
  GLProgram* programForKey(const std::string& key) const;
  void addProgram(GLProgram* program, const std::string& key);

 private:
  ShaderCache();
  std::map<std::string, GLProgram*> programs_;  // each holds one reference
};

}  // namespace engine
