/*
 * Moves a bone's pose record through one movement. A call to play first blends from the current
 * pose to the movement's starting pose; when that phase is over, updateHandler switches to playing
 * the key frames, once or in a loop. In each step updateFrameData finds the segment for the played
 * time and stores its start in from_ and its difference in between_, and tweenNodeTo writes the
 * mix into node_. Display changes wait in pendingFrame_ until the pose is written.
 */
#include "Classes/ui/armature/Tween.h"

#include <climits>
#include <cmath>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/Bone.h"
#include "platform/engine/node.h"

namespace SPArmature {

namespace {

constexpr float kPi = 3.14159265358979f;

// The fraction of a turn, in [0, 1).
float fraction(float v) {
  // Also right for negative values: a delay of 1.25 gives 1 - 1.25 = -0.25 and so 0.75.
  if (!std::isfinite(v)) return 0;
  return v - std::floor(v);
}

// A whole number of frames, held to 0..INT_MAX.
int whole_frames(float v) {
  // Written as a negated test so that NaN gives 0 too.
  if (!(v > 0)) return 0;
  return v >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

void clear_difference(FrameData* d) {
  d->x = d->y = d->skewX = d->skewY = d->scaleX = d->scaleY = 0;
  d->alpha = d->red = d->green = d->blue = 0;
}

// from + p·d for colours, held to the int range.
int lerp_int(int from, int d, float p) {
  const double v = from + static_cast<double>(p) * d;
  if (v >= INT_MAX) return INT_MAX;
  if (v <= INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Saturates, because an overflow to a negative count would be read as a phase code.
int add_passes(int loop, int passes) { return loop > INT_MAX - passes ? INT_MAX : loop + passes; }

}  // namespace

Tween* Tween::create(Bone* bone) { return engine::create_node<Tween>(bone); }

Tween::~Tween() {
  for (FrameData* f : {node_, from_, between_, target_}) {
    if (f) f->release();
  }
  if (movementBone_) movementBone_->release();
}

bool Tween::init(Bone* bone) {
  if (!bone) return false;
  bone_ = bone;
  node_ = new FrameData();
  from_ = new FrameData();
  between_ = new FrameData();
  target_ = new FrameData();
  return true;
}

void Tween::play(MovementBoneData* movementBone, int durationTo, int durationTween, int loop, int tweenEasing) {
  pendingFrame_ = nullptr;
  currentKeyFrame_ = nullptr;
  // The base call clears the complete flag, so it has to come before the stop() for an empty
  // movement below.
  ProcessBase::play(nullptr, durationTo, durationTween, loop, tweenEasing);
  frameDuration_ = static_cast<int>(FrameData::kNoTween);
  segmentEnd_ = 0;
  frameIndex_ = 0;
  keyFrameEntered_ = false;
  engine::assign_retained(movementBone_, movementBone);
  const int frames = movementBone->length();
  if (frames == 0) {
    // Nothing to move to: the bone holds where it is.
    stop();
    return;
  }
  // Any value but kNoTween makes updateHandler interpolate during the blend; key frames set their
  // own later.
  frameTweenEasing_ = 1;
  FrameData* first = movementBone->getFrameData(0);
  if (frames == 1) {
    loop_ = kPhaseSingleFrameBlend;
    blendTo(first);
    currentKeyFrame_ = first;
    return;
  }
  loop_ = loop ? kPhaseBlendLoop : kPhaseBlendOnce;
  // A single run stops one frame short of the total: of 20 frames it plays up to 19, which is
  // still before the end that the segment search must find. A loop can use the full length because
  // its progress wraps below 1.
  duration_ = loop ? movementBone->duration : movementBone->duration - 1;
  durationTween_ = whole_frames(static_cast<float>(durationTween) * movementBone->scale);
  if (loop && movementBone->delay != 0) {
    // Blend towards where the delayed bone stands when the movement starts.
    const float p = updateFrameData(fraction(1 - movementBone->delay), false);
    // The pose is saved in target_ because blendTo overwrites from_ and between_. The copy also
    // supplies the pose when the frame does not tween.
    target_->copy(from_);
    if (frameTweenEasing_ != FrameData::kNoTween) tweenNodeTo(p, target_);
    target_->displayIndex = currentKeyFrame_ ? currentKeyFrame_->displayIndex : 0;
    currentKeyFrame_ = nullptr;
    frameTweenEasing_ = 1;
    keyFrameEntered_ = false;
    blendTo(target_);
    return;
  }
  blendTo(first);
  currentKeyFrame_ = first;
}

void Tween::blendTo(const FrameData* to) {
  // Starting from node_, the pose now shown, lets a movement be interrupted without a jump.
  from_->copy(node_);
  if (to->displayIndex == -1) {
    clear_difference(between_);
  } else {
    // A blend takes the shortest way; a key frame's extra turns belong to its segment.
    between_->subtractTurning(node_, to, 0);
  }
}

void Tween::completeAt(float p) {
  currentPrecent_ = p;
  isComplete_ = true;
}

void Tween::updateHandler() {
  float p = currentPrecent_;
  if (p >= 1) {
    switch (loop_) {
      case kPhaseSingleFrameBlend:
        // The one key frame's display is switched on when the blend ends, as no segment search
        // runs in this phase.
        pendingFrame_ = currentKeyFrame_;
        completeAt(1);
        p = 1;
        break;
      case kPhaseOnce:
        completeAt(1);
        p = 1;
        break;
      case kPhaseBlendOnce:
        loop_ = kPhaseOnce;
        // Time beyond the blend is carried into the movement: progress 1.1 of a 10-frame blend is
        // 1 frame, so a 20-frame movement starts at 0.05.
        p = durationTween_ > 0 ? (p - 1) * static_cast<float>(totalFrames_) / static_cast<float>(durationTween_) : 1;
        if (p >= 1) {
          completeAt(1);
          p = 1;
        } else {
          currentPrecent_ = p;
          totalFrames_ = durationTween_;
        }
        segmentEnd_ = 0;
        break;
      case kPhaseBlendLoop:
        loop_ = 0;
        totalFrames_ = durationTween_ > 0 ? durationTween_ : 1;
        // The loop starts at its delayed position, 0.75 of the way for a delay of 0.25, and the
        // blend's overshoot is dropped. Clearing the segment fields makes the next search start at
        // the first key frame.
        currentFrame_ = movementBone_->delay != 0 ? fraction(1 - movementBone_->delay) * totalFrames_ : 0;
        p = currentPrecent_ = currentFrame_ / static_cast<float>(totalFrames_);
        segmentEnd_ = 0;
        frameDuration_ = 0;
        frameIndex_ = 0;
        break;
      default:
        loop_ = add_passes(loop_, wrapPasses());
        p = currentPrecent_;
        segmentEnd_ = 0;
        frameDuration_ = 0;
        frameIndex_ = 0;
        break;
    }
  } else if (loop_ <= kPhaseBlendLoop) {
    // Blends slow down towards their end: half the time covers about 0.71 of the way.
    p = std::sin(p * kPi / 2);
  }
  if (loop_ >= kPhaseOnce) p = updateFrameData(p, true);
  if (frameTweenEasing_ != FrameData::kNoTween) {
    tweenNodeTo(p, node_);
  } else if (keyFrameEntered_) {
    node_->copy(from_);
  }
  keyFrameEntered_ = false;
  if (FrameData* frame = pendingFrame_) {
    // Cleared before the calls, so one key frame's display change is made once.
    pendingFrame_ = nullptr;
    bone_->changeDisplayByIndex(frame->displayIndex, frame->z);
    Armature* child = bone_->getChildArmature();
    if (child && !frame->movement.empty()) child->getAnimation()->play(frame->movement.c_str());
  }
}

float Tween::updateFrameData(float p, bool activate) {
  const int frames = movementBone_ ? movementBone_->length() : 0;
  if (frames == 0) return p;
  const double played = static_cast<double>(duration_) * p;
  // The current segment covers segmentEnd_ - frameDuration_ up to, but not including, segmentEnd_;
  // while the played time stays inside, from_ and between_ are reused.
  if (played >= segmentEnd_ || played < segmentEnd_ - frameDuration_) {
    FrameData* from = nullptr;
    FrameData* to = nullptr;
    bool wrapped = false;
    bool found = false;
    // One pass through the frames at the most: frames that last nothing
    // (or none at all) never reach the played time.
    for (int step = 0; step <= frames && !found; ++step) {
      from = movementBone_->getFrameData(frameIndex_);
      frameDuration_ = from->duration;
      segmentEnd_ += frameDuration_;
      wrapped = ++frameIndex_ >= frames;
      if (wrapped) frameIndex_ = 0;
      to = movementBone_->getFrameData(frameIndex_);
      found = played < segmentEnd_;
    }
    if (!found) {
      from = to = movementBone_->getFrameData(0);
      frameDuration_ = 0;
      segmentEnd_ = 0;
      frameIndex_ = 0;
      wrapped = false;
    }
    // After the last frame of a single run there is nothing to head for, so the frame is paired
    // with itself instead of the first one.
    const bool atEnd = loop_ == kPhaseOnce && wrapped;
    if (atEnd) to = from;
    frameTweenEasing_ = from->tweenEasing;
    keyFrameEntered_ = true;
    if (activate) {
      // currentKeyFrame_ is the frame the previous segment was heading for; it becomes due now,
      // and the new target takes its place.
      pendingFrame_ = currentKeyFrame_ ? currentKeyFrame_ : from;
      currentKeyFrame_ = atEnd ? from : to;
    }
    setBetween(from, to);
  }
  // With a segment of 5 frames ending at 15, a played time of 12 gives 1 - 3 / 5 = 0.4.
  float r = frameDuration_ > 0 ? static_cast<float>(1 - (segmentEnd_ - played) / frameDuration_) : 0;
  if (frameTweenEasing_ != FrameData::kNoTween) {
    // The movement's easing overrides the key frame's unless it is kNoTween.
    const float e = tweenEasing_ == FrameData::kNoTween ? frameTweenEasing_ : static_cast<float>(tweenEasing_);
    r = getEaseValue(r, e);
  }
  return r;
}

void Tween::setBetween(const FrameData* from, const FrameData* to) {
  from_->copy(from);
  if ((from->displayIndex == -1 && to->displayIndex == -1) || from->tweenEasing == FrameData::kNoTween) {
    clear_difference(between_);
    return;
  }
  // Towards a frame that shows nothing the bone holds its pose.
  between_->subtract(from, to->displayIndex == -1 ? from : to);
}

void Tween::tweenNodeTo(float p, FrameData* node) const {
  // Progress that is not a finite number counts as the end of the segment, keeping NaN out of the
  // pose.
  if (!std::isfinite(p)) p = 1;
  node->x = from_->x + p * between_->x;
  node->y = from_->y + p * between_->y;
  node->scaleX = from_->scaleX + p * between_->scaleX;
  node->scaleY = from_->scaleY + p * between_->scaleY;
  node->skewX = from_->skewX + p * between_->skewX;
  node->skewY = from_->skewY + p * between_->skewY;
  node->alpha = lerp_int(from_->alpha, between_->alpha, p);
  node->red = lerp_int(from_->red, between_->red, p);
  node->green = lerp_int(from_->green, between_->green, p);
  node->blue = lerp_int(from_->blue, between_->blue, p);
}

float Tween::getEaseValue(float p, float e) {
  // Each curve leaves 0 and 1 in place, so segments still join. Above 1 the line bends towards a
  // slow start and end, fully at 2, where 0.25 becomes about 0.15; from 0 to 1 it bends towards a
  // slow end, and below 0 towards a slow start.
  if (e > 1) return p + (0.5f * (1 - std::cos(p * kPi)) - p) * (e - 1);
  if (e > 0) return p + (std::sin(p * kPi / 2) - p) * e;
  if (e < 0) return p + (1 - std::cos(p * kPi / 2) - p) * -e;
  return p;
}

}  // namespace SPArmature
