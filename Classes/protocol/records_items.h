#pragma once
// Item, economy and reward records: amounts of items, merchant offers, and the
// achievement and title entries.
#include "Classes/protocol/field_list.h"

struct simple_id_and_amount {
  unsigned id;
  unsigned amount;

  template <class F> void fields(F& f) {
    f.u32(id);
    f.u32(amount);
  }
  DECLARE_RECORD(simple_id_and_amount);
};

struct simple_item_amount_and_level {
  unsigned word1, word2, word3;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_RECORD(simple_item_amount_and_level);
};

// The pair the player document's item sorting works on; no message carries it.
struct simple_id_and_dict {
  unsigned id;
  unsigned dict;

  template <class F> void fields(F& f) {
    f.u32(id);
    f.u32(dict);
  }
  DECLARE_RECORD(simple_id_and_dict);
};

struct simple_id_and_name {
  unsigned id;
  char name[36];

  template <class F> void fields(F& f) {
    f.u32(id);
    f.str(name);
  }
  DECLARE_RECORD(simple_id_and_name);
};

// One merchant offer.
struct buy_item_one {
  unsigned word1, word2, word3, word4, word5, word6;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_RECORD(buy_item_one);
};

// Starts with all members 0 in every message that holds it.
struct achievementEle {
  unsigned id = 0;  // a single update replaces the stored entry with this id
  unsigned word1 = 0;
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(id);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_RECORD(achievementEle);
};

// Starts with all members 0 in every message that holds it.
struct chenghaoElem {
  unsigned id = 0;  // a single update replaces the stored entry with this id
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0;

  template <class F> void fields(F& f) {
    f.u32(id);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_RECORD(chenghaoElem);
};
