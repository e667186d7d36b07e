#pragma once
// The order of the server list: the higher sort value first, then the higher id.
#include <vector>

struct server_sort {
  unsigned id;
  int sort;
  bool operator<(const server_sort& other) const {
    if (sort != other.sort) return sort > other.sort;
    return id > other.id;
  }
};

// The game servers (type 1) of the configuration's server table that the list
// shows, in list order: those flagged hidden only when `show_hidden`.
std::vector<server_sort> listed_servers(bool show_hidden);
