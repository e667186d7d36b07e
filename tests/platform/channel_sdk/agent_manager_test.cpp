// The channel SDK's agent manager: the custom parameter from the settings, and
// the account plug-in's functions run by name, answered by the test's handler.
#include "platform/channel_sdk/agent_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_ext/client_settings.h"
#include "tests/support/stdout_capture.h"

namespace {

using channel_sdk::agent_manager;

// The settings and the plug-in are reached through shared instances that outlive a test. Both are
// reset after each test, so no setting or handler is carried into the next.
class AgentManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    client_settings::instance().clear();
    agent_manager::instance().user_plugin()->set_function_handler(nullptr);
  }
};

TEST_F(AgentManagerTest, TheCustomParameterIsASetting) {
  // Relies on the settings being empty at the start; the same call must then see the value loaded
  // below without a restart.
  EXPECT_EQ("", agent_manager::instance().custom_param()) << "absent";
  client_settings::instance().load_text("channel_custom_param = tarvo-cn\n");
  EXPECT_EQ("tarvo-cn", agent_manager::instance().custom_param());
}

TEST_F(AgentManagerTest, TheUserPluginRunsFunctionsByNameThroughTheHandler) {
  channel_sdk::ProtocolUser* user = agent_manager::instance().user_plugin();
  ASSERT_NE(nullptr, user);
  {
    // With no handler set, the request is merely logged. The block ends the capture before the
    // handler part begins.
    testing_support::StderrCapture log;
    user->run_function("exit");
    EXPECT_NE(std::string::npos, log.text().find("function exit has nothing to run"));
  }
  std::vector<std::string> ran;
  // The handler refers to a local vector, so it must not be called after this test; TearDown
  // removes it.
  user->set_function_handler([&ran](const std::string& name) { ran.push_back(name); });
  user->run_function("exit");
  user->run_function("");
  // Names arrive in call order, and an empty name is passed on rather than dropped.
  EXPECT_EQ((std::vector<std::string>{"exit", ""}), ran);
}

}  // namespace
