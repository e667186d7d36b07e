#pragma once
// The configuration's own small records: version entries, the version-check
// answer, the server list and the random-name lists.
#include <array>
#include <string>
#include <vector>

// One entry of a version table file: a table and its version.
struct version_item_simple {
  int id;
  int v;
};

// One entry of the account server's version-check answer.
struct version_item {
  int id;
  int v;
  char f[64];  // file
  char d[64];  // directory
  char c[36];  // digest
};

// A channel-update entry of the version-check answer.
struct version_item_channel {
  std::string code;
  std::string name;
  std::string url;
};

struct server_item {
  unsigned id;
  int sort;
  char name[36];
  char ip[36];
  unsigned short port;
  short type;
  unsigned flag;  // bit 0: the newest server
};

// One random-name field: at most 35 bytes and a NUL.
using rand_name = std::array<char, 36>;

struct rand_name_element {
  std::vector<rand_name> first_name;
  std::vector<rand_name> second_name_man;
  std::vector<rand_name> second_name_woman;
};
