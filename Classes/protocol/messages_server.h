#pragma once
// Bodies that the game's servers exchange among themselves. The client never
// sends or receives them over its connections, so no id maps to them; the
// developer test scene encodes CSSNewItemRequest (inner id 0x6019) and
// CSSNewSkillRequest (inner id 0x6043) as the payload of the developer
// command CGMCommandRequest. Only the classes whose layout the client knows
// are here.
//
// Requests mostly begin with a 36-character text and a word, answers with a
// word and a 36-character text.
#include <vector>

#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/protocol/records_items.h"
#include "Classes/protocol/records_player.h"
#include "Classes/protocol/records_server_to_server.h"

enum : unsigned {
  GM_INNER_NEW_ITEM = 0x6019,   // CSSNewItemRequest
  GM_INNER_NEW_SKILL = 0x6043,  // CSSNewSkillRequest
};

namespace protocol {

// Encodes `inner` straight into the command's payload, with the payload's
// capacity as the room, and sets the command's inner id and length; when the
// inner body does not encode, they keep their values and its result is returned.
int put_gm_command(CGMCommandRequest& command, unsigned inner_id, CMessageBody& inner);

}  // namespace protocol

struct CSSNewItemRequest : CMessageBody {
  static constexpr unsigned kItemCapacity = 64;

  char lead_text[36] = {};
  unsigned lead_word = 0;
  unsigned short count = 0;
  new_item_param items[kItemCapacity] = {};

  template <class F> void fields(F& f) {
    f.str(lead_text);
    f.u32(lead_word);
    f.array16(count, items);
  }
  DECLARE_MESSAGE(CSSNewItemRequest);
};

struct CSSNewSkillRequest : CMessageBody {
  char lead_text[36] = {};
  unsigned lead_word = 0;
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.str(lead_text);
    f.u32(lead_word);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CSSNewSkillRequest);
};

struct CSSGetPlayerInfoRequest : CMessageBody {
  char lead_text[36] = {};
  unsigned lead_word = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.str(lead_text);
    f.u32(lead_word);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CSSGetPlayerInfoRequest);
};

// The servers' twin of CGetPlayerInfoResponse: the head record without its
// totals, no game-role list and no system record, and a statistics-score list
// at the end. The lists are owned by the body.
struct CSSGetPlayerInfoResponse : CMessageBody {
  enum : unsigned {
    PART_KERNEL = 0x1,  // player_kernel_info alone
    PART_TMP = 0x2,
    PART_GENERALS = 0x8,
    PART_SKILLS = 0x10,
    PART_ITEMS = 0xe0,
    PART_SOULS = 0x700,
    PART_TASKS = 0x1000,
    PART_TONGJI = 0x8000,
    PART_TONGJI_SCORES = 0x10000,
  };

  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0, word2 = 0;
  unsigned flags = 0;
  player_kernel_info kernel = {};
  tmp_info tmp = {};
  tongji_info tongji1 = {};
  tongji_info tongji2 = {};
  std::vector<skill_info> skills;
  std::vector<general_info> generals;
  std::vector<soul_info> souls;
  std::vector<item_info> items;
  std::vector<task_info> tasks;
  std::vector<tongji_score_t> tongji_scores;

  template <class F> void fields(F& f) {
    f.u32(lead_word);
    f.str(lead_text);
    f.u32(word1);
    f.u32(word2);
    f.u32(flags);
    if (flags & PART_KERNEL) f.record(kernel);
    if (flags & PART_TMP) f.record(tmp);
    if (flags & PART_TONGJI) {
      f.record(tongji1);
      f.record(tongji2);
    }
    if (flags & PART_SKILLS) f.list(skills);
    if (flags & PART_GENERALS) f.list(generals);
    if (flags & PART_SOULS) f.list(souls);
    if (flags & PART_ITEMS) f.list(items);
    if (flags & PART_TASKS) f.list(tasks);
    if (flags & PART_TONGJI_SCORES) f.list(tongji_scores);
  }
  DECLARE_MESSAGE(CSSGetPlayerInfoResponse);
};

