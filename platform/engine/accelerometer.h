#pragma once
// The device's tilt as the accelerometer reports it, and the delegate that
// hears it. The headless engine has no sensor: nothing calls a delegate
// unless a test or the host does.
namespace engine {

struct Acceleration {
  double x = 0, y = 0, z = 0;
  double timestamp = 0;
};

class AccelerometerDelegate {
 public:
  virtual ~AccelerometerDelegate() = default;
  // Accepted and ignored unless a layer has a use for the tilt.
  virtual void didAccelerate(const Acceleration&) {}
};

}  // namespace engine
