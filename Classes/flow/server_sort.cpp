/*
 * Picks the servers to list out of the configuration's table and sorts them with server_sort's
 * reversed comparison, so a plain ascending sort puts the highest values first.
 */
#include "Classes/flow/server_sort.h"

#include <algorithm>

#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"

namespace {

constexpr short kGameServer = 1;
constexpr unsigned kHiddenServer = 0x1000;

}  // namespace

std::vector<server_sort> listed_servers(bool show_hidden) {
  std::vector<server_sort> out;
  for (const auto& [id, server] : singleton_t<global_config_t>::instance()->servers()) {
    if (server.type != kGameServer) continue;
    // Only the hidden bit is tested; other flag bits do not matter.
    if ((server.flag & kHiddenServer) && !show_hidden) continue;
    out.push_back(server_sort{id, server.sort});
  }
  std::sort(out.begin(), out.end());
  return out;
}
