#pragma once
// The decoded skeletal-animation data: transform records of bones and key
// frames, displays, movements, animations, armatures and texture atlases. All
// are reference-counted engine objects shared by every armature built from them.
#include <string>
#include <vector>

#include "Classes/ui/armature/RefDict.h"
#include "engine_ext/object_pool.h"
#include "platform/engine/geometry.h"
#include "platform/engine/object.h"

namespace SPArmature {

// A transform record: position, skews in radians, scales, a tween rotation and
// colours in 0..255.
class Node : public engine::Object {
  CC_POOLED_CLASS(Node)

 public:
  static Node* create();

  // Every transform field of other.
  void copy(const Node* other);
  // this = to - from, skew differences brought into [-pi, pi]; a tween
  // rotation of `to` turns the skews further.
  virtual void subtract(const Node* from, const Node* to);
  // subtract with `rotate` as the turn added to the skews.
  void subtractTurning(const Node* from, const Node* to, float rotate);

  float x = 0, y = 0;
  int z = 0;
  float skewX = 0, skewY = 0;
  float scaleX = 1, scaleY = 1;
  float tweenRotate = 0;
  int alpha = 255, red = 255, green = 255, blue = 255;
};

class DisplayData : public engine::Object {
  CC_POOLED_CLASS(DisplayData)

 public:
  enum Kind { kSprite = 0, kArmature = 1 };
  static DisplayData* create();
  ~DisplayData() override;

  // The display object once created (a sprite or an armature), retained.
  engine::Object* getDisplay() const { return display_; }
  void setDisplay(engine::Object* display) { engine::assign_retained(display_, display); }

  int displayType = kSprite;
  std::string displayName;  // the sprite frame's base name, or the armature's name
  std::string batchName;    // the sheet whose batch node holds the sprite
  int blend = 0;            // non-zero: additive

 private:
  engine::Object* display_ = nullptr;
};

class BoneData : public Node {
  CC_POOLED_CLASS(BoneData)

 public:
  static BoneData* create();
  ~BoneData() override;
  // Transform and names; the display list is rebuilt from new displays of the
  // same kinds, names and blend flags.
  void copy(const BoneData* other);
  void addDisplayData(DisplayData* display);
  // Replaces entry index; appends when index is negative or beyond the list.
  void setDisplayData(int index, DisplayData* display);
  const std::vector<DisplayData*>& getDisplayList() const { return displays_; }

  std::string name;
  std::string parentName;

 private:
  void clearDisplays();
  std::vector<DisplayData*> displays_;  // retained
};

class FrameData : public Node {
  CC_POOLED_CLASS(FrameData)

 public:
  static constexpr float kNoTween = 10000;
  static FrameData* create();
  // As Node's, but a tween rotation enters spread over the two frames' durations.
  void subtract(const Node* from, const Node* to) override;

  int duration = 1;
  float tweenEasing = kNoTween;
  int displayIndex = 0;  // -1: no display
  std::string movement, event, sound, soundEffect;
};

class MovementBoneData : public engine::Object {
 public:
  static MovementBoneData* create();
  ~MovementBoneData() override;
  // Appends the frame; its duration adds to the bone's.
  void addFrameData(FrameData* frame);
  FrameData* getFrameData(int index) const;
  const std::vector<FrameData*>& getFrames() const { return frames_; }

  std::string name;
  float delay = 0;
  float scale = 1;
  int duration = 0;
  int length() const { return static_cast<int>(frames_.size()); }

 private:
  std::vector<FrameData*> frames_;  // retained
};

struct MovementFrameData {
  int startFrame = 0;
  int duration = 1;
  std::string movement, event, sound, soundEffect;
};

class MovementData : public engine::Object {
 public:
  static MovementData* create();
  void addMovementBoneData(MovementBoneData* bone) { bones_.set(bone->name, bone); }
  MovementBoneData* getMovementBoneData(const std::string& bone) const { return bones_.get(bone); }
  const RefDict<MovementBoneData>& getMovementBones() const { return bones_; }

  std::string name;
  int duration = 0;
  int durationTo = 0;
  int durationTween = 0;
  bool loop = false;
  float tweenEasing = FrameData::kNoTween;
  std::vector<MovementFrameData> movementFrames;  // the decoder adds none

 private:
  RefDict<MovementBoneData> bones_;
};

class AnimationData : public engine::Object {
 public:
  static AnimationData* create();
  // A later movement of a name replaces the earlier one and is listed again.
  void addMovement(MovementData* movement);
  MovementData* getMovement(const std::string& name) const { return movements_.get(name); }
  const std::vector<std::string>& getMovementNames() const { return names_; }
  int getMovementCount() const { return static_cast<int>(names_.size()); }

  std::string name;

 private:
  RefDict<MovementData> movements_;
  std::vector<std::string> names_;
};

class ArmatureData : public engine::Object {
 public:
  static ArmatureData* create();
  void addBoneData(BoneData* bone) { bones_.set(bone->name, bone); }
  BoneData* getBoneData(const std::string& name) const { return bones_.get(name); }
  const RefDict<BoneData>& getBones() const { return bones_; }

  std::string name;

 private:
  RefDict<BoneData> bones_;
};

class ContourData : public engine::Object {
 public:
  static ContourData* create();
  void addVertex(const engine::Point& p) { vertices_.push_back(p); }
  // Index beyond the list appends; false for a negative index.
  bool insertVertex(int index, const engine::Point& p);
  bool removeVertex(int index);
  const engine::Point* getVertex(int index) const;
  int count() const { return static_cast<int>(vertices_.size()); }

 private:
  std::vector<engine::Point> vertices_;
};

class TextureData : public engine::Object {
 public:
  static TextureData* create();
  ~TextureData() override;
  void addContourData(ContourData* contour);
  const std::vector<ContourData*>& getContours() const { return contours_; }

  std::string name;
  float pivotX = 0, pivotY = 0, width = 0, height = 0;

 private:
  std::vector<ContourData*> contours_;  // retained
};

}  // namespace SPArmature
