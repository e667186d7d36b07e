#pragma once
// The game-server messages that carry a player's whole data set and its
// changes: the player-info request and its two answers (the main data set and
// the further data set), the economy-change notice, and the developer command.
#include <vector>

#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_player.h"

// 0x2006 (answered by 0x2007) and 0x209a (answered by 0x209b).
struct CGetPlayerInfoRequest : CMessageBody {
  unsigned uid = 0;    // the own uid or another player's
  unsigned parts = 0;  // the parts the answer is to carry

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u32(parts);
  }
  DECLARE_MESSAGE(CGetPlayerInfoRequest);
};

// 0x2007: a player's data set. The parts flags select the sections, which
// stand on the wire in the order of the field list, not of their bits.
struct CGetPlayerInfoResponse : CMessageBody {
  enum : unsigned {
    PART_KERNEL = 0x1,        // player_kernel_info, then player_calc
    PART_TMP = 0x2,
    PART_GENERALS = 0x8,
    PART_SKILLS = 0x10,
    PART_ITEMS = 0xe0,        // any of the three bits
    PART_SOULS = 0x700,       // any of the three bits
    PART_TASKS = 0x1000,
    PART_TONGJI = 0x8000,     // two statistics blocks
    PART_GAME_ROLES = 0x800000,
  };

  unsigned result = 0;
  unsigned uid = 0;
  unsigned flags = 0;
  player_kernel_info kernel = {};
  player_calc calc = {};
  tmp_info tmp = {};
  tongji_info tongji1 = {};
  tongji_info tongji2 = {};
  std::vector<skill_info> skills;
  std::vector<general_info> generals;
  std::vector<soul_info> souls;
  std::vector<item_info> items;
  std::vector<task_info> tasks;
  std::vector<game_role_info> game_roles;
  system_info system = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(flags);
    if (flags & PART_KERNEL) {
      f.record(kernel);
      f.record(calc);
    }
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
    if (flags & PART_GAME_ROLES) f.list(game_roles);
    f.record(system);
  }
  DECLARE_MESSAGE(CGetPlayerInfoResponse);
};

// 0x209b: the further data set. After the seven optional sections comes a
// tail that is always present.
struct CGetPlayerMiscDataResponse : CMessageBody {
  enum : unsigned {
    PART_INSTANCE = 0x1,
    PART_STATISTICS = 0x2,
    PART_SETTINGS = 0x4,
    PART_COMPENSATE = 0x8,  // compensate_info, then repay_info
    PART_MAP_SCORES = 0x10,
    PART_ENDLESS = 0x20,
    PART_DAILY_ACTIVITY = 0x40,
  };
  static constexpr unsigned kStorageCapacity = 64;

  unsigned result = 0;
  unsigned uid = 0;
  unsigned flags = 0;
  instance_info instance = {};
  statistics_info statistics = {};
  player_settings settings = {};
  compensate_info compensate = {};
  repay_info repay = {};
  std::vector<mapscore_info> map_scores;
  endless_info endless = {};
  daily_activity_info daily_activity = {};
  unsigned mine_id = 0;    // kept by the player document
  unsigned mine_time = 0;  // kept by the player document
  std::vector<role_uid_and_name> players;
  unsigned word3 = 0;      // not used by the client
  unsigned short storage_count = 0;
  system_storage storages[kStorageCapacity] = {};
  unsigned group_id = 0;   // the last word, kept by the player document

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(flags);
    if (flags & PART_INSTANCE) f.record(instance);
    if (flags & PART_STATISTICS) f.record(statistics);
    if (flags & PART_SETTINGS) f.record(settings);
    if (flags & PART_COMPENSATE) {
      f.record(compensate);
      f.record(repay);
    }
    if (flags & PART_MAP_SCORES) f.list(map_scores);
    if (flags & PART_ENDLESS) f.record(endless);
    if (flags & PART_DAILY_ACTIVITY) f.record(daily_activity);
    f.u32(mine_id);
    f.u32(mine_time);
    f.list(players);
    f.u32(word3);
    f.array16(storage_count, storages);
    f.u32(group_id);
  }
  DECLARE_MESSAGE(CGetPlayerMiscDataResponse);
};

