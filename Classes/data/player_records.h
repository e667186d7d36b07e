#pragma once
// The small records of the player model that no message carries as they are:
// a task slot, the mail list with its attention rule, one line of the notice
// ring, a worker of the own mine, a friend.
#include "Classes/protocol/records_mail.h"
#include "Classes/protocol/records_social.h"

// One of the 15 task slots: slot 0 the main task, 1 to 12 branch tasks, 13 the
// daily task, 14 the overflow. Words 0, 4 and 5 are the server's.
struct task_slot {
  unsigned word0;
  unsigned task_id;
  unsigned kind;
  unsigned state;  // 0 free; 1 to accept, 2 running, 3 to hand in; 4 and 5 done
  unsigned word4;
  unsigned word5;
};

// The mail list of the last answer.
struct player_mail_t {
  static constexpr unsigned kMailCapacity = 20;

  int next_refresh;    // frame-clock seconds
  int attention;       // 1: a mail is not settled yet
  unsigned short count;
  mail_item_info mails[kMailCapacity];

  // attention := 1 at the first mail not settled: one with an attachment is
  // settled once taken or deleted (state bits 1 or 2), one without once seen (bit 4).
  void calc_state();
  void reset();
};

// One line of the ring of the last notice and chat lines.
struct notice_entry {
  unsigned channel;
  int second;
  unsigned short repeat;  // above 0: the line also runs as a marquee, that many times
  unsigned short third;
  unsigned sender;
  char name[36];
  char text[1024];
};

// A worker of the own mine.
struct mine_worker {
  unsigned uid;
  char name[36];
  unsigned word;
};

// A friend: the view record while the friend is in view, else what the
// other-player cache knows.
struct friend_kernel_simple {
  // The summary's own constructor leaves its name as it finds it.
  friend_kernel_simple() { simple.name[0] = '\0'; }

  player_kernel_simple simple;
  unsigned level = 0;
  unsigned vip_level = 0;
  int last_greeting = 0;  // frame-clock seconds
};