// The servers' twin of CGetPlayerMiscDataResponse: the same seven sections
// with the same bits and order, and nothing after them.
struct CSSGetPlayerMiscDataResponse : CMessageBody {
  using Parts = CGetPlayerMiscDataResponse;

  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0;
  unsigned flags = 0;
  instance_info instance = {};
  statistics_info statistics = {};
  player_settings settings = {};
  compensate_info compensate = {};
  repay_info repay = {};
  std::vector<mapscore_info> map_scores;
  endless_info endless = {};
  daily_activity_info daily_activity = {};

  template <class F> void fields(F& f) {
    f.u32(lead_word);
    f.str(lead_text);
    f.u32(word1);
    f.u32(flags);
    if (flags & Parts::PART_INSTANCE) f.record(instance);
    if (flags & Parts::PART_STATISTICS) f.record(statistics);
    if (flags & Parts::PART_SETTINGS) f.record(settings);
    if (flags & Parts::PART_COMPENSATE) {
      f.record(compensate);
      f.record(repay);
    }
    if (flags & Parts::PART_MAP_SCORES) f.list(map_scores);
    if (flags & Parts::PART_ENDLESS) f.record(endless);
    if (flags & Parts::PART_DAILY_ACTIVITY) f.record(daily_activity);
  }
  DECLARE_MESSAGE(CSSGetPlayerMiscDataResponse);
};

struct CSSUpdateInstanceItemRequest : CMessageBody {
  char lead_text[36] = {};
  unsigned lead_word = 0;
  unsigned word1 = 0;
  unsigned list[6] = {};
  unsigned word2 = 0, word3 = 0, word4 = 0, word5 = 0, word6 = 0;

  template <class F> void fields(F& f) {
    f.str(lead_text);
    f.u32(lead_word);
    f.u32(word1);
    f.fixed(list);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_MESSAGE(CSSUpdateInstanceItemRequest);
};

// The two last members are 32-bit: the encoder writes each as 16 bits and the
// decoder reads each as 32, so the class does not read back what it writes.
// Which width the servers use the client cannot tell; it never exchanges this
// body.
struct CSSUpdateInstanceItemResponse : CMessageBody {
  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0;
  unsigned short half1 = 0;
  unsigned list[6] = {};
  unsigned short half2 = 0;
  unsigned word2 = 0, word3 = 0;
  unsigned last1 = 0, last2 = 0;

  template <class F> void fields(F& f) {
    f.u32(lead_word);
    f.str(lead_text);
    f.u32(word1);
    f.u16(half1);
    f.fixed(list);
    f.u16(half2);
    f.u32(word2);
    f.u32(word3);
    if (f.decoding) {
      f.u32(last1);
      f.u32(last2);
    } else {
      f.u16(last1);
      f.u16(last2);
    }
  }
  DECLARE_MESSAGE(CSSUpdateInstanceItemResponse);
};

// The temporary counters as counted arrays. A new body has every count at its
// array's capacity (12, 10, 10, 10, 20, 6, 5), so it sends every array full.
struct CSSUpdateTmpAllRequest : CMessageBody {
  char lead_text[36] = {};
  unsigned lead_word = 0;
  unsigned word1 = 0;
  unsigned short a_count = 12;
  unsigned a[12] = {};
  unsigned short b_count = 10;
  unsigned short b[10] = {};
  unsigned short c_count = 10;
  unsigned short c[10] = {};
  unsigned short d_count = 10;
  unsigned d[10] = {};
  unsigned short e_count = 20;
  unsigned e[20] = {};
  unsigned short f_count = 6;
  unsigned f[6] = {};
  unsigned short g_count = 5;
  unsigned g[5] = {};
  unsigned word2 = 0;

