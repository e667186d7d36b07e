// Hands random bodies to the player document as packages of the ids it takes
// (every row of its table and the two in-battle envelopes), each package in a
// heap block of exactly its size: no handler, envelope or decode may read past
// the package or fail on what a server could send.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "platform/engine/file_utils.h"

namespace {

std::vector<unsigned> taken_ids() {
  std::vector<unsigned> ids = {0x2059, 0x205a};
  for (unsigned id = 0x1000; id < 0x2300; ++id) {
    if (player_doc::received_class_name(id)) ids.push_back(id);
  }
  for (unsigned id = 0xF0F0FE00; id <= 0xF0F0FEFE; ++id) {
    if (player_doc::received_class_name(id)) ids.push_back(id);
  }
  return ids;
}

char g_scratch[] = "/tmp/zub-fuzz-XXXXXX";

void remove_scratch() {
  std::remove((std::string(g_scratch) + "/account.dat").c_str());
  rmdir(g_scratch);
}

player_doc* document() {
  static player_doc* doc = [] {
    // The account file that a registration writes goes to a scratch directory.
    if (mkdtemp(g_scratch)) {
      std::atexit(remove_scratch);
      engine::FileUtils::instance()->setWritablePath(std::string(g_scratch) + "/");
    }
    return new player_doc();
  }();
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<unsigned> ids = taken_ids();
  if (size < 1) return 0;
  const unsigned id = ids[data[0] % ids.size()];
  const std::size_t body = size - 1;
  const std::size_t length = 20 + body;
  std::unique_ptr<char[]> package(new char[length]);
  const unsigned words[5] = {unsigned(length), 0, 0, id, 0};
  for (int i = 0; i < 5; ++i) {
    for (int b = 0; b < 4; ++b) package[i * 4 + b] = char(words[i] >> (24 - 8 * b));
  }
  if (body) std::memcpy(package.get() + 20, data + 1, body);
  player_doc* doc = document();
  tagPackage p{package.get(), unsigned(length)};
  doc->on_receive(p);
  // Keep the configuration's server map from growing across runs.
  singleton_t<global_config_t>::instance()->clear_server_item();
  doc->reset();
  return 0;
}
