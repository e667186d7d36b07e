// The message-window bindings as scripts meet them in the Lua host's state:
// messages reach C++ windows, script timers fire through the timer update,
// and signed and unsigned numbers arrive as the functions take them.
#include "platform/engine/message_window_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_ext/CCHtmlTTF.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/application_ext.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/lua_engine.h"
#include "platform/engine/node.h"
#include "tests/support/lua_run.h"

extern "C" {
#include <lua.h>
}
#include "tolua++.h"

namespace {

using testing_support::lua_number;
using testing_support::lua_run;

// One record serves both routes into C++: a message that reached a window, or a native timer
// callback, which stores message 0, the timer id as wparam and the interval as lparam.
struct Seen {
  int handle;
  unsigned message;
  long wparam;
  long lparam;
};

// Global because the native timer callback is a plain function with no fixture to write to. SetUp
// clears it.
std::vector<Seen> g_seen;

// Records each message and answers 77, a value that can't be confused with the 0 a send returns
// when no window has the handle.
class AnsweringNode : public engine::Node {
 public:
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    g_seen.push_back({GetHandle(), message, wparam, lparam});
    return 77;
  }
};

// The application overrides do nothing; the tests need an object only to call pump_message on.
class PumpApp : public ApplicationExt {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

long long g_now_ms = 0;
// Splits the milliseconds into seconds and microseconds: 1700000000250 becomes 1700000000 s and
// 250000 us. Time moves only when a test changes g_now_ms, so timers fall due at exact moments.
timeval test_clock() {
  timeval tv;
  tv.tv_sec = time_t(g_now_ms / 1000);
  tv.tv_usec = suseconds_t(g_now_ms % 1000 * 1000);
  return tv;
}

void recording_callback(int handle, long id, unsigned long interval_ms, long) {
  g_seen.push_back({handle, 0, id, long(interval_ms)});
}

class MessageWindowBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_now_ms = 1700000000000LL;
    CCTimerManager::set_clock_source(&test_clock);
    ext_shutdown();  // fresh registry and timers
    L = engine::LuaEngine::defaultEngine()->getLuaState();
    // Created after the reset above, so that its handle belongs to the fresh registry.
    window = new AnsweringNode();
    // This pushes the bare pointer without giving Lua ownership; the fixture keeps its reference
    // and releases it in TearDown.
    tolua_pushusertype(L, window, "CCWnd");
    lua_setglobal(L, "wnd");
    lua_pushnumber(L, window->GetHandle());
    lua_setglobal(L, "handle");
    // The callbacks scripts pass along: none (post 275) and a native one.
    tolua_pushusertype(L, &no_callback, "CCTIMERPROC");
    lua_setglobal(L, "no_callback");
    tolua_pushusertype(L, &native_callback, "CCTIMERPROC");
    lua_setglobal(L, "native_callback");
  }
  void TearDown() override {
    // The Lua state goes first, while the window and callbacks its globals point to are still
    // alive. The real clock returns last, once the timers are gone.
    engine::LuaEngine::destroyDefaultEngine();
    window->release();
    ext_shutdown();
    CCTimerManager::set_clock_source(nullptr);
  }

  PumpApp app;
  lua_State* L = nullptr;
  AnsweringNode* window = nullptr;
  // Scripts receive the addresses of these two members, not copies, so they have to outlive the
  // Lua state.
  CCTIMERPROC no_callback = nullptr;
  CCTIMERPROC native_callback = &recording_callback;
};

TEST_F(MessageWindowBindingsTest, SendingReachesTheWindowAndReturnsItsResult) {
  EXPECT_EQ(77, lua_number(L, "wnd:SendMessage(1030, -5, -7)"));
  // The two words are the ends of the signed 32-bit range, where a wrong conversion would wrap or
  // clip.
  EXPECT_EQ(77, lua_number(L, "CCSendMessage(handle, 1284, 2^31 - 1, -2^31)"));
  EXPECT_EQ(0, lua_number(L, "CCSendMessage(-handle, 1284, 1, 1)"));  // nobody has a negative handle
  EXPECT_EQ(77, lua_number(L, "wnd:OnWndMsg(-1, 0, 0)"));            // message numbers are unsigned
  // Four calls but three records, since the one to the negative handle reached no window.
  ASSERT_EQ(3u, g_seen.size());
  EXPECT_EQ(1030u, g_seen[0].message);
  EXPECT_EQ(-5, g_seen[0].wparam);
  EXPECT_EQ(-7, g_seen[0].lparam);
  EXPECT_EQ(2147483647, g_seen[1].wparam);
  EXPECT_EQ(-2147483648L, g_seen[1].lparam);
  // The -1 passed as message number arrives as 2^32 - 1.
  EXPECT_EQ(4294967295u, g_seen[2].message);
  for (const Seen& s : g_seen) EXPECT_EQ(window->GetHandle(), s.handle);

  // Only the low 32 bits of a style are kept, so 2^32 + 3 becomes 3.
  ASSERT_EQ("", lua_run(L, "wnd:SetStyle(2^32 + 3)"));
  EXPECT_EQ(3u, window->GetStyle());
  EXPECT_EQ(3, lua_number(L, "wnd:GetStyle()"));
}

