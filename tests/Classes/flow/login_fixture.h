#pragma once
// The login and role-creation scenes as the player meets them: the client
// launched on the shell with its real network thread (the road fixture), the
// UI configuration, the login templates and sheets and the armature table
// loaded as the start-up preload leaves them, and the scene run through the
// director; taps go through the renderer's touch callbacks to the dispatcher.
#include <string>
#include <vector>

#include "Classes/flow/ServerLayer.h"
#include "Classes/flow/chooserolelayer.h"
#include "Classes/flow/loadinglayer.h"
#include "tests/Classes/data/road_fixture.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace login_test {

// Hand-written hex as the peer records a body: plain lowercase digits.
std::string wire(const std::string& hex);

class LoginTest : public road_test::RoadTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Launches the client and loads what the start-up preload would.
  void prepare();
  // Runs the scene (replacing the running one) and two frames.
  void run(engine::Scene* scene);
  // The channel account whose login the start-up scene completed.
  void channel_account(const char* user = "u1042") { doc()->set_channel_account(user, "tarvo"); }

  // A finger on the middle of the node, as the player taps it, then a frame;
  // touch() without the frame.
  void tap(const engine::Node* node);
  static void touch(const engine::Node* node);
  // The menu item of the command below root, or null.
  static engine::MenuItem* menu_item(const engine::Node* root, int command);
  // The type name of the running scene's first child.
  static std::string running_layer();
  // The running loading scene's layer, or null.
  static LoadingLayer* loading();
  // How many nodes of the type the running scene holds.
  static int count_of(const std::string& type);
  // The channel SDK reports a user-action result.
  static void sdk_result(int code);

  // The running scene's first child as the director's scene dump shows it:
  // its type, then its own description in quotes when it has one.
  static std::string shown_layer();
  // Frames until the shown layer is of `type` (or 60 s pass); every shown
  // layer on the way, in order, the one at the call first.
  std::vector<std::string> road_until(const std::string& type);

  // The running login scene's layer, or null.
  static ServerLayer* login_scene();
  // The server name the login panel shows ("" without the panel).
  static std::string server_shown();
  // The running role-creation layer, or null.
  static chooserolelayer* role_creation();
  // The name typed into role creation's field, then a finger on its start
  // button (without a frame).
  static void type_and_start(const std::string& name);
  // Two more roles (24001, 24002) on the warrior's sheet in the armature
  // table: with the sample's two, four roles, all on the screen.
  static void add_two_roles();

  std::vector<int> exits;
};

}  // namespace login_test
