/*
 * Starts a Python peer as a child process, learns its port from the first line it prints, and ends
 * it again when its owner is destroyed. The constructor sets up the pipes, spawns and then blocks
 * in read_port(); once the spawn was tried, failures go through fail(), which cleans up and
 * throws. Shutdown, running() and the failure paths share wait_exit(), the one place that reaps
 * the child. The two server classes prepare their files in a temporary directory first and then
 * start such a peer on them.
 */
#include "tests/support/peer_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

// The -1 marks the end as closed, so a repeated end() can't close a number the system has since
// given to another file.
void close_fd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

std::string describe_status(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& args,
                         milliseconds timeout)
    : script_(script) {
  // Every end held here closes on exec, so no later child keeps this
  // peer's input open; the child's own ends are dup2'ed onto 0, 1 and 2.
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed: " + std::string(strerror(errno)));
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    throw std::runtime_error("pipe failed: " + std::string(strerror(errno)));
  }
  std::string error_path = dir_.file("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  // Errors go to a file, not a pipe, so the peer can't block on an undrained pipe and the text is
  // still there after its exit.
  posix_spawn_file_actions_addopen(&actions, 2, error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::string python = ZUB_PYTHON3;
  std::vector<std::string> words = {python, source_dir() + "/tests/peers/" + script};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, as envp does into env_words, so neither vector may change until the
  // spawn.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The peers' imports must not leave compiled files in the source tree.
  std::vector<std::string> env_words = {"PYTHONDONTWRITEBYTECODE=1"};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "PYTHONDONTWRITEBYTECODE=", 24) != 0) env_words.push_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& w : env_words) envp.push_back(w.data());
  envp.push_back(nullptr);

  int rc = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must let go of the child's ends: with output[1] still open here, read_port() would
  // not see end of file when the peer dies.
  close(input[0]);
  close(output[1]);
  input_fd_ = input[1];
  output_fd_ = output[0];
  if (rc != 0) {
    // With reaped_ set, end() neither waits nor signals; a pid of -1 would mean any child to
    // waitpid and every reachable process to kill.
    pid_ = -1;
    reaped_ = true;
    fail("cannot start " + python + ": " + strerror(rc));
  }
  port_ = read_port(timeout);
}

PeerProcess::~PeerProcess() { stop(); }

uint16_t PeerProcess::read_port(milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  std::string line;
  while (line.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    pollfd p{output_fd_, POLLIN, 0};
    // A deadline already past becomes 0, since a negative timeout would make poll wait for ever.
    int ready = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) fail("gave no port within " + std::to_string(timeout.count()) + " ms");
    char buffer[256];
    ssize_t n = read(output_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // End of output can come just before the exit, so the status is waited for before it is
      // reported.
      wait_exit(milliseconds(2000));
      fail("ended before giving its port (" + describe_status(status_) + ")");
    }
    line.append(buffer, static_cast<size_t>(n));
  }
  line.resize(line.find('\n'));
  unsigned port = 0;
  char rest = 0;
  // The %c catches anything after the number: "PORT 8080" converts one item and passes, "PORT
  // 8080x" converts two and fails.
  if (std::sscanf(line.c_str(), "PORT %u%c", &port, &rest) != 1 || port == 0 || port > 65535) {
    fail("said \"" + line + "\" instead of \"PORT <n>\"");
  }
  return static_cast<uint16_t>(port);
}

// Also runs from the constructor, where a throw means no destructor call, so the child and both
// pipe ends are released here first.
void PeerProcess::fail(const std::string& why) {
  end();
  std::string message = "peer " + script_ + " " + why;
  std::string errors = error_output();
  if (!errors.empty()) message += ": " + errors;
  throw std::runtime_error(message);
}

// Polls every 5 ms until the child is reaped or the limit passes; a limit of 0 looks exactly once.
// ECHILD counts as ended too, with status_ left as it was.
bool PeerProcess::wait_exit(milliseconds limit) {
  auto deadline = Clock::now() + limit;
  for (;;) {
    if (reaped_) return true;
    pid_t done = waitpid(pid_, &status_, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
      reaped_ = true;
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

bool PeerProcess::running() { return !wait_exit(milliseconds(0)); }

void PeerProcess::stop() {
  // Taken before end() sets it, so the destructor after an explicit stop() doesn't print the
  // errors twice.
  bool was_reaped = reaped_;
  end();
  std::string errors = error_output();
  if (!was_reaped && !errors.empty()) std::cerr << "peer " << script_ << " said:\n" << errors;
}

void PeerProcess::end() {
  // Closing its input asks the peer to end by itself; signals follow only if
  // it does not, and the last wait cannot fail after SIGKILL.
  close_fd(&input_fd_);
  if (!wait_exit(milliseconds(3000))) {
    // Signals go out only while the child is unreaped, so pid_ can't have passed to another
    // process.
    kill(pid_, SIGTERM);
    if (!wait_exit(milliseconds(2000))) {
      kill(pid_, SIGKILL);
      while (!wait_exit(milliseconds(1000))) {
      }
    }
  }
  close_fd(&output_fd_);
}

std::string PeerProcess::error_output() const { return read_file(dir_.file("stderr.txt")); }

namespace {

std::string prepared_script(const TempDir& dir, const std::string& json) {
  std::string path = dir.file("script.json");
  write_file(path, json);
  return path;
}

std::string prepared_root(const TempDir& dir) {
  std::string path = dir.file("root");
  if (mkdir(path.c_str(), 0700) != 0) throw std::runtime_error("cannot create " + path);
  return path;
}

}  // namespace

std::string hex_of(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// The zeroed address asks for port 0, so the kernel picks a free one, which getsockname reads
// back; without listen() the socket takes no connections.
uint16_t unused_loopback_port() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("no loopback port to spare");
  }
  close(fd);
  return ntohs(address.sin_port);
}

// Members are built in the order the class declares them, so the script file is on disk before
// process_ starts; destroyed in reverse, the peer ends before its directory goes.
ScriptedServer::ScriptedServer(const std::string& server, const std::string& key_hex,
                               const std::string& script_json, const std::vector<std::string>& extra_args)
    : record_path_(dir_.file("record.jsonl")),
      script_path_(prepared_script(dir_, script_json)),
      process_(server, [&] {
        std::vector<std::string> args = {"--key", key_hex, "--script", script_path_, "--record", record_path_};
        args.insert(args.end(), extra_args.begin(), extra_args.end());
        return args;
      }()) {}

HttpServer::HttpServer(const std::vector<std::string>& options)
    : root_(prepared_root(dir_)),
      record_path_(dir_.file("record.jsonl")),
      process_("http_server.py", [&] {
        std::vector<std::string> args = {"--root", root_, "--record", record_path_};
        args.insert(args.end(), options.begin(), options.end());
        return args;
      }()) {}

std::string HttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

}  // namespace testing_support