  template <class V> void fields(V& v) {
    v.str(lead_text);
    v.u32(lead_word);
    v.u32(word1);
    v.array16(a_count, a);
    v.array16(b_count, b);
    v.array16(c_count, c);
    v.array16(d_count, d);
    v.array16(e_count, e);
    v.array16(f_count, f);
    v.array16(g_count, g);
    v.u32(word2);
  }
  DECLARE_MESSAGE(CSSUpdateTmpAllRequest);
};

// The answer holds the request's arrays with the same presets, but does not
// send the one of capacity 6.
struct CSSUpdateTmpAllResponse : CMessageBody {
  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0, word2 = 0;
  unsigned short a_count = 12;
  unsigned a[12] = {};
  unsigned short b_count = 10;
  unsigned short b[10] = {};
  unsigned short c_count = 10;
  unsigned short c[10] = {};
  unsigned short d_count = 10;
  unsigned d[10] = {};
  unsigned short e_count = 20;
  unsigned e[20] = {};
  unsigned short f_count = 6;  // held, not sent
  unsigned f[6] = {};
  unsigned short g_count = 5;
  unsigned g[5] = {};
  unsigned word3 = 0;

  template <class V> void fields(V& v) {
    v.u32(lead_word);
    v.str(lead_text);
    v.u32(word1);
    v.u32(word2);
    v.array16(a_count, a);
    v.array16(b_count, b);
    v.array16(c_count, c);
    v.array16(d_count, d);
    v.array16(e_count, e);
    v.array16(g_count, g);
    v.u32(word3);
  }
  DECLARE_MESSAGE(CSSUpdateTmpAllResponse);
};

struct CSSGetSystemNoticeResponse : CMessageBody {
  static constexpr unsigned kTextCapacity = 8;
  static constexpr unsigned kNoticeCapacity = 8;
  static constexpr unsigned kWordCapacity = 1024;
  static constexpr unsigned kControlCapacity = 64;

  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0, word2 = 0, word3 = 0;
  unsigned short text_count = 0;
  char texts[kTextCapacity][2048] = {};
  unsigned short notice_count = 0;
  system_notice_info notices[kNoticeCapacity] = {};
  unsigned short word_count = 0;
  unsigned words[kWordCapacity] = {};
  unsigned short control_count = 0;
  server_control controls[kControlCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(lead_word);
    f.str(lead_text);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.array16(text_count, texts);
    f.array16(notice_count, notices);
    f.array16(word_count, words);
    f.array16(control_count, controls);
  }
  DECLARE_MESSAGE(CSSGetSystemNoticeResponse);
};

struct CSSCurlRequest : CMessageBody {
  char lead_text[36] = {};
  char url[2048] = {};
  char data[32768] = {};

  template <class F> void fields(F& f) {
    f.str(lead_text);
    f.str(url);
    f.str(data);
  }
  DECLARE_MESSAGE(CSSCurlRequest);
};

// The three lists below have a 32-bit count compared as a signed number.
struct CSSGetAchievementResponse : CMessageBody {
  static constexpr unsigned kCapacity = 128;

  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0;
  unsigned count = 0;
  achievementEle list[kCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(lead_word);
    f.str(lead_text);
    f.u32(word1);
    f.array_s32(count, list);
  }
  DECLARE_MESSAGE(CSSGetAchievementResponse);
};

struct CSSGetChengHaoResponse : CMessageBody {
  static constexpr unsigned kCapacity = 128;

  unsigned lead_word = 0;
  char lead_text[36] = {};
  unsigned word1 = 0;
  unsigned count = 0;
  chenghaoElem list[kCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(lead_word);
    f.str(lead_text);
    f.u32(word1);
    f.array_s32(count, list);
  }
  DECLARE_MESSAGE(CSSGetChengHaoResponse);
};

struct CSSMineStateResponse : CMessageBody {
  static constexpr unsigned kCapacity = 128;

  char lead_text[36] = {};
  unsigned count = 0;
  mineElem mines[kCapacity] = {};

  template <class F> void fields(F& f) {
    f.str(lead_text);
    f.array_s32(count, mines);
  }
  DECLARE_MESSAGE(CSSMineStateResponse);
};
