#include "message_queue/thread_base.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <string>

#include "message_queue/processor.h"
#include "message_queue/thread_table.h"
#include "tests/support/stdout_capture.h"

namespace {

// Records which hooks ran, in order, and what the thread saw of the table.
class Recorder : public CThreadBase {
 public:
  explicit Recorder(int init_result) : init_result_(init_result) {}
  int InitInstance() override {
    CThreadBase::InitInstance();
    trace += "init ";
    return init_result_;
  }
  int Run() override {
    trace += get_thread() == this ? "run(registered) " : "run(unregistered) ";
    return 0;
  }
  int ExitInstance() override {
    CThreadBase::ExitInstance();
    trace += get_thread() == nullptr ? "exit(removed)" : "exit(still there)";
    return 0;
  }
  std::string trace;

 private:
  int init_result_;
};

TEST(AfxBeginThread, RunsTheHooksInOrder) {
  struct Case {
    int init_result;
    const char* trace;
  } const cases[] = {{0, "init run(registered) exit(removed)"}, {1, "init exit(removed)"}, {-1, "init exit(removed)"}};
  for (const Case& c : cases) {
    Recorder thread(c.init_result);
    ASSERT_EQ(AfxBeginThread(&thread), 0);
    EXPECT_NE(thread.thread_id(), pthread_t(0)) << "recorded before the starter returns";
    EXPECT_EQ(thread.join(), 0);
    EXPECT_EQ(thread.join(), 0) << "a second join does nothing";
    EXPECT_EQ(thread.trace, c.trace);
  }
}

// A worker that deletes itself when its loop ends, as the network and
// download threads do: nobody can join it, so it must not stay joinable
// (ThreadSanitizer reports a thread leak otherwise).
class SelfDeleting : public CThreadBase {
 public:
  explicit SelfDeleting(std::promise<void>* gone) : gone_(gone) {}
  ~SelfDeleting() override { gone_->set_value(); }
  int ExitInstance() override {
    CThreadBase::ExitInstance();
    delete this;
    return 0;
  }

 private:
  std::promise<void>* gone_;
};

TEST(AfxBeginThread, AWorkerThatDeletesItselfIsDetached) {
  for (int i = 0; i < 20; ++i) {
    std::promise<void> gone;
    std::future<void> done = gone.get_future();
    ASSERT_EQ(AfxBeginThread(new SelfDeleting(&gone)), 0);
    done.wait();
  }
}

// An object whose thread has ended but was never joined reaps the thread when
// it goes (ThreadSanitizer reports a thread leak otherwise).
TEST(AfxBeginThread, AnUnjoinedThreadIsJoinedWhenItsObjectGoes) {
  struct Quick : CThreadBase {
    int ExitInstance() override {
      CThreadBase::ExitInstance();
      ended.store(true);  // the object's last use on its thread
      return 0;
    }
    std::atomic<bool> ended{false};
  };
  for (int i = 0; i < 20; ++i) {
    Quick thread;
    ASSERT_EQ(AfxBeginThread(&thread), 0);
    while (!thread.ended.load()) sched_yield();
  }
}

TEST(AfxBeginThread, FailuresAreReportedAndLogged) {
  CProcessorBase caller;
  caller.init_log("caller", 0, 1, "ERROR");
  ASSERT_GE(add_thread(&caller), 0);
  testing_support::StdoutCapture out;
  EXPECT_EQ(AfxBeginThread(nullptr), EINVAL);

  Recorder once(0);
  ASSERT_EQ(AfxBeginThread(&once), 0);
  EXPECT_EQ(AfxBeginThread(&once), EBUSY) << "an object runs one thread";
  once.join();
  EXPECT_EQ(AfxBeginThread(&once), EBUSY) << "also after it ended";
  std::string text = out.text();
  remove_thread(&caller);
  EXPECT_NE(text.find("[ERROR][thread_base.cpp:"), std::string::npos) << text;
  EXPECT_NE(text.find("AfxBeginThread: no thread started for (nil), error 22"), std::string::npos) << text;
  EXPECT_NE(text.find("error 16"), std::string::npos) << text;
}

TEST(AfxBeginThread, AThreadCannotJoinItself) {
  struct SelfJoin : CThreadBase {
    int Run() override {
      result = join();
      return 0;
    }
    int result = -1;
  } thread;
  ASSERT_EQ(AfxBeginThread(&thread), 0);
  thread.join();
  EXPECT_EQ(thread.result, EDEADLK);
}

}  // namespace
