/*
 * Checks how a processor sets up its log, enters its thread in a table and manages queue memory.
 * InitInstance takes the log path, level and flags from the shared settings, registers the object
 * for the calling thread and opens the log; the LOG_ macros then find that log through the
 * thread's entry until ExitInstance removes it. Settings and table outlast a single test, so the
 * tests that use them clear them before they end.
 */
#include "message_queue/processor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "message_queue/thread_log.h"
#include "message_queue/thread_table.h"
#include "tests/message_queue/time_zone_fixture.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(ProcessorInitLog, NamesOutputsAndLevels) {
  // Each level has a bit, FATAL the highest, and a name switches on its own bit and those of the
  // graver levels: WARN gives 0x100 + 0x80 + 0x40 = 0x1C0. Names match exactly, so "warn" or
  // trailing blanks leave the mask at 0 though init_log still returns 0. Flags of 2 and 3 count as
  // on, like 1. A name without a slash gets the directory ".".
  struct Case {
    const char* name;
    int file_flag;
    int screen_flag;
    const char* level;
    const char* directory;
    const char* file;
    bool to_file;
    bool to_screen;
    uint32_t mask;
  } const cases[] = {
      {"log/mainthread", 0, 1, "WARN", "log", "mainthread", false, true, 0x1C0},
      {"main", 1, 0, "HEX", ".", "main", true, false, 0x1FE},
      {"/data/app/log/net", 1, 1, "TRACE", "/data/app/log", "net", true, true, 0x1FC},
      {"a/b/c", 2, 3, "DEBUG", "a/b", "c", true, true, 0x1F8},
      {"x", 1, 0, "INFO", ".", "x", true, false, 0x1F0},
      {"x", 1, 0, "NOTICE", ".", "x", true, false, 0x1E0},
      {"x", 1, 0, "ERROR", ".", "x", true, false, 0x180},
      {"x", 1, 0, "FATAL", ".", "x", true, false, 0x100},
      {"x", 1, 0, "warn", ".", "x", true, false, 0},
      {"x", 1, 0, "HEX  ", ".", "x", true, false, 0},
  };
  for (const Case& c : cases) {
    CProcessorBase processor;
    processor.log().enable_log_level(LOG_LEVEL_TRACE, true);  // init_log sets the levels, it does not add to them
    ASSERT_EQ(processor.init_log(c.name, c.file_flag, c.screen_flag, c.level), 0) << c.name;
    const log_imp_t& log = processor.log();
    EXPECT_STREQ(log.directory(), c.directory) << c.name;
    EXPECT_STREQ(log.file_name(), c.file) << c.name;
    EXPECT_EQ(log.print_file(), c.to_file) << c.name;
    EXPECT_EQ(log.print_screen(), c.to_screen) << c.name;
    EXPECT_EQ(log.level_mask(), c.mask) << c.name << " " << c.level;
  }
}

TEST(ProcessorInitLog, AnEmptyNameIsRefused) {
  CProcessorBase processor;
  testing_support::StdoutCapture out;
  EXPECT_EQ(processor.init_log("", 1, 1, "HEX"), -1);
  EXPECT_EQ(processor.init_log(nullptr, 1, 1, "HEX"), -1);
  EXPECT_EQ(out.text(), "init_log: path is emptyinit_log: path is empty");
  EXPECT_STREQ(processor.log().file_name(), "unname");
  EXPECT_EQ(processor.log().level_mask(), 0u);
}

TEST(ProcessorSettings, ZeroedOnFirstUseAndReleasedByShutDown) {
  // The settings are shared by the whole program, so the test first drops whatever an earlier one
  // left.
  CProcessorSettings::shutDown();
  CProcessorSettings* settings = CProcessorSettings::shareSettings();
  EXPECT_EQ(settings, CProcessorSettings::shareSettings());
  EXPECT_STREQ(settings->log_path, "");
  EXPECT_STREQ(settings->level_name, "");
  EXPECT_EQ(settings->flags, 0u);
  // A path that is too long is cut to 255 characters, not refused.
  settings->set(std::string(400, 'p').c_str(), "HEX", 1);
  EXPECT_EQ(std::string(settings->log_path).size(), 255u);
  CProcessorSettings::shutDown();  // LeakSanitizer checks that nothing stays behind
  CProcessorSettings::shutDown();
  EXPECT_STREQ(CProcessorSettings::shareSettings()->log_path, "");
  CProcessorSettings::shutDown();
}

class ProcessorLog : public testing_support::PinnedTimeZone {};

