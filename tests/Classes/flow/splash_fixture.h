#pragma once
// The start-up scene as the application shell runs it, with its real network
// and download threads, against the Python account server and HTTP update
// server, the channel SDK played by the bridge's own result entry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/flow/splashlayer.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/support/peer_process.h"

namespace splash_test {

class SplashTest : public road_test::RoadTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Launches the shell and holds the start-up layer it runs.
  void start();
  // The SDK reports a user-action result.
  void sdk_result(int code, const char* message = nullptr);
  // Ready, then frames until the environment check ran.
  void check_environment();
  // The account server answering the version check with `version_text`
  // (start() makes it the configuration's account server 9).
  void account_server(const std::string& version_text);
  // The HTTP server's root, where a test changes what it serves.
  std::string served(const std::string& path) const { return http_root.path() + "/files/" + path; }
  // The HTTP update server on a root holding `files` (path -> content).
  void http_server(const std::map<std::string, std::string>& files);
  // A version entry text: "<item id='..' v='..' d='..' f='..' c='..'/>".
  static std::string entry(int id, int v, const std::string& d = "", const std::string& f = "",
                           const std::string& c = "");
  // The URL prefix entry (8) naming the HTTP server.
  std::string prefix_entry() const;
  // The request paths the HTTP server saw, in order.
  std::vector<std::string> requests() const;
  std::vector<testing_support::PeerRecord> request_records() const;
  // A file below the update tree / the writable directory.
  std::string update_file(const std::string& name) const;
  bool file_exists(const std::string& path) const;
  static std::string read_file(const std::string& path);
  static void write_file(const std::string& path, const std::string& content);
  static std::string md5_hex(const std::string& content);
  // The local version of an id in the configuration's table (-1 when absent).
  static int local_version(int id);
  // The type name of the running scene's first child.
  static std::string running_layer();

  SplashLayer* splash = nullptr;  // retained until the test ends
  std::vector<int> exits;         // statuses the process would have exited with
  std::unique_ptr<testing_support::ScriptedServer> account;
  std::unique_ptr<testing_support::PeerProcess> http;
  testing_support::TempDir http_root;
  std::string http_record;
};

}  // namespace splash_test
