#pragma once
// The damage-number animation: up to four keyframe tracks played side by side
// on one node, each a list of up to eight keys (wait, scale to, move by, fade
// out, show, hide). The three stock styles are kept once for the process.
#include "engine_ext/object_pool.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/geometry.h"

namespace engine {
class Node;
}

struct action_sequence {
  static constexpr int kMostKeys = 8;
  enum Kind { kWait = 0, kScaleTo = 1, kMoveBy = 2, kFadeOut = 4, kShow = 5, kHide = 6 };

  // Appends a key; keys past the eighth are dropped.
  void add(int kind, float duration, float first = 0, float second = 0);
  // Current key 0 and the running sums of the key lengths.
  void init();
  // The track's length: the sum of its key lengths.
  float length() const { return count > 0 ? ends[count - 1] : 0; }
  // Notes what the current key starts from on `node`.
  void enter(engine::Node* node);
  // The track at `time` seconds into the action.
  void step(engine::Node* node, float time);

  float durations[kMostKeys] = {};
  int kinds[kMostKeys] = {};
  float firsts[kMostKeys] = {};
  float seconds[kMostKeys] = {};
  float firstDeltas[kMostKeys] = {};
  float secondDeltas[kMostKeys] = {};
  float ends[kMostKeys] = {};
  int spare = 0;
  int current = 0;
  int count = 0;
  engine::Point base;
  engine::Point last;
  float startScaleX = 1, startScaleY = 1;
};

class stock_action_sequence {
 public:
  static constexpr int kStyles = 3;
  static constexpr int kTracks = 4;
  static stock_action_sequence* instance();
  const action_sequence* style(int index) const { return styles_[index]; }

 private:
  stock_action_sequence();
  action_sequence styles_[kStyles][kTracks];
};

class CCHurtNumberAction : public engine::ActionInterval {
  CC_POOLED_CLASS(CCHurtNumberAction)

 public:
  // Autoreleased, with a stock style (0-2; any other value plays 0). The
  // action lasts as long as its longest track, whatever `duration` says.
  static CCHurtNumberAction* create(float duration, int style);
  void use_stock_action(int style);
  bool initWithDuration(float duration);
  engine::Action* copyWithZone() const override;
  engine::Action* reverse() const override { return nullptr; }
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  float getRequestedDuration() const { return requested_; }

 private:
  action_sequence tracks_[stock_action_sequence::kTracks];
  float requested_ = 0;
};