// 0x209f: changed values of the own player. Each present section carries the
// new value, most of them followed by a word the client reads and does not
// use. The sections follow in the order 0x1, 0x2, 0x4, 0x40, 0x8, 0x10, 0x20,
// 0x80, 0x100.
struct CEconomyChangeNotify : CMessageBody {
  enum : unsigned {
    CHANGED_VALUE64 = 0x1,
    CHANGED_COUNTER_0X2 = 0x2,
    CHANGED_GENERAL_EXP = 0x4,
    CHANGED_COUNTER_0X8 = 0x8,
    CHANGED_COUNTER_0X10 = 0x10,
    CHANGED_VIP_LEVEL = 0x20,
    CHANGED_COUNTER_0X40 = 0x40,
    CHANGED_RECHARGE_TOTAL = 0x80,
    CHANGED_MISC_WORD = 0x100,
  };

  unsigned flags = 0;
  unsigned word1 = 0;  // not used by the client
  unsigned long long value64 = 0;
  unsigned value64_second = 0;
  unsigned counter_0x2 = 0;
  unsigned counter_0x2_second = 0;
  unsigned general_exp = 0;  // experience of general 0, the player's own role
  unsigned general_exp_second = 0;
  unsigned counter_0x40 = 0;
  unsigned counter_0x40_second = 0;
  unsigned counter_0x8 = 0;
  unsigned counter_0x8_second = 0;
  unsigned counter_0x10 = 0;
  unsigned counter_0x10_second = 0;
  unsigned short vip_level = 0;
  unsigned recharge_total = 0;
  unsigned misc_word = 0;

  template <class F> void fields(F& f) {
    f.u32(flags);
    f.u32(word1);
    if (flags & CHANGED_VALUE64) {
      f.u64(value64);
      f.u32(value64_second);
    }
    if (flags & CHANGED_COUNTER_0X2) {
      f.u32(counter_0x2);
      f.u32(counter_0x2_second);
    }
    if (flags & CHANGED_GENERAL_EXP) {
      f.u32(general_exp);
      f.u32(general_exp_second);
    }
    if (flags & CHANGED_COUNTER_0X40) {
      f.u32(counter_0x40);
      f.u32(counter_0x40_second);
    }
    if (flags & CHANGED_COUNTER_0X8) {
      f.u32(counter_0x8);
      f.u32(counter_0x8_second);
    }
    if (flags & CHANGED_COUNTER_0X10) {
      f.u32(counter_0x10);
      f.u32(counter_0x10_second);
    }
    if (flags & CHANGED_VIP_LEVEL) f.u16(vip_level);
    if (flags & CHANGED_RECHARGE_TOTAL) f.u32(recharge_total);
    if (flags & CHANGED_MISC_WORD) f.u32(misc_word);
  }
  DECLARE_MESSAGE(CEconomyChangeNotify);
};

// 0x9F72: a developer command carrying a server-side message, encoded by its
// own class straight into the payload with kPayloadCapacity as the room.
struct CGMCommandRequest : CMessageBody {
  static constexpr unsigned kPayloadCapacity = 0x7D00;

  unsigned uid = 0;       // the sender
  unsigned inner_id = 0;  // the id of the inner server-side message
  unsigned length = 0;
  char payload[kPayloadCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u32(inner_id);
    f.u32(length);
    f.bytes(payload, length);
  }
  DECLARE_MESSAGE(CGMCommandRequest);
};

// The developer command's answer; no id is mapped to it and the client never
// decodes it.
struct CGMCommandResponse : CMessageBody {
  static constexpr unsigned kPayloadCapacity = 0x7D00;

  unsigned word1 = 0, word2 = 0, word3 = 0;
  unsigned length = 0;
  char payload[kPayloadCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(length);
    f.bytes(payload, length);
  }
  DECLARE_MESSAGE(CGMCommandResponse);
};
