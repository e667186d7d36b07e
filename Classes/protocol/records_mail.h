#pragma once
// Mail and questionnaire records.
#include <string>

#include "Classes/protocol/field_list.h"
#include "Classes/protocol/records_items.h"

// One mail with up to five attachments; the attachment count is compared as a
// signed 16-bit number, so 0x8000 and above carry none.
struct mail_item_info {
  unsigned id;
  char text1[64];
  char text2[64];
  char text3[256];
  unsigned state;  // state bits, set by the mail state change
  unsigned word1, word2, word3, word4, word5, word6;
  short count;
  simple_item_amount_and_level attachments[5];

  template <class F> void fields(F& f) {
    f.u32(id);
    f.str(text1);
    f.str(text2);
    f.str(text3);
    f.u32(state);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.array_s16(count, attachments);
  }
  DECLARE_RECORD(mail_item_info);
};

struct qa_item_info {
  unsigned word1;
  unsigned short half1, half2, half3;
  unsigned word2, word3;
  char text1[512];
  char text2[512];

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u16(half1);
    f.u16(half2);
    f.u16(half3);
    f.u32(word2);
    f.u32(word3);
    f.str(text1);
    f.str(text2);
  }
  DECLARE_RECORD(qa_item_info);
};

// Used by no message and without a codec: three growable texts, empty after
// construction, behind three words that the constructor leaves as they are.
struct mail_item_storage {
  unsigned word1;
  unsigned word2;
  unsigned word3;
  std::string text1;
  std::string text2;
  std::string text3;

  mail_item_storage() {}  // the three words keep what the storage held
  void clear() {}         // does nothing
};
