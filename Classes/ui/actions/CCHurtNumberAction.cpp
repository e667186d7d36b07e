/*
 * Plays keyframe tracks on one node from a single progress value. An action copies the tracks of a
 * stock style, sums their key lengths and takes the longest track as its duration. The start
 * rewinds each track and notes what its first key begins from; each update turns the progress into
 * seconds and steps the tracks in turn. A track keeps its own current key, so time has to run
 * forward between starts.
 */
#include "Classes/ui/actions/CCHurtNumberAction.h"

#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

// action_sequence

void action_sequence::add(int kind, float duration, float first, float second) {
  if (count >= kMostKeys) return;
  durations[count] = duration < 0 ? 0 : duration;
  kinds[count] = kind;
  firsts[count] = first;
  seconds[count] = second;
  ++count;
}

// Each end is the time at which its key finishes. The scale track of style 0, with keys of 0.1,
// 0.1, 0.1, 0.4 and 0.3, gets ends of 0.1, 0.2, 0.3, 0.7 and 1.0. It must run after the last add.
void action_sequence::init() {
  current = 0;
  spare = 0;
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += durations[i];
    ends[i] = sum;
  }
}

void action_sequence::enter(engine::Node* node) {
  if (current >= count) return;
  const int k = current;
  // The target scale becomes a difference from the scale the node has now, so a key carries on
  // from where the one before left it.
  if (kinds[k] == kScaleTo) {
    startScaleX = node->getScaleX();
    startScaleY = node->getScaleY();
    firstDeltas[k] = firsts[k] - startScaleX;
    secondDeltas[k] = seconds[k] - startScaleY;
  } else if (kinds[k] == kMoveBy) {
    base = last = node->getPosition();
    firstDeltas[k] = firsts[k];
    secondDeltas[k] = seconds[k];
  }
}

// One call plays one key. Time is measured from the end of the key before, so a key entered late
// catches up: at 0.15 in style 0, the second scale key is half done.
void action_sequence::step(engine::Node* node, float time) {
  if (current >= count) return;
  const int k = current;
  const float elapsed = time - (k > 0 ? ends[k - 1] : 0);
  // A key of no length is over as soon as it starts.
  float local = durations[k] > 0 ? elapsed / durations[k] : 1;
  if (local > 1) local = 1;
  if (local < 0) local = 0;
  switch (kinds[k]) {
    case kScaleTo:
      node->setScaleX(startScaleX + local * firstDeltas[k]);
      node->setScaleY(startScaleY + local * secondDeltas[k]);
      break;
    case kMoveBy: {
      // Whatever moved the node since the track last placed it carries over.
      base = base + (node->getPosition() - last);
      last = base + engine::Point(local * firstDeltas[k], local * secondDeltas[k]);
      node->setPosition(last);
      break;
    }
    case kFadeOut:
      if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(node)) {
        rgba->setOpacity(static_cast<unsigned char>((1 - local) * 255));
      }
      break;
    case kShow:
      node->setVisible(true);
      break;
    case kHide:
      node->setVisible(false);
      break;
    default:
      break;
  }
  if (local >= 1) {
    ++current;
    enter(node);
  }
}

// stock_action_sequence

stock_action_sequence* stock_action_sequence::instance() {
  static stock_action_sequence* stock = new stock_action_sequence();
  return stock;
}

// The order of the adds is the order of play. The ends stay 0 here, because init() runs on the
// copies an action takes; tracks 2 and 3 have no keys and do nothing.
stock_action_sequence::stock_action_sequence() {
  struct style_row {
    float wait, move, grow, shrink, settle, hold;
  };
  // Track 0 waits, then moves by nothing; track 1 scales up, down, to its
  // resting size, holds and fades out.
  static const style_row rows[kStyles] = {
      {0.16f, 0.54f, 2.0f, 0.1f, 1.2f, 0.4f},
      {0.26f, 0.44f, 2.2f, 0.1f, 1.3f, 0.5f},
      {0.56f, 0.64f, 2.6f, 0.1f, 1.2f, 0.8f},
  };
  for (int s = 0; s < kStyles; ++s) {
    const style_row& r = rows[s];
    action_sequence& moves = styles_[s][0];
    moves.add(action_sequence::kWait, r.wait);
    moves.add(action_sequence::kMoveBy, r.move, 0, 0);
    action_sequence& scales = styles_[s][1];
    scales.add(action_sequence::kScaleTo, 0.1f, r.grow, r.grow);
    scales.add(action_sequence::kScaleTo, 0.1f, r.shrink, r.shrink);
    scales.add(action_sequence::kScaleTo, 0.1f, r.settle, r.settle);
    scales.add(action_sequence::kWait, r.hold);
    scales.add(action_sequence::kFadeOut, 0.3f);
  }
}

// CCHurtNumberAction

CCHurtNumberAction* CCHurtNumberAction::create(float duration, int style) {
  auto* a = new CCHurtNumberAction();
  // The style comes first: initWithDuration reads the copied tracks to find the longest.
  a->use_stock_action(style);
  a->initWithDuration(duration);
  return engine::autoreleased(a);
}

void CCHurtNumberAction::use_stock_action(int style) {
  if (style < 0 || style >= stock_action_sequence::kStyles) style = 0;
  const action_sequence* stock = stock_action_sequence::instance()->style(style);
  for (int i = 0; i < stock_action_sequence::kTracks; ++i) tracks_[i] = stock[i];
}

bool CCHurtNumberAction::initWithDuration(float duration) {
  requested_ = duration;
  float longest = 0;
  for (action_sequence& track : tracks_) {
    track.init();
    if (track.length() > longest) longest = track.length();
  }
  return ActionInterval::initWithDuration(longest);
}

engine::Action* CCHurtNumberAction::copyWithZone() const {
  auto* a = new CCHurtNumberAction();
  for (int i = 0; i < stock_action_sequence::kTracks; ++i) a->tracks_[i] = tracks_[i];
  // Rewinds the copied tracks too, so a copy taken in mid-run starts from the first key.
  a->initWithDuration(requested_);
  return a;
}

void CCHurtNumberAction::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  for (action_sequence& track : tracks_) {
    track.init();
    if (target) track.enter(target);
  }
}

void CCHurtNumberAction::update(float t) {
  engine::Node* node = getTarget();
  // Nothing is played at progress 0, so the node keeps its look until time has passed.
  if (!node || t <= 0) return;
  const float time = t >= 1 ? getDuration() : t * getDuration();
  for (action_sequence& track : tracks_) track.step(node, time);
}
