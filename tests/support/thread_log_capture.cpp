/*
 * Logs through the thread's registered processor, or registers its own until destruction; out_,
 * the last member, is already capturing when init_log runs and outlasts the destructor body.
 */
#include "tests/support/thread_log_capture.h"

#include "message_queue/thread_table.h"

namespace testing_support {

ThreadLog::ThreadLog() : borrowed_(dynamic_cast<CProcessorBase*>(get_thread())) {
  CProcessorBase* p = borrowed_ ? borrowed_ : &processor_;
  p->init_log(dir_.file("test").c_str(), 0, 1, "INFO");
  if (!borrowed_) add_thread(&processor_);
}

ThreadLog::~ThreadLog() {
  if (borrowed_) {
    borrowed_->init_log(dir_.file("test").c_str(), 0, 0, "WARN");
  } else {
    remove_thread(&processor_);
  }
}

}  // namespace testing_support
