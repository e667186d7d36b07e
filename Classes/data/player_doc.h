#pragma once
// The player document: the client's single document of the logged-in account
// and player, and the only road between the screens and the servers. What
// stands here are the entry points through which the application shell's
// per-frame pump drives it, all on the rendering thread; the dispatch behind
// them comes with the document itself.
#include "message_queue/ring_buffer.h"

class player_doc {
 public:
  // Once per frame, before the network packages, with a fixed step in seconds.
  void update(float dt);
  // One package from the network thread: a PHDR and the encoded body, valid
  // during the call only.
  void on_receive(tagPackage& package);
  // One package from the download thread, valid during the call only.
  void on_download(tagPackage& package);
  // Each inner message (the 16-byte record) before the pump dispatches it: 0
  // when the document took it, -1 when the pump is to deliver it.
  int on_inner_message(const char* record);
  // The store reports an inner payment (the channel-SDK bridge calls it on the
  // rendering thread): a and the configuration's recharge row.
  void pay_inner(int a, int recharge_id);
};
