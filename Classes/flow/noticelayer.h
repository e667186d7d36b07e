#pragma once
// A developer notice ticker: the server's notices (0x2064) whose level reaches
// the minimum are queued, and shown one at a time as a label that rises over a
// light strip and fades out during the display time. The level of a notice is
// its marquee repetition count: the server repeats the notices it holds more
// important, so a minimum of 1 keeps only those it also scrolls as a marquee.
#include <deque>
#include <string>

#include "platform/engine/layer.h"

namespace engine {
class LabelTTF;
}
struct CNoticeNotify;

class noticelayer : public engine::Layer {
 public:
  static constexpr long kTimerNext = 1;
  static constexpr float kDisplaySeconds = 2;
  // Share of the display time the label stays opaque before it fades.
  static constexpr float kOpaqueShare = 0.7f;

  // Null while the developer lock is closed.
  static noticelayer* create();
  bool init() override;
  void onEnter() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "noticelayer"; }

  void set_min_level(int level) { min_level_ = level; }
  // The texts waiting, the one shown first.
  const std::deque<std::string>& queue() const { return queue_; }

 private:
  void on_notice(const CNoticeNotify& notice);
  void show_first();
  void onTimer(long id);

  std::deque<std::string> queue_;
  engine::LabelTTF* label_ = nullptr;
  float display_time_ = kDisplaySeconds;
  int min_level_ = 0;
};
