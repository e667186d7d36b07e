#pragma once
// The records of a player's data set: the head record and its totals, the
// counters, statistics, skills, souls, generals, items, tasks and game roles
// of the player-info answer, and the further blocks of the misc-data answer.
// The player-info messages carry them, and so do the notices that update
// single parts of the player.
//
// A record declares its members in wire order unless its comment says
// otherwise; members named wordN carry a value the client does not interpret.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/records_items.h"

// The head record of a player.
struct player_kernel_info {
  unsigned uid;
  char name[36];
  unsigned long long value64;  // replaced by section 0x1 of the economy notice
  unsigned counter_0x2;        // section 0x2
  unsigned word1;
  unsigned word2;
  unsigned word3;
  unsigned counter_0x40;       // section 0x40
  unsigned counters[4];        // [1]: section 0x8, [2]: section 0x10
  unsigned word4;
  unsigned recharge_total;     // section 0x80
  unsigned short vip_level;    // section 0x20
  unsigned char byte1;
  unsigned char byte2;
  unsigned word5;
  unsigned word6;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.str(name);
    f.u64(value64);
    f.u32(counter_0x2);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(counter_0x40);
    f.fixed(counters);
    f.u32(word4);
    f.u32(recharge_total);
    f.u16(vip_level);
    f.u8(byte1);
    f.u8(byte2);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_RECORD(player_kernel_info);
};

// The computed totals shown for a player.
struct player_calc {
  unsigned main_general;  // the configuration id shown for the player
  unsigned short level;
  unsigned comat_all;     // total combat power
  unsigned comat_me;      // own combat power
  unsigned short weapon_ani;
  unsigned short weapon_effect;
  unsigned short display3;

  template <class F> void fields(F& f) {
    f.u32(main_general);
    f.u16(level);
    f.u32(comat_all);
    f.u32(comat_me);
    f.u16(weapon_ani);
    f.u16(weapon_effect);
    f.u16(display3);
  }
  DECLARE_RECORD(player_calc);
};

// The temporary counters. On the wire: u32; u32[12]; u16[10]; u16[10];
// u32[10]; u32[20]; u32[6]; u32[5]. The first word and the twelve after it
// are held as one array A, so that A7 is A[7] as the player model names them.
struct tmp_info {
  unsigned A[13];
  unsigned short B[10];
  unsigned short C[10];
  unsigned D[10];
  unsigned E[20];
  unsigned F[6];
  unsigned G[5];

  template <class V> void fields(V& f) {
    f.fixed(A);
    f.fixed(B);
    f.fixed(C);
    f.fixed(D);
    f.fixed(E);
    f.fixed(F);
    f.fixed(G);
  }
  DECLARE_RECORD(tmp_info);
};

struct tongji_info {
  unsigned long long totals[3];
  unsigned words[49];

  template <class F> void fields(F& f) {
    f.fixed(totals);
    f.fixed(words);
  }
  DECLARE_RECORD(tongji_info);
};

struct system_info {
  unsigned word1;
  unsigned word2;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_RECORD(system_info);
};

struct item_info {
  unsigned uid;
  unsigned base_id;       // the key of the item configuration table
  unsigned upgrade;       // the value that upgrades replace
  unsigned word1;
  unsigned word2;
  unsigned short sockets[3];
  unsigned word3;
  unsigned equip_pos;     // -1: not worn

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u32(base_id);
    f.u32(upgrade);
    f.u32(word1);
    f.u32(word2);
    f.fixed(sockets);
    f.u32(word3);
    f.u32(equip_pos);
  }
  DECLARE_RECORD(item_info);
};

struct skill_info {
  unsigned word1, word2, word3, word4;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_RECORD(skill_info);
};

struct soul_info {
  unsigned word1, word2, word3, word4, word5, word6, word7;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
  }
  DECLARE_RECORD(soul_info);
};

struct general_info {
  unsigned word1;
  unsigned dict;       // general configuration id, also the arrival text's id
  unsigned exp;
  unsigned level;      // derived from exp through the role table
  unsigned announce;   // 1: the arrival is shown as a floating text
  unsigned word2;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(dict);
    f.u32(exp);
    f.u32(level);
    f.u32(announce);
    f.u32(word2);
  }
  DECLARE_RECORD(general_info);
};

struct task_info {
  unsigned word1, word2, word3, word4, word5, word6;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_RECORD(task_info);
};

