#pragma once
// The records of the regional activity message.
#include "Classes/protocol/field_list.h"

struct yuenan_activity_fenxiang_t {
  unsigned short half1, half2;

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
  }
  DECLARE_RECORD(yuenan_activity_fenxiang_t);
};

struct yuenan_activity_common_t {
  unsigned word1;
  char text[36];
  unsigned word2, word3, word4, word5;
  unsigned list[10];
  unsigned word6, word7;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.str(text);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.fixed(list);
    f.u32(word6);
    f.u32(word7);
  }
  DECLARE_RECORD(yuenan_activity_common_t);
};

// The list count is compared as a signed 16-bit number: 0x8000 and above carry
// no entries.
struct zone_yuenan_t {
  yuenan_activity_fenxiang_t fenxiang;
  yuenan_activity_common_t common1;
  yuenan_activity_common_t common2;
  short count;
  yuenan_activity_common_t list[10];

  template <class F> void fields(F& f) {
    f.record(fenxiang);
    f.record(common1);
    f.record(common2);
    f.array_s16(count, list);
  }
  DECLARE_RECORD(zone_yuenan_t);
};

// Used by no message.
struct zone_yuenan_invite_t {
  unsigned word1, word2, word3;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_RECORD(zone_yuenan_invite_t);
};
