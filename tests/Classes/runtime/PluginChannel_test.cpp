// The bridge's results on the rendering thread: numbered from 1000, posted as
// {0, 1429 or 1430, code, number} only while posting is on, the last text kept,
// ready on the SDK's initialisation; and what it does without Java.
#include "Classes/runtime/PluginChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Classes/runtime/channel_fixture.h"
#include "tests/support/stdout_capture.h"

namespace {

using channel_test::ChannelTest;
using Messages = std::vector<std::string>;

// Actions (1429) and payments (1430) draw from one counter, so the payment between two actions
// takes 1001 and the next action 1002.
TEST_F(ChannelTest, ResultsAreNumberedFrom1000AndPostedForTheNextFrame) {
  channel->enable_post_app(true);
  channel->onActionResult(nullptr, 2, "logged in");
  channel->onPayResult(0, "paid", {});
  channel->onActionResult(nullptr, 7, nullptr);
  EXPECT_EQ((Messages{"1429 2 1000", "1430 0 1001", "1429 7 1002"}), pump());
  EXPECT_EQ("paid", channel->getErrorMsg()) << "a result without text keeps the last text";
  // A pumped message is gone from the queue; a second frame gets nothing.
  EXPECT_TRUE(pump().empty());
}

TEST_F(ChannelTest, WhilePostingIsOffResultsAreCountedAndTheirTextKeptButNothingIsPosted) {
  EXPECT_FALSE(channel->is_ready());
  // The rows run in order on one bridge, so ready_after is a running state: it turns true at the
  // action with code 0 and stays true through the later code 6.
  const struct {
    bool action;
    int code;
    const char* text;
    bool ready_after;
  } results[] = {
      {false, 0, "pay ok", false},  // a payment result 0 is not the SDK's initialisation
      {true, 5, nullptr, false},
      {true, 0, "init", true},
      {true, 6, "cancelled", true},
  };
  for (const auto& r : results) {
    if (r.action) {
      channel->onActionResult(nullptr, r.code, r.text);
    } else {
      channel->onPayResult(r.code, r.text, {});
    }
    EXPECT_EQ(r.ready_after, channel->is_ready()) << r.code;
  }
  EXPECT_TRUE(pump().empty());
  EXPECT_EQ("cancelled", channel->getErrorMsg());
  channel->enable_post_app(true);
  channel->onActionResult(nullptr, 2, nullptr);
  // The four rows above used up 1000 to 1003 without being posted, so this result is 1004.
  EXPECT_EQ((Messages{"1429 2 1004"}), pump()) << "the lost results kept their numbers";
}

TEST_F(ChannelTest, AFullInnerQueueDropsResults) {
  channel->enable_post_app(true);
  // The 46 results take the numbers 1000 to 1045. Codes 0 to 43 fill the 44 places, and codes 44
  // and 45 find no room.
  for (int i = 0; i < 46; ++i) channel->onPayResult(i, nullptr, {});
  std::vector<std::string> all;
  // One frame need not empty the queue, so pumping goes on until a frame brings nothing.
  for (Messages frame = pump(); !frame.empty(); frame = pump()) all.insert(all.end(), frame.begin(), frame.end());
  ASSERT_EQ(44u, all.size()) << "the inner queue holds 44 records";
  EXPECT_EQ("1430 43 1043", all.back());
  channel->onPayResult(99, nullptr, {});
  // The two dropped results had 1044 and 1045, which is why the next one is 1046 and not 1044.
  EXPECT_EQ((Messages{"1430 99 1046"}), pump()) << "room again, and the dropped ones were numbered";
}

TEST_F(ChannelTest, ANewBridgeNumbersFrom1000Again) {
  channel->enable_post_app(true);
  channel->onActionResult(nullptr, 0, "x");
  channel->onActionResult(nullptr, 2, "y");
  EXPECT_EQ((Messages{"1429 0 1000", "1429 2 1001"}), pump());
  PluginChannel::purge();
  // The fixture's pointer is fetched again, as the one from before purge() belongs to the old
  // bridge.
  channel = PluginChannel::getInstance();
  EXPECT_FALSE(channel->is_ready());
  EXPECT_EQ("", channel->getErrorMsg());
  channel->onActionResult(nullptr, 4, nullptr);
  EXPECT_TRUE(pump().empty()) << "posting starts off";
  channel->enable_post_app(true);
  channel->onActionResult(nullptr, 2, nullptr);
  // The unposted result with code 4 took 1000 on the new bridge, so the first posted one carries
  // 1001.
  EXPECT_EQ((Messages{"1429 2 1001"}), pump());
}

// Result texts can hold session or order identifiers, so the log may show the code but no part of
// the text.
TEST_F(ChannelTest, TheLogHasTheResultsCodeButNotItsText) {
  testing_support::StderrCapture log;
  channel->onActionResult(nullptr, 2, "session=9f8e7d6c5b4a");
  channel->onPayResult(3, "order ORD-55501 declined", {});
  const std::string lines = log.text();
  EXPECT_NE(std::string::npos, lines.find("onActionResult 2"));
  EXPECT_NE(std::string::npos, lines.find("onPayResult 3"));
  EXPECT_EQ(std::string::npos, lines.find("9f8e7d6c5b4a"));
  EXPECT_EQ(std::string::npos, lines.find("ORD-55501"));
}

TEST_F(ChannelTest, WithoutJavaTheCallsFindNothingAndTheStringsAreEmpty) {
  testing_support::StderrCapture log;
  EXPECT_EQ("", channel->getUserId());
  EXPECT_EQ("", channel->getChannelId());
  product_item item{};
  channel->pay_product(&item);
  // Null arguments are passed as well as zeroed structures; both must come back without a crash.
  channel->pay_product(nullptr);
  submit_gameinfo info{};
  channel->submitLoginGameRole(&info);
  channel->submitLoginGameRole(nullptr);
  channel->login();
  const std::string lines = log.text();
  EXPECT_NE(std::string::npos, lines.find("getUserId ()Ljava/lang/String; not found; not called"));
  EXPECT_NE(std::string::npos, lines.find("payForProduct (IILjava/lang/String;IILjava/lang/String;IILjava/lang/String;"
                                          "Ljava/lang/String;)V not found"));
  // Without Java the answer is true for an arbitrary name, so true does not prove that the
  // function exists.
  EXPECT_TRUE(channel->isFunctionSupported("anything"));
  EXPECT_TRUE(pump().empty());
}

}  // namespace
