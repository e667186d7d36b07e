#pragma once
// The channel-SDK bridge under test: a fresh bridge on a shell whose pump
// records every inner message offered to the player document. The test's
// thread is the rendering thread; there is no Java virtual machine, so the
// bridge's Java calls find nothing and call nothing.
#include <string>
#include <vector>

#include "Classes/runtime/PluginChannel.h"
#include "tests/Classes/runtime/shell_fixture.h"

namespace channel_test {

// An inner message as "message wparam lparam" (the window handle must be 0).
inline std::string words(const __INNER_MSG& m) {
  return (m.hwnd == 0 ? "" : "window " + std::to_string(m.hwnd) + " ") + std::to_string(m.message) + " " +
         std::to_string(m.wparam) + " " + std::to_string(m.lparam);
}

class ChannelTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PluginChannel::purge();
    shell = new shell_test::TestShell(true);
    channel = PluginChannel::getInstance();
  }
  void TearDown() override {
    PluginChannel::purge();
    ShellTest::TearDown();
  }
  // The inner messages that one frame's pump offers to the document.
  std::vector<std::string> pump() {
    shell->inner.clear();
    shell->pump_message();
    std::vector<std::string> out;
    for (const __INNER_MSG& m : shell->inner) out.push_back(words(m));
    return out;
  }

  shell_test::TestShell* shell = nullptr;
  PluginChannel* channel = nullptr;
};

}  // namespace channel_test