struct game_role_info {
  unsigned short half1, half2, half3, half4, half5, half6, half7;
  unsigned word1, word2, word3, word4;
  unsigned short half8, half9;
  unsigned word5, word6, word7, word8, word9, word10, word11, word12, word13, word14;
  unsigned list1[5];
  unsigned list2[5];

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.u16(half2);
    f.u16(half3);
    f.u16(half4);
    f.u16(half5);
    f.u16(half6);
    f.u16(half7);
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u16(half8);
    f.u16(half9);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
    f.u32(word9);
    f.u32(word10);
    f.u32(word11);
    f.u32(word12);
    f.u32(word13);
    f.u32(word14);
    f.fixed(list1);
    f.fixed(list2);
  }
  DECLARE_RECORD(game_role_info);
};

struct instance_info {
  unsigned word1;
  unsigned list[6];
  unsigned word2, word3, word4, word5, word6;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.fixed(list);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
  }
  DECLARE_RECORD(instance_info);
};

// The leading member is not sent; decode sets it to 0.
struct statistics_info {
  unsigned unsent;
  unsigned word1, word2, word3, word4, word5, word6, word7, word8, word9, word10, word11, word12, word13,
      word14, word15;
  unsigned long long value64;
  unsigned word16, word17, word18, word19, word20;

  template <class F> void fields(F& f) {
    if (f.decoding) unsent = 0;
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
    f.u32(word13);
    f.u32(word14);
    f.u32(word15);
    f.u64(value64);
    f.u32(word16);
    f.u32(word17);
    f.u32(word18);
    f.u32(word19);
    f.u32(word20);
  }
  DECLARE_RECORD(statistics_info);
};

struct endless_info {
  unsigned word1;
  unsigned list1[10];
  unsigned list2[3];
  unsigned list3[3];
  unsigned list4[3];
  unsigned word2, word3, word4, word5, word6, word7, word8;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.fixed(list1);
    f.fixed(list2);
    f.fixed(list3);
    f.fixed(list4);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
  }
  DECLARE_RECORD(endless_info);
};

// The player's settings block. Declared as the 8-word array, the 4-word array
// and two words; the wire sends the 4-word array, the two words, then the
// 8-word array.
struct player_settings {
  unsigned settings[8];       // the words the settings update request sends
  unsigned battle_unlock[4];  // the unlock slots of the battle-unlock notice
  unsigned word1;
  unsigned unlocked_scene_bits;

  template <class F> void fields(F& f) {
    f.fixed(battle_unlock);
    f.u32(word1);
    f.u32(unlocked_scene_bits);
    f.fixed(settings);
  }
  DECLARE_RECORD(player_settings);
};

// The leading member is neither sent nor changed by decode.
struct mapscore_info {
  unsigned unsent;
  unsigned word1, word2, word3;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_RECORD(mapscore_info);
};

struct daily_activity_info {
  unsigned list[16];
  unsigned word1;

  template <class F> void fields(F& f) {
    f.fixed(list);
    f.u32(word1);
  }
  DECLARE_RECORD(daily_activity_info);
};

struct compensate_info {
  unsigned word1, word2;
  unsigned short count;
  simple_id_and_amount items[3];
  unsigned word3, word4;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.array16(count, items);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_RECORD(compensate_info);
};

struct repay_info {
  unsigned word1, word2, word3;
  unsigned short count;
  simple_id_and_amount items[3];
  unsigned word4, word5;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.array16(count, items);
    f.u32(word4);
    f.u32(word5);
  }
  DECLARE_RECORD(repay_info);
};

// One system's storage words; `slot` names its slot (0 to 63).
struct system_storage {
  unsigned slot;
  unsigned short count;
  unsigned values[6];

  template <class F> void fields(F& f) {
    f.u32(slot);
    f.array16(count, values);
  }
  DECLARE_RECORD(system_storage);
};

struct role_uid_and_name {
  unsigned uid;
  char name[36];
  unsigned word1, word2;
  unsigned list[4];

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.str(name);
    f.u32(word1);
    f.u32(word2);
    f.fixed(list);
  }
  DECLARE_RECORD(role_uid_and_name);
};

// The last member is a short sent as u32 (sign-extended; decode keeps the low
// 16 bits).
struct soul_simple_for_client {
  unsigned word1, word2, word3, word4, word5, word6, word7, word8;
  short last;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
    f.u32(word5);
    f.u32(word6);
    f.u32(word7);
    f.u32(word8);
    f.u32(last);
  }
  DECLARE_RECORD(soul_simple_for_client);
};
