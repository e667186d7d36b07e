/*
 * Builds a throwaway app layout on disk and points the engine's file lookup at it, so that
 * configuration loads under test run through the real search path. Constructing a config_tree
 * changes the process-wide FileUtils instance and destroying it resets that instance, so one tree
 * is in effect at a time. The put functions then write files below either root. config_log gives
 * the calling thread a processor to log through and takes it away again.
 */
#include "tests/Classes/data/config_tree_fixture.h"

#include <tomcrypt.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "message_queue/thread_table.h"
#include "platform/engine/file_utils.h"

namespace fs = std::filesystem;

namespace {

// The cache is purged after the write because the engine may remember an earlier answer for the
// same path, for instance from before an update copy existed.
void write_file(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  engine::FileUtils::instance()->purgeCachedEntries();
}

}  // namespace

config_tree::config_tree() {
  fs::create_directories(dir_.file("assets"));
  fs::create_directories(dir_.file("writable/update"));
  engine::FileUtils* files = engine::FileUtils::instance();
  // Reset comes first, so the paths set below start from a clean state and are not wiped by it.
  files->reset();
  files->setAssetsRoot(dir_.file("assets"));
  files->setWritablePath(dir_.file("writable"));
  files->setSearchPaths({dir_.file("writable/update"), ""});
}

// The body runs before dir_ is destroyed, so the engine lets go of the scratch paths while the
// tree still exists.
config_tree::~config_tree() { engine::FileUtils::instance()->reset(); }

std::string config_tree::package_path(const std::string& relative) const { return dir_.file("assets/" + relative); }
std::string config_tree::update_path(const std::string& relative) const {
  return dir_.file("writable/update/" + relative);
}

void config_tree::put_package(const std::string& relative, const std::string& bytes) const {
  write_file(package_path(relative), bytes);
}

void config_tree::put_update(const std::string& relative, const std::string& bytes) const {
  write_file(update_path(relative), bytes);
}

std::string config_tree::sample_dir() { return testing_support::source_dir() + "/data/sample"; }

// Takes the entries directly inside the two directories and does not descend further.
void config_tree::copy_sample() const {
  for (const char* dir : {"etc", "maps"}) {
    for (const auto& entry : fs::directory_iterator(sample_dir() + "/" + dir)) {
      put_package(std::string(dir) + "/" + entry.path().filename().string(), read_file(entry.path().string()));
    }
  }
}

// A file that cannot be opened gives an empty string, not an error.
std::string config_tree::read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string config_tree::md5_hex(const std::string& bytes) {
  hash_state state;
  unsigned char digest[16];
  md5_init(&state);
  md5_process(&state, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  md5_done(&state, digest);
  std::string hex;
  char two[3];
  for (unsigned char byte : digest) {
    // Two digits with a leading zero, so byte 0x0a becomes "0a" and 16 bytes give 32 characters.
    std::snprintf(two, sizeof two, "%02x", byte);
    hex += two;
  }
  return hex;
}

// out_ is a member and so is constructed before this body runs; the capture is already on when
// logging is set up.
config_log::config_log(const char* lowest) {
  processor_.init_log(dir_.file("config").c_str(), 0, 1, lowest);
  add_thread(&processor_);
}

// The thread table holds a pointer to processor_, so it is taken out before that member is
// destroyed.
config_log::~config_log() { remove_thread(&processor_); }
