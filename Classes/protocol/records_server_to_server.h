/*
 * Describes each record once, in a fields template that visits its members through whatever
 * visitor it is given. The order of the calls in fields, not the order of declaration, sets the
 * order on the wire. Adding, dropping or swapping a call therefore changes the format for both
 * ends at once.
 */
#pragma once
// Records that travel only between the servers: the client defines them with
// the server-to-server message classes, and the developer command carries
// new_item_param inside an encoded server message.
#include "Classes/protocol/field_list.h"

struct new_item_param {
  unsigned word1, word2, word3, word4, word5;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_RECORD(new_item_param);
};

struct new_soul_param {
  unsigned word1, word2, word3, word4;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_RECORD(new_soul_param);
};

struct soul_simple {
  unsigned word1, word2, word3, word4, word5, word6;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_RECORD(soul_simple);
};

// The member after the first is not sent.
struct tongji_score_t {
  unsigned word1;
  // No call in fields visits this member, so decoding does not set it; code that reads it after a
  // decode sees what the storage held before.
  unsigned unsent;
  unsigned word2, word3, word4;

  template <class F> void fields(F& f) {
    f.u32(word1);
    // On the wire word2 follows word1 directly, although unsent lies between them in memory, so
    // the record cannot be copied as one block.
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_RECORD(tongji_score_t);
};

struct mineElem {
  unsigned word1, word2;
  char name[36];
  unsigned word3, word4;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    // The name sits between the second and third words on the wire too, so it must stay between
    // their calls.
    f.str(name);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_RECORD(mineElem);
};

struct system_notice_info {
  unsigned word1, word2, word3, word4, word5, word6;
  // With this text one record takes over 2 KiB of memory, which matters for arrays and locals of
  // it.
  char text[2048];

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.str(text);
  }
  DECLARE_RECORD(system_notice_info);
};

struct server_control {
  unsigned word1, word2, word3, word4, word5;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_RECORD(server_control);
};

struct rank_one_t {
  unsigned word1, word2, word3, word4, word5, word6, word7, word8, word9, word10, word11, word12;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
    f.u32(word9);
    f.u32(word10);
    f.u32(word11);
    f.u32(word12);
  }
  DECLARE_RECORD(rank_one_t);
};
