#pragma once
// The GL state that drawing code switches, kept without GL: depth testing and
// the projection, each switch recorded in a call log that tests read.
#include <string>
#include <vector>

namespace engine {

class GLState {
 public:
  enum Projection { k2D, k3D };
  static GLState* instance();

  void setDepthTest(bool on);
  bool isDepthTest() const { return depthTest_; }
  // The engine draws with the 3D projection unless a node switches it.
  void setProjection(Projection projection);
  Projection getProjection() const { return projection_; }

  // "depth test on", "depth test off", "projection 2D", "projection 3D", and
  // the shader programs' "link <name>" and "uniform <name> <value>" lines.
  void record(const std::string& call) { log_.push_back(call); }
  const std::vector<std::string>& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  GLState() = default;
  bool depthTest_ = false;
  Projection projection_ = k3D;
  std::vector<std::string> log_;
};

}  // namespace engine
