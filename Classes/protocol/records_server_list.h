#pragma once
// The server list of the account server: the recently used servers and every
// game server.
#include "Classes/protocol/field_list.h"

// The player document offers first the server of the entry with the greatest
// weight.
struct recent_login_t {
  unsigned weight;
  unsigned server_id;

  template <class F> void fields(F& f) {
    f.u32(weight);
    f.u32(server_id);
  }
  DECLARE_RECORD(recent_login_t);
};

struct server_t {
  enum : unsigned { NEVER_PICKED = 0x1000 };  // a flag: never picked automatically

  unsigned server_id;
  char name[36];
  char host[36];  // dotted IPv4
  unsigned short port;
  unsigned flags;
  unsigned weight;  // the automatic pick prefers the greater weight, then the greater id

  template <class F> void fields(F& f) {
    f.u32(server_id);
    f.str(name);
    f.str(host);
    f.u16(port);
    f.u32(flags);
    f.u32(weight);
  }
  DECLARE_RECORD(server_t);
};
