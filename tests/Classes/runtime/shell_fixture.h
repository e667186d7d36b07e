#pragma once
// The application shell under test: a shell whose hand-offs to the player
// document are written to a journal, workers that keep still (they start as
// threads, then only wait to be released, so a test reads and writes their
// rings itself), and a fresh engine around each test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/runtime/AppShell.h"
#include "Classes/runtime/download_manager.h"
#include "Classes/runtime/net_manager.h"
#include "engine_ext/client_settings.h"
#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/node.h"
#include "tests/support/test_paths.h"

namespace shell_test {

// A worker that starts and registers like W, then waits to be released
// instead of reading its input.
template <class W>
class quiet : public W {
 public:
  template <class... A>
  explicit quiet(std::shared_ptr<std::atomic<bool>> release, A&&... args)
      : W(std::forward<A>(args)...), release_(std::move(release)) {}
  int Run() override {
    while (!release_->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
  }

 private:
  std::shared_ptr<std::atomic<bool>> release_;
};

class TestShell : public AppShell {
 public:
  explicit TestShell(bool quiet_workers) : quiet_(quiet_workers) {}
  // The quiet workers end before the shell posts them the quit message.
  ~TestShell() override { release_quiet_workers(); }
  void release_quiet_workers() { release_->store(true); }
  // Workers started from now on keep still again (the released ones have ended).
  void hold_quiet_workers() { release_->store(false); }

  // The launch sequence runs only when asked for.
  bool applicationDidFinishLaunching() override { return launch ? AppShell::applicationDidFinishLaunching() : true; }

  bool launch = false;
  std::function<void()> on_create_net;  // runs when the shell makes its network thread

  std::vector<std::string> journal;
  std::vector<std::string> received;  // the packages handed over, as bytes
  std::vector<std::string> downloaded;
  std::vector<__INNER_MSG> inner;  // every inner message offered to the document
  int take_inner_message = 0;  // a message number the document takes
  bool fail_net_start = false;
  net_manager* net = nullptr;  // the last one made (valid while it runs)
  download_manager* download = nullptr;

 protected:
  net_manager* create_net_manager(const worker_watch& watch) override {
    if (on_create_net) on_create_net();
    if (fail_net_start) return nullptr;
    net = quiet_ ? new watched<quiet<net_manager>>(watch, release_) : AppShell::create_net_manager(watch);
    return net;
  }
  download_manager* create_download_manager(const worker_watch& watch, const std::string& root) override {
    download = quiet_ ? new watched<quiet<download_manager>>(watch, release_, root)
                      : AppShell::create_download_manager(watch, root);
    return download;
  }
  void document_update(float dt) override {
    journal.push_back("update " + std::to_string(dt));
  }
  void document_receive(tagPackage& p) override {
    journal.push_back("receive");
    received.emplace_back(p.data, p.length);
  }
  void document_download(tagPackage& p) override {
    journal.push_back("download");
    downloaded.emplace_back(p.data, p.length);
  }
  int document_inner_message(const __INNER_MSG& msg) override {
    inner.push_back(msg);
    if (take_inner_message && msg.message == unsigned(take_inner_message)) {
      journal.push_back("taken " + std::to_string(msg.message));
      return 0;
    }
    return -1;
  }

 private:
  bool quiet_;
  std::shared_ptr<std::atomic<bool>> release_ = std::make_shared<std::atomic<bool>>(false);
};

// A window that writes each message into a journal.
class JournalWindow : public engine::Node {
 public:
  explicit JournalWindow(std::vector<std::string>* journal) : journal_(journal) {}
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    journal_->push_back("window " + std::to_string(message) + " " + std::to_string(wparam) + " " +
                        std::to_string(lparam));
    return 1;
  }

 private:
  std::vector<std::string>* journal_;
};

// The sample data as the package, a fresh writable directory, the real clock.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ext_shutdown();
    engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample");
    engine::FileUtils::instance()->setWritablePath(writable_.path());
    CProcessorSettings::shareSettings()->set((writable_.path() + "/log/").c_str(), "HEX", 0);
    engine::AudioEngine::end();
  }
  void TearDown() override {
    delete ApplicationExt::shared();
    engine::Director::instance()->purge();
    engine::AudioEngine::end();
    engine::FileUtils::instance()->reset();
    client_settings::instance().clear();
    ext_shutdown();
  }
  // A PHDR package of the id with the body.
  static std::string package(unsigned id, const std::string& body) {
    PHDR h;
    h.length = unsigned(PHDR::kSize + body.size());
    h.id = id;
    char head[PHDR::kSize];
    unsigned n = sizeof head;
    h.encode(head, n);
    return std::string(head, sizeof head) + body;
  }
  // Runs frames (pump, timers) until done() or the time is up.
  template <class F>
  bool frames_until(AppShell* shell, F done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      shell->pump_message();
      CCTimerManagerUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  testing_support::TempDir writable_;
};

}  // namespace shell_test
