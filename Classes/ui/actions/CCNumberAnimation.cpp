/*
 * Interpolates between two doubles and writes the result to a label as text. The start resets the
 * current value, and each update computes it afresh from the progress, so no rounding error builds
 * up. Zero decimals prints a whole number, anything else a decimal cut to length.
 */
#include "Classes/ui/actions/CCNumberAnimation.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

namespace {

// The value cut to a whole number, held to the int range.
int whole(double v) {
  // Written as a negation so that a NaN lands here as well; converting it, or a value out of
  // range, to int is undefined.
  if (!(v > double(INT_MIN))) return INT_MIN;
  if (v >= double(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// "%f" of the value, cut after `decimals` digits behind the point.
void format_cut(char* out, std::size_t size, double v, int decimals) {
  // The digits are cut, not rounded: 1.239 with two decimals prints as 1.23. As %f gives six
  // digits, asking for six or more changes nothing.
  std::snprintf(out, size, "%f", v);
  char* point = std::strchr(out, '.');
  if (point && decimals < static_cast<int>(std::strlen(point + 1))) point[1 + decimals] = '\0';
}

}  // namespace

CCNumberAnimation* CCNumberAnimation::create(float duration, double from, double to, int decimals) {
  auto* a = new CCNumberAnimation();
  a->initWithDuration(duration, from, to, decimals);
  return engine::autoreleased(a);
}

CCNumberAnimation* CCNumberAnimation::create(float duration, int from, int to) {
  return create(duration, double(from), double(to), 0);
}

bool CCNumberAnimation::initWithDuration(float duration, double from, double to, int decimals) {
  ActionInterval::initWithDuration(duration);
  from_ = from;
  to_ = to;
  current_ = from;
  decimals_ = decimals < 0 ? 0 : decimals;
  return true;
}

engine::Action* CCNumberAnimation::copyWithZone() const {
  auto* a = new CCNumberAnimation();
  a->initWithDuration(getDuration(), from_, to_, decimals_);
  return a;
}

engine::Action* CCNumberAnimation::reverse() const { return create(getDuration(), to_, from_, decimals_); }

void CCNumberAnimation::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = from_;
}

void CCNumberAnimation::update(float t) {
  auto* label = dynamic_cast<engine::LabelProtocol*>(getTarget());
  if (!label) return;
  current_ = t >= 1 ? to_ : from_ + double(t) * (to_ - from_);
  // The largest double needs 309 digits, a sign, a point and six decimals, which fits.
  char text[400];
  if (decimals_ == 0) {
    std::snprintf(text, sizeof text, "%d", whole(current_));
  } else {
    format_cut(text, sizeof text, current_, decimals_);
  }
  label->setString(text);
}
