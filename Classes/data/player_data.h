#pragma once
// The player model the document keeps: the own player's data and the quick
// block of own values that the scripts read.
#include "Classes/data/login_info.h"
#include "Classes/protocol/records_player.h"

// One player's data.
struct player_cache_data {
  int cache_time;         // frame-clock seconds when the record was last filled
  unsigned parts_flags;   // the player-info parts received so far
  player_kernel_info kernel;  // the head record: uid, name, counters

  void reset();
};

// The own player.
struct player_data {
  login_info login;         // the active login record
  player_cache_data own;
  unsigned settings_word;   // line 5 of the account file

  void reset();
};

// Own values kept apart for quick reading.
struct player_quick {
  unsigned m_uid;
  unsigned m_general_dict;
  unsigned short m_level;
  unsigned m_exp_extra;
  unsigned m_exp_level;
  unsigned m_comat_me;
  unsigned m_comat_all;
  unsigned short m_vip_level;
  unsigned short m_weapon_ani;
  unsigned short m_weapon_effect;
  unsigned short m_display3;

  void reset();
};
