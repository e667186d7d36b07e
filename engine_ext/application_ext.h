#pragma once
// The system's additions to the engine's application object: the rendering
// thread's inner message queue and the pump hooks that the frame callback runs.
#include <deque>

#include "engine_ext/inner_message.h"
#include "platform/engine/application.h"

class ApplicationExt : public engine::Application {
 public:
  ApplicationExt();
  ~ApplicationExt() override;

  // The one application object, or null before the first surface creation.
  static ApplicationExt* shared();

  // Copies the record into the inner queue: 0 stored, 2 queue full (dropped).
  int PostInnerQueueMessage(const __INNER_MSG* msg);

  // Dispatches one inner message; 0 when the queue was empty, else 1.
  virtual int pump_message();
  virtual int pre_quit();
  // Delivers a record through the window procedure.
  virtual int dispatch_inner_message(__INNER_MSG* msg);

 private:
  static constexpr std::size_t kInnerCapacity = 44;
  std::deque<__INNER_MSG> inner_;
};
