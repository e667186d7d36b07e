/*
 * Keeps named shader programs and simulates their state without GL: attributes and uniforms live
 * in maps, while linking and setting uniforms write lines to the GL log. The cache builds the
 * engine's own programs when first asked for and holds a reference to each program it stores.
 * Lookups hand out plain pointers, so a caller that keeps one must retain it.
 */
#include "platform/engine/shader_cache.h"

#include <cstdio>

#include "platform/engine/gl_state.h"

namespace engine {

// The name survives, but attributes must be bound again and link() called before the program
// counts as linked.
void GLProgram::reset() {
  attributes_.clear();
  uniforms_.clear();
  linked_ = false;
}

int GLProgram::getAttribute(const std::string& name) const {
  auto it = attributes_.find(name);
  return it == attributes_.end() ? -1 : it->second;
}

bool GLProgram::link() {
  linked_ = true;
  GLState::instance()->record("link " + name_);
  return true;
}

void GLProgram::setUniformFloat(const std::string& name, float value) {
  uniforms_[name] = value;
  char line[160];
  // A line too long for the buffer is cut in the log only; the stored value is unaffected.
  std::snprintf(line, sizeof line, "uniform %s %s %g", name_.c_str(), name.c_str(), value);
  GLState::instance()->record(line);
}

bool GLProgram::getUniformFloat(const std::string& name, float* value) const {
  auto it = uniforms_.find(name);
  // On failure *value is left untouched, so a caller's default survives.
  if (it == uniforms_.end()) return false;
  *value = it->second;
  return true;
}

ShaderCache* ShaderCache::instance() {
  static ShaderCache* cache = new ShaderCache();
  return cache;
}

ShaderCache::ShaderCache() {
  for (const char* name : {kPositionTextureColor, kPositionTextureColorAlphaTest}) {
    GLProgram* program = new GLProgram(name);
    program->addAttribute("a_position", 0);
    program->addAttribute("a_color", 1);
    program->addAttribute("a_texCoord", 2);
    program->link();
    addProgram(program, name);
    // Gives up the creation reference, leaving the one the cache took in addProgram.
    program->release();
  }
}

GLProgram* ShaderCache::programForKey(const std::string& key) const {
  auto it = programs_.find(key);
  return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
  // Retaining before the old entry is released keeps the program alive when it is added again
  // under its own key.
  program->retain();
  auto it = programs_.find(key);
  if (it != programs_.end()) {
    it->second->release();
    it->second = program;
    return;
  }
  programs_[key] = program;
}

}  // namespace engine
