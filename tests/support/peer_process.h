#pragma once
// The test peers of tests/peers/ (game, account and HTTP update servers in
// Python) run as child processes of a test, and the record files they write.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/peer_record.h"
#include "tests/support/test_paths.h"

namespace testing_support {

// `python3 <source_dir>/tests/peers/<script> args...` as a child process.
// The constructor returns once the peer printed "PORT <n>" and throws
// std::runtime_error (with the peer's error output) when it ends first or
// says nothing within `timeout`. The peer's standard input is a pipe held
// here: the peer ends itself when it closes, so none outlives a crashed test.
class PeerProcess {
 public:
  PeerProcess(const std::string& script, const std::vector<std::string>& args,
              std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // stop()
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  // True until the peer has ended (it is reaped then).
  bool running();
  // Ends the peer: closes its input, then SIGTERM and SIGKILL after bounded
  // waits, and reaps it; echoes its error output, if any, to stderr. Idempotent.
  void stop();
  // What the peer wrote to its standard error so far.
  std::string error_output() const;

 private:
  [[noreturn]] void fail(const std::string& why);
  void end();
  bool wait_exit(std::chrono::milliseconds limit);
  uint16_t read_port(std::chrono::milliseconds timeout);

  std::string script_;
  TempDir dir_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  int input_fd_ = -1;
  int output_fd_ = -1;
  uint16_t port_ = 0;
};

// Lowercase hexadecimal of the bytes: the servers take the network key (a
// 16-character text in the client's settings) in this form, and their scripts
// and records carry bodies so.
std::string hex_of(const std::string& bytes);

// A loopback port where nothing listens (bound for a moment, then released),
// for connects that must be refused.
uint16_t unused_loopback_port();

// The game or account server ("game_server.py", "account_server.py") playing
// a JSON script (format: tests/peers/scripted_server.py) under a network key
// of 32 hexadecimal digits, with its script and record in a directory of its own.
class ScriptedServer {
 public:
  ScriptedServer(const std::string& server, const std::string& key_hex, const std::string& script_json,
                 const std::vector<std::string>& extra_args = {});

  uint16_t port() const { return process_.port(); }
  const std::string& record_path() const { return record_path_; }
  std::vector<PeerRecord> records(const std::string& event = "") const {
    return read_peer_records(record_path_, event);
  }
  std::vector<PeerRecord> wait_for(const std::string& event, size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
    return wait_for_peer_records(record_path_, event, count, timeout);
  }
  PeerProcess& process() { return process_; }

 private:
  TempDir dir_;
  std::string record_path_;
  std::string script_path_;
  PeerProcess process_;
};

// The HTTP update server serving the files below root() (which may be filled
// before or after it starts), with the options of its command line
// ("--cut-once", "/path", "--status", "/path=500", ...).
class HttpServer {
 public:
  explicit HttpServer(const std::vector<std::string>& options = {});

  uint16_t port() const { return process_.port(); }
  const std::string& root() const { return root_; }
  // "http://127.0.0.1:<port>" followed by the path ("/etc/a.xml").
  std::string url(const std::string& path) const;
  const std::string& record_path() const { return record_path_; }
  std::vector<PeerRecord> records() const { return read_peer_records(record_path_, "request"); }
  std::vector<PeerRecord> wait_for(size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
    return wait_for_peer_records(record_path_, "request", count, timeout);
  }
  PeerProcess& process() { return process_; }

 private:
  TempDir dir_;
  std::string root_;
  std::string record_path_;
  PeerProcess process_;
};

}  // namespace testing_support
