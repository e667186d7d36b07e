/*
 * Posts notifications by name and checks who is called, including when one observer removes
 * another during the post. Observers are known by the id that addObserver returns, and each is
 * removed again because the center is shared by the process.
 */
#include "platform/engine/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;

TEST(NotificationCenter, ObserversOfTheNameRunInOrderAndMayRemoveLaterOnes) {
  NotificationCenter* center = NotificationCenter::instance();
  std::vector<std::string> calls;
  // Declared before the first observer, whose callback captures it by reference and reads the id
  // only when the post runs.
  int second = 0;
  const int first = center->addObserver("n", [&] {
    calls.push_back("first");
    center->removeObserver(second);
  });
  second = center->addObserver("n", [&] { calls.push_back("second"); });
  const int other = center->addObserver("other", [&] { calls.push_back("other"); });
  center->postNotification("n");
  EXPECT_EQ((std::vector<std::string>{"first"}), calls);
  center->removeObserver(first);
  center->postNotification("n");
  EXPECT_EQ(1u, calls.size());
  center->postNotification("other");
  EXPECT_EQ("other", calls.back());
  center->removeObserver(other);
}

}  // namespace
