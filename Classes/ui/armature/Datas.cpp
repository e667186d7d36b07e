/*
 * Implements the records that armatures are built from and the arithmetic between two poses.
 * Factories return autoreleased objects, and each container takes its own reference to what is
 * added and releases it when destroyed. The subtract family yields the difference that a tween
 * later scales and adds to a starting pose, so its sign and wrapping decide which way a bone
 * turns.
 */
#include "Classes/ui/armature/Datas.h"

#include <climits>
#include <cmath>

namespace SPArmature {

namespace {

constexpr float kPi = 3.14159265358979f;

// A skew difference the short way round.
float wrap_skew(float d) {
  // One correction is enough while the angles are less than 3 pi apart: from 3 to -3 the raw
  // difference is -6, which becomes about 0.283, a small step across pi.
  if (d > kPi) return d - 2 * kPi;
  if (d < -kPi) return d + 2 * kPi;
  return d;
}

template <class T>
T* autoreleased() {
  // The creation reference is handed to the autorelease pool, so whoever keeps the object past the
  // current pool must retain it.
  T* object = new T();
  object->autorelease();
  return object;
}

template <class T>
void release_all(std::vector<T*>& list) {
  for (T* item : list) item->release();
  list.clear();
}

}  // namespace

Node* Node::create() { return autoreleased<Node>(); }

// Fields of derived records are not touched: a FrameData copied through here keeps its own
// duration, easing and display index.
void Node::copy(const Node* other) {
  x = other->x;
  y = other->y;
  z = other->z;
  skewX = other->skewX;
  skewY = other->skewY;
  scaleX = other->scaleX;
  scaleY = other->scaleY;
  tweenRotate = other->tweenRotate;
  alpha = other->alpha;
  red = other->red;
  green = other->green;
  blue = other->blue;
}

void Node::subtract(const Node* from, const Node* to) { subtractTurning(from, to, to->tweenRotate); }

void Node::subtractTurning(const Node* from, const Node* to, float rotate) {
  x = to->x - from->x;
  y = to->y - from->y;
  scaleX = to->scaleX - from->scaleX;
  scaleY = to->scaleY - from->scaleY;
  skewX = wrap_skew(to->skewX - from->skewX);
  skewY = wrap_skew(to->skewY - from->skewY);
  alpha = to->alpha - from->alpha;
  red = to->red - from->red;
  green = to->green - from->green;
  blue = to->blue - from->blue;
  // The turn is added after wrapping, so it can carry a skew past pi and make a bone spin further
  // than the short way. The signs are opposite because a plain rotation by r is skewY = r with
  // skewX = -r; equal signs would shear the bone.
  if (rotate != 0) {
    skewX += rotate;
    skewY -= rotate;
  }
}

DisplayData* DisplayData::create() { return autoreleased<DisplayData>(); }

DisplayData::~DisplayData() {
  if (display_) display_->release();
}

BoneData* BoneData::create() { return autoreleased<BoneData>(); }

BoneData::~BoneData() { clearDisplays(); }

void BoneData::clearDisplays() { release_all(displays_); }

void BoneData::copy(const BoneData* other) {
  Node::copy(other);
  name = other->name;
  parentName = other->parentName;
  // The own list is emptied before the other's is read, so other must be a different record.
  // Display objects already created are not carried over; the new entries start without one.
  clearDisplays();
  for (const DisplayData* from : other->displays_) {
    DisplayData* display = DisplayData::create();
    display->displayType = from->displayType;
    display->displayName = from->displayName;
    display->batchName = from->batchName;
    display->blend = from->blend;
    addDisplayData(display);
  }
}

void BoneData::addDisplayData(DisplayData* display) {
  display->retain();
  displays_.push_back(display);
}

void BoneData::setDisplayData(int index, DisplayData* display) {
  if (index < 0 || index >= static_cast<int>(displays_.size())) {
    addDisplayData(display);
    return;
  }
  engine::assign_retained(displays_[static_cast<std::size_t>(index)], display);
}

FrameData* FrameData::create() { return autoreleased<FrameData>(); }

void FrameData::subtract(const Node* from, const Node* to) {
  // Both arguments must really be FrameData, since the casts are unchecked. A tweenRotate of 0.5
  // between frames of 20 and 30 gives 0.5 / 50 * 100 = 1 radian of extra turn.
  const FrameData* a = static_cast<const FrameData*>(from);
  const FrameData* b = static_cast<const FrameData*>(to);
  const int frames = a->duration + b->duration;
  // Two frames of no length turn by nothing rather than by infinity.
  const float rotate = to->tweenRotate != 0 && frames != 0 ? to->tweenRotate / frames * 100 : 0;
  subtractTurning(from, to, rotate);
}

MovementBoneData* MovementBoneData::create() { return autoreleased<MovementBoneData>(); }

MovementBoneData::~MovementBoneData() { release_all(frames_); }

void MovementBoneData::addFrameData(FrameData* frame) {
  frame->retain();
  frames_.push_back(frame);
  // Lengths from a file may add up past the int range.
  const long long sum = static_cast<long long>(duration) + frame->duration;
  duration = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

FrameData* MovementBoneData::getFrameData(int index) const {
  if (index < 0 || index >= length()) return nullptr;
  return frames_[static_cast<std::size_t>(index)];
}

MovementData* MovementData::create() { return autoreleased<MovementData>(); }

AnimationData* AnimationData::create() { return autoreleased<AnimationData>(); }

void AnimationData::addMovement(MovementData* movement) {
  // The name is the key from now on; renaming the movement afterwards does not move its entry.
  movements_.set(movement->name, movement);
  names_.push_back(movement->name);
}

ArmatureData* ArmatureData::create() { return autoreleased<ArmatureData>(); }

ContourData* ContourData::create() { return autoreleased<ContourData>(); }

bool ContourData::insertVertex(int index, const engine::Point& p) {
  if (index < 0) return false;
  if (index >= count()) {
    vertices_.push_back(p);
  } else {
    vertices_.insert(vertices_.begin() + index, p);
  }
  return true;
}

bool ContourData::removeVertex(int index) {
  if (index < 0 || index >= count()) return false;
  vertices_.erase(vertices_.begin() + index);
  return true;
}

// The pointer goes into the vertex vector, so adding, inserting or removing a vertex can
// invalidate it.
const engine::Point* ContourData::getVertex(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &vertices_[static_cast<std::size_t>(index)];
}

TextureData* TextureData::create() { return autoreleased<TextureData>(); }

TextureData::~TextureData() { release_all(contours_); }

void TextureData::addContourData(ContourData* contour) {
  contour->retain();
  contours_.push_back(contour);
}

}  // namespace SPArmature
