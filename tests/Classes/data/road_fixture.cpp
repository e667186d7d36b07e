#include "tests/Classes/data/road_fixture.h"

#include <fstream>
#include <thread>

#include "Classes/data/global_config.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/renderer_callbacks.h"
#include "platform/engine/sprite_frame_cache.h"

namespace road_test {

namespace {

// The overlay lives as long as the process, past the director's purge: what a
// test left on it goes with the test, so the next one meets it as the shell
// built it. An open box closes as it would (the overlay takes input again);
// tips and the numbered floating messages, whose rise the purge would stop
// for good, are taken off. The overlay's own parts carry no tag.
void put_back_overlay() {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->cancel_wait_response(0);
  overlay->cancel_wait_input(-1);
  overlay->release_indicate_capture(-1);
  const std::vector<engine::Node*> children(overlay->getChildren());
  for (engine::Node* child : children) {
    if (child->getTag() == engine::Layer::kDialogTag) {
      static_cast<engine::Layer*>(child)->EndModalLoop(-1);
    } else if (child->getTag() != -1 || dynamic_cast<CCUILayer*>(child)) {
      child->removeFromParentAndCleanup(true);
    }
  }
}

}  // namespace

void RoadTest::SetUp() {
  ShellTest::SetUp();
  client_settings::instance().load(testing_support::source_dir() + "/data/sample/settings.ini");
  key_hex = testing_support::hex_of(client_settings::instance().text("network_key"));
  CCNotificationLayer::instance()->cancel_wait_response(0);
}

void RoadTest::TearDown() {
  if (journal) journal->release();
  journal = nullptr;
  put_back_overlay();
  ShellTest::TearDown();  // ends the shell and its network thread first
  singleton_t<player_doc>::destroy();
  singleton_t<global_config_t>::destroy();
  PluginChannel::purge();
  // The frames of every sheet a test registered or loaded, and the names it added.
  singleton_t<CCSceneResoureSp>::destroy();
  engine::SpriteFrameCache::purge();
}

std::unique_ptr<testing_support::ScriptedServer> RoadTest::road_server(const std::string& server,
                                                                       const std::string& road_json,
                                                                       const std::string& script_json) {
  const std::string path = roads_.file("road" + std::to_string(++road_count_) + ".json");
  std::ofstream(path) << road_json;
  return std::make_unique<testing_support::ScriptedServer>(server, key_hex, script_json,
                                                           std::vector<std::string>{"--road", path});
}

std::unique_ptr<testing_support::ScriptedServer> RoadTest::scripted_server(const std::string& server,
                                                                           const std::string& script_json) {
  return std::make_unique<testing_support::ScriptedServer>(server, key_hex, script_json);
}

void RoadTest::launch() {
  renderer_surface_created(960, 640);
  engine::Director::instance()->setFixedStep(1.0f / 30);
  // The start-up scene enters (and loads the configuration) before the test sets it up.
  renderer_draw_frame();
  global_config_t* config = singleton_t<global_config_t>::instance();
  config->init("etc/");
  config->load_version_table("version_table.xml");
  journal = new doc_test::Journal();
  journal->watch = [this](const doc_test::Broadcast&) { note_state(); };
  note_state();
}

void RoadTest::put_server(unsigned id, short type, uint16_t port) {
  server_item& s = singleton_t<global_config_t>::instance()->add_server_item(id);
  s.id = id;
  s.type = type;
  s.port = port;
  copy_field(s.ip, "127.0.0.1");
  if (!s.name[0]) copy_field(s.name, ("test server " + std::to_string(id)).c_str());
}

bool RoadTest::log_in_at(uint16_t port) {
  put_server(1, 1, port);
  doc()->set_channel_account("u1042", "tarvo");
  if (doc()->connect_master_server(1, 0, true) != 0) return false;
  return frames_until([&] { return doc()->net_state() == NET_READY; });
}

player_doc* RoadTest::doc() const { return singleton_t<player_doc>::instance(); }

void RoadTest::note_state() {
  const int state = doc()->net_state();
  if (states_.empty() || states_.back() != state) states_.push_back(state);
}

void RoadTest::frame() {
  renderer_draw_frame();
  note_state();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool RoadTest::frames_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    frame();
  }
  return true;
}

void RoadTest::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

}  // namespace road_test
