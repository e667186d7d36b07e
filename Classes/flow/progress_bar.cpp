/*
 * Builds the loading bar from two sprite frames of the shared frame cache and nests the fill
 * inside the frame, so placing the frame places both.
 */
#include "Classes/flow/progress_bar.h"

#include "message_queue/thread_log.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"

progress_bar create_progress_bar() {
  engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("loading_progress_bg.png");
  engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("loading_progress_fg.png");
  if (!frame || !picture) {
    LOG_ERROR("progress bar frames missing; the bar is not shown");
    return {};
  }
  engine::ProgressTimer* fill = engine::ProgressTimer::create(picture);
  fill->setType(engine::ProgressTimer::Type::kBar);
  fill->setMidpoint(engine::Point(0, 0));
  // Changing in x only keeps the fill's full height: at 25 percent the left quarter shows.
  fill->setBarChangeRate(engine::Point(1, 0));
  fill->setPercentage(0);
  const engine::Size size = frame->getContentSize();
  fill->setPosition(size.width / 2, size.height / 2);
  frame->addChild(fill);
  return {frame, fill};
}
