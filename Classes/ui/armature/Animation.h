#pragma once
// Plays the named movements of an armature: times the movement as a whole,
// starts every bone's tween on it and reports the movement's events.
#include <string>
#include <vector>

#include "Classes/ui/armature/Datas.h"
#include "Classes/ui/armature/ProcessBase.h"

namespace SPArmature {

class Armature;

class Animation : public ProcessBase {
 public:
  // Autoreleased; null without an armature.
  static Animation* create(Armature* armature);
  ~Animation() override;
  virtual bool init(Armature* armature);

  // -1 for durationTo, durationTween or loop and 10000 for tweenEasing take
  // the movement's own. 0 (nothing changes) for an unknown movement.
  int play(const char* movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
           int tweenEasing = static_cast<int>(FrameData::kNoTween));
  // An index beyond the list plays movement 0.
  int playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                  int tweenEasing = static_cast<int>(FrameData::kNoTween));
  void pause() override;
  void resume() override;
  void stop() override;
  void updateHandler() override;

  int getMovementCount() const { return static_cast<int>(names_.size()); }
  const std::vector<std::string>& getMovmentNames() const { return names_; }
  void setData(AnimationData* data);
  AnimationData* getData() const { return data_; }
  const std::string& getCurrentMovementName() const { return movementName_; }
  MovementData* getCurrentMovement() const { return movement_; }

 private:
  using ProcessBase::play;
  void movementEvent(const char* event);

  AnimationData* data_ = nullptr;
  MovementData* movement_ = nullptr;
  std::string movementName_;
  Armature* armature_ = nullptr;
  std::vector<std::string> names_;
};

}  // namespace SPArmature