TEST_F(MessageWindowBindingsTest, ScriptTimersPostOrCallThroughTheTimerUpdate) {
  // The first timer has a null callback and so posts message 275 to its window. The second names
  // no window of ours and calls the native function directly.
  ASSERT_EQ("", lua_run(L, "wnd:SetTimer(7, 100, no_callback)\n"
                           "CCSetTimer(-9, -2, 250, native_callback)\n"));
  // At 100 ms the first timer is due and the one of 250 ms is not.
  g_now_ms += 100;
  ASSERT_EQ("", lua_run(L, "CCTimerManagerUpdate()"));
  EXPECT_TRUE(g_seen.empty());  // the 275 is posted for the next pump
  EXPECT_EQ(1, app.pump_message());
  ASSERT_EQ(1u, g_seen.size());
  EXPECT_EQ(275u, g_seen[0].message);
  EXPECT_EQ(7, g_seen[0].wparam);
  EXPECT_EQ(100, g_seen[0].lparam);

  // Now 250 ms have passed since both timers were set, so the native callback runs inside the
  // update. Nothing is pumped here, so a message posted by the other timer could not show up among
  // the records.
  g_now_ms += 150;
  ASSERT_EQ("", lua_run(L, "CCTimerManagerUpdate()"));
  ASSERT_EQ(2u, g_seen.size());
  EXPECT_EQ(-9, g_seen[1].handle);                  // a bare negative handle, intact
  EXPECT_EQ(long(4294967294u), g_seen[1].wparam);   // timer ids are unsigned
  EXPECT_EQ(250, g_seen[1].lparam);

  // Killing must convert the id just as setting did: -2 has to find the timer stored under
  // 4294967294.
  ASSERT_EQ("", lua_run(L, "wnd:KillTimer(7); CCKillTimer(-9, -2)"));
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(window->GetHandle(), 7));
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(-9, long(4294967294u)));
}

TEST_F(MessageWindowBindingsTest, PostingAndBroadcastingCarrySignedWords) {
  // The window is put on the broadcast list by CCAddToMessageWnd before the notify call, which
  // addresses no handle of its own.
  ASSERT_EQ("", lua_run(L, "assert(wnd:PostMessage(1300, -1, -2) == 0)\n"
                           "assert(CCPostMessage(handle, 1301, -3, -4) == 0)\n"
                           "CCAddToMessageWnd(handle)\n"
                           "assert(CCNotifyAllMessageWnd(1302, -5, -6) == 0)\n"
                           "CCWndProc(handle, 1303, -7, -8)\n"));
  // Each pump delivers one posted message, so two posts take two calls.
  EXPECT_EQ(1, app.pump_message());
  EXPECT_EQ(1, app.pump_message());
  ASSERT_EQ(4u, g_seen.size());
  const unsigned messages[] = {1302, 1303, 1300, 1301};  // sent at once, then the posted ones
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(messages[i], g_seen[i].message);
    // The scripts number their words in step with the messages: 1300 carries -1 and -2, and 1302
    // carries -1 - 2 * 2 = -5 and -2 - 2 * 2 = -6.
    EXPECT_EQ(-1 - 2 * long(messages[i] - 1300), g_seen[i].wparam);
    EXPECT_EQ(-2 - 2 * long(messages[i] - 1300), g_seen[i].lparam);
  }
}

TEST_F(MessageWindowBindingsTest, ClockIsAReadOnlyRecordOfServerTime) {
  ASSERT_EQ("", lua_run(L, "CCTimerManagerUpdate()"));
  // The test clock stands at 1700000000 s, so moving to 1800000000 returns the difference,
  // 100000000. The cached time shows the new value without another update.
  EXPECT_EQ(-1700000000 + 1800000000, lua_number(L, "adjust_time(1800000000)"));
  EXPECT_EQ(1800000000, lua_number(L, "get_cache_time().tv_sec"));
  EXPECT_EQ(0, lua_number(L, "get_cache_time().tv_usec"));
  // Writing to the returned record raises no error, but the next call still gives the old second.
  ASSERT_EQ("", lua_run(L, "local t = get_cache_time(); t.tv_sec = 5; assert(get_cache_time().tv_sec == 1800000000)"));
  EXPECT_EQ("test:1: error in function 'adjust_time'.\n     argument #1 is 'string'; 'number' expected.\n",
            lua_run(L, "adjust_time('soon')"));
}

TEST_F(MessageWindowBindingsTest, ScriptsBuildAndEditARichTextLabel) {
  ASSERT_EQ("", lua_run(L, "label = CCHtmlTTF:create('<p>one</p>', engine.Size(200, 0))\n"
                           "assert(label:getString() == '<p>one</p>')\n"
                           "label:appendString('<p>two</p>')\n"
                           "assert(label:getString() == '<p>one</p><p>two</p>')\n"
                           "label:setString('three')\n"
                           "assert(label:getString() == 'three')\n"
                           "label:clear()\n"));
  lua_getglobal(L, "label");
  // The cast from void* checks nothing, so the type has to match what create returned. The pointer
  // is used only before the pool is drained below.
  auto* label = static_cast<CCHtmlTTF*>(tolua_tousertype(L, -1, nullptr));
  lua_pop(L, 1);
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(200, label->getDimensions().width);
  EXPECT_TRUE(label->getElements().empty()) << "clear forgets the laid-out runs";
  // With a colon call the class is argument 1 and the text argument 2, which makes the size
  // argument 3.
  EXPECT_EQ("test:1: error in function 'create'.\n     argument #3 is 'number'; 'engine::Size' expected.\n",
            lua_run(L, "CCHtmlTTF:create('x', 5)"));
  engine::AutoreleasePool::instance().drain();  // as the frame's end does
}

}  // namespace
