/*
 * Runs the start-up layer inside a launched shell, with Python processes as its account and update
 * servers and with SDK results injected by hand. The order of calls matters: http_server comes
 * first, because prefix_entry puts its port into the version text, then account_server, then
 * start, which enters the account server into the configuration only if it already exists. After
 * that check_environment and a login result drive the layer on. The remaining helpers build
 * version entries and inspect the files, requests and versions that result.
 */
#include "tests/Classes/flow/splash_fixture.h"

#include "tests/support/md5_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "Classes/data/global_config.h"
#include "Classes/runtime/PluginChannel.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/process_exit.h"

namespace splash_test {

void SplashTest::SetUp() {
  RoadTest::SetUp();
  // The handler captures this fixture, so TearDown has to replace it before the object goes away.
  engine::set_exit_handler([this](int status) { exits.push_back(status); });
}

void SplashTest::TearDown() {
  if (splash) splash->release();
  // Clearing the pointer lets a test call TearDown and SetUp itself between cases: a later
  // TearDown without a new start() releases nothing twice.
  splash = nullptr;
  RoadTest::TearDown();
  engine::set_exit_handler({});
  account.reset();
  http.reset();
}

void SplashTest::start() {
  launch();
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  // A failed ASSERT leaves start() only; the calling test goes on, with splash still null.
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(scene->getChildren().empty());
  splash = dynamic_cast<SplashLayer*>(scene->getChildren()[0]);
  ASSERT_NE(splash, nullptr);
  splash->retain();
  if (account) put_server(9, 2, account->port());
}

void SplashTest::sdk_result(int code, const char* message) {
  PluginChannel::getInstance()->onActionResult(nullptr, code, message);
}

void SplashTest::check_environment() {
  sdk_result(PluginChannel::kActionInitialised);
  ASSERT_TRUE(frames_until([&] { return splash->environment_checked(); }));
}

void SplashTest::account_server(const std::string& version_text) {
  std::string escaped;
  // Only double quotes are escaped for the JSON string, so version_text must hold no backslash or
  // line break.
  for (char c : version_text) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
  account = road_server("account_server.py", "{\"account\": {\"version_text\": \"" + escaped + "\"}}");
}

void SplashTest::http_server(const std::map<std::string, std::string>& files) {
  for (const auto& [path, content] : files) write_file(http_root.path() + "/files/" + path, content);
  http_record = http_root.file("record.jsonl");
  http = std::make_unique<testing_support::PeerProcess>(
      "http_server.py", std::vector<std::string>{"--root", http_root.path() + "/files", "--record", http_record});
}

std::string SplashTest::entry(int id, int v, const std::string& d, const std::string& f, const std::string& c) {
  std::ostringstream out;
  out << "<item id='" << id << "' v='" << v << "'";
  // With both d and f empty the entry carries a version alone, and c is ignored: entry(0, 1) gives
  // <item id='0' v='1'/>. If just one is empty, all three attributes are written.
  if (!d.empty() || !f.empty()) out << " d='" << d << "' f='" << f << "' c='" << c << "'";
  out << "/>";
  return out.str();
}

std::string SplashTest::prefix_entry() const {
  return entry(8, 3, "http://127.0.0.1:" + std::to_string(http ? http->port() : 0) + "/", "-");
}

std::vector<testing_support::PeerRecord> SplashTest::request_records() const {
  return testing_support::read_peer_records(http_record, "request");
}

std::vector<std::string> SplashTest::requests() const {
  std::vector<std::string> out;
  for (const auto& r : request_records()) out.push_back(r.text("path"));
  return out;
}

std::string SplashTest::update_file(const std::string& name) const {
  return engine::FileUtils::instance()->getWritablePath() + "update/" + name;
}

bool SplashTest::file_exists(const std::string& path) const {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string SplashTest::read_file(const std::string& path) {
  // A file that cannot be opened reads as "", the same as an empty one; file_exists tells them
  // apart.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void SplashTest::write_file(const std::string& path, const std::string& content) {
  // Creates each parent in turn, /a and then /a/b for /a/b/c. Starting at 1 skips the leading
  // slash, and mkdir's result is ignored because a parent may already exist.
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0777);
  }
  std::ofstream(path, std::ios::binary) << content;
}

std::string SplashTest::md5_hex(const std::string& content) {
  return testing_support::reference_md5_hex(content);
}

int SplashTest::local_version(int id) {
  const auto& table = singleton_t<global_config_t>::instance()->version_table;
  auto it = table.find(id);
  return it == table.end() ? -1 : it->second.v;
}

std::string SplashTest::running_layer() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  if (!scene || scene->getChildren().empty()) return "";
  return scene->getChildren()[0]->typeName();
}

}  // namespace splash_test