// The calling thread's processor is found through the thread table; the log
// name comes from the shared settings and the processor's id.
TEST_F(ProcessorLog, InitInstanceRegistersAndOpensTheSharedLog) {
  stand_clock_at(testing_support::kMarch1st2015At8);
  testing_support::TempDir tmp;
  CProcessorSettings::shareSettings()->set((tmp.path() + "/log/").c_str(), "INFO", CProcessorSettings::kLogToFile);
  EXPECT_EQ(LOG_ERROR("before %d", 1), -1) << "an unregistered thread has no log";
  int info_line = 0;
  {
    CProcessorBase processor(3);
    ASSERT_EQ(processor.InitInstance(), 0);
    EXPECT_EQ(get_thread(), &processor);
    EXPECT_EQ(LOG_DEBUG("below the level"), -1);
    // The expected log text names the line of the LOG_INFO call, so that call has to stay on the
    // line right below this one; anything put between them breaks the comparison.
    info_line = __LINE__ + 1;
    EXPECT_EQ(LOG_INFO("hello %s", "there"), 0);
    const char bytes[] = {1, 2};
    EXPECT_EQ(LOG_BUFFER(bytes, 2), -1) << "HEX is below INFO";
    EXPECT_EQ(processor.ExitInstance(), 0);
    EXPECT_EQ(get_thread(), nullptr);
    EXPECT_EQ(LOG_ERROR("after"), -1);
  }
  CProcessorSettings::shutDown();
  // The name joins the id, 3 written as two digits, and the date of the pinned clock. Comparing
  // the whole file also shows that the calls below the level wrote nothing.
  std::ifstream in(tmp.file("log/_03-2015-03-01.log"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[20150301 08:00:00.000000][INFO ][processor_test.cpp:" + std::to_string(info_line) + "] hello there\n");
}

TEST(ProcessorThreadTable, ADestroyedObjectLeavesTheTable) {
  // If the destructor did not remove the entry, get_thread would go on handing out a pointer to
  // freed memory.
  auto* processor = new CProcessorBase();
  ASSERT_GE(add_thread(processor), 0);
  EXPECT_EQ(get_thread(), processor);
  delete processor;  // without ExitInstance
  EXPECT_EQ(get_thread(), nullptr);
}

TEST(InstallMessageQueue, OwnsOnlyTheMemoryItAllocates) {
  // Static, so that the block outlives the thread object, and aligned to 8 because a ring refuses
  // a misaligned block.
  alignas(8) static char caller[65536];
  {
    CThreadBase thread;
    // Length 0 asks for the type's default, 1 MiB for type 1 and 4 MiB for type 5.
    EXPECT_EQ(thread.InstallMessageQueue(1, 0, nullptr), 0);
    EXPECT_EQ(thread.queues().GetQueueAddress(1)->get_long(0), 1048576);
    EXPECT_EQ(thread.InstallMessageQueue(1, 1024, nullptr), 0);  // the 1 MiB block is freed now
    EXPECT_EQ(thread.queues().GetQueueAddress(1)->get_long(0), 1024);
    EXPECT_EQ(thread.InstallMessageQueue(5, 0, nullptr), 0);
    EXPECT_EQ(thread.queues().GetQueueAddress(5)->get_long(0), 4194304);
    EXPECT_EQ(thread.InstallMessageQueue(4, 65536, caller), 0);
    // Records begin behind the 128-byte header at the start of the caller's block.
    EXPECT_EQ(thread.queues().GetQueueAddress(4)->get_codebuffer(), caller + 128);
    EXPECT_EQ(thread.PostMessageN(4, "in", 2), 0);
    EXPECT_EQ(thread.PostInnerMessageN("inner", 5), 0);
    EXPECT_EQ(thread.PostServerMessageN("server", 6), 0);
    EXPECT_EQ(thread.PostClientMessageN("client", 6), QUEUE_NO_QUEUE) << "type 3 has no ring";
    EXPECT_EQ(thread.InstallMessageQueue(6, 1024, nullptr), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(thread.InstallMessageQueue(2, 16, nullptr), QUEUE_BAD_ARGUMENT);
    // The second argument is the flag to clear. Type 4 then answers as if it had no ring, although
    // its block is still installed.
    EXPECT_EQ(thread.SetMessageQueueFlag(0, CMessageQueue::kAllowInput), 0);
    EXPECT_EQ(thread.PostMessageN(4, "in", 2), QUEUE_NO_QUEUE);
    EXPECT_EQ(thread.join(), 0) << "no thread was started";
  }
  // The caller's block survived the object: AddressSanitizer would stop a
  // write into freed memory, and LeakSanitizer reports blocks not freed.
  caller[200] = 1;
  CMessageQueue reader;
  ASSERT_EQ(reader.Install(4, caller, sizeof(caller)), 0);
}

TEST(CThreadBase, DefaultHooks) {
  // The base hooks have to accept null pointers and zero lengths; OnIdle and IsIdleMessage return
  // 1, the others 0.
  CThreadBase thread;
  EXPECT_EQ(thread.Run(), 0);
  EXPECT_EQ(thread.PreTranslateMessage(nullptr), 0);
  EXPECT_EQ(thread.PumpMessageN(), 0);
  EXPECT_EQ(thread.OnIdle(0), 1);
  EXPECT_EQ(thread.IsIdleMessage(nullptr), 1);
  EXPECT_EQ(thread.DispatchMessageN(0, 0, nullptr, 0), 0);
  EXPECT_EQ(thread.TranslateMessageN(nullptr), 0);
  EXPECT_EQ(thread.thread_id(), pthread_t(0));
}

}  // namespace
