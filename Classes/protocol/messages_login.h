#pragma once
// The start of a connection (server list, version check and login notices
// from the account server; login and registration on the game server) and the
// small notices and requests that keep the player's account state current:
// kick, server busy, day change, counter updates, unlocks, settings, renaming,
// invitation and gift codes.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_player.h"
#include "Classes/protocol/records_server_list.h"

// 0x1001 to the account server; the text is sent empty.
struct CGetServerListRequest : CMessageBody {
  char text[36] = {};

  template <class F> void fields(F& f) { f.str(text); }
  DECLARE_MESSAGE(CGetServerListRequest);
};

// 0x1002 from the account server. The player document copies every server
// into the configuration's server map; 512 entries keep the body within the
// dispatch buffer with room to spare.
struct CGetServerListResponse : CMessageBody {
  static constexpr unsigned kServerCapacity = 512;

  unsigned result = 0;
  char text[36] = {};
  unsigned short recent_count = 0;
  recent_login_t recent[3] = {};
  unsigned short server_count = 0;
  server_t servers[kServerCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(text);
    f.array16(recent_count, recent);
    f.array16(server_count, servers);
  }
  DECLARE_MESSAGE(CGetServerListResponse);
};

// 0x1003 to the account server: the player document sends 4 versions, taken
// from its configuration's version records.
struct CGetVersionCheckRequest : CMessageBody {
  static constexpr unsigned kVersionCapacity = 16;

  unsigned short count = 0;
  unsigned versions[kVersionCapacity] = {};

  template <class F> void fields(F& f) { f.array16(count, versions); }
  DECLARE_MESSAGE(CGetVersionCheckRequest);
};

// 0x1004 from the account server: on result 0 the configuration parses the
// text as its version description.
struct CGetVersionCheckResponse : CMessageBody {
  unsigned result = 0;
  char text[65280] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(text);
  }
  DECLARE_MESSAGE(CGetVersionCheckResponse);
};

// 0x2001, answered by 0x2002.
struct CLoginRequest : CMessageBody {
  char account[128] = {};    // the user id, an underscore and the channel id
  char channel_id[36] = {};
  unsigned server_id = 0;
  char text[64] = {};
  unsigned short name_count = 0;  // the player document sends 0
  char names[32][36] = {};
  unsigned login_number = 0;  // returned by the previous login; 0 before the first

  template <class F> void fields(F& f) {
    f.str(account);
    f.str(channel_id);
    f.u32(server_id);
    f.str(text);
    f.array16(name_count, names);
    f.u32(login_number);
  }
  DECLARE_MESSAGE(CLoginRequest);
};

// 0x2002.
struct CLoginResponse : CMessageBody {
  enum : unsigned {
    RESULT_LOGIN_AGAIN = 0x800A,  // the player document logs in again at once
    RESULT_SHOWN = 0x8007,        // shown as a floating message
  };

  unsigned result = 0;
  char account[128] = {};
  char text[36] = {};
  unsigned word1 = 0;
  unsigned uid = 0;
  unsigned login_number = 0;  // kept, and sent back in the next login request
  unsigned word2 = 0;
  unsigned word3 = 0;
  unsigned pay_server = 0;
  unsigned pay_flag = 0;  // non-zero: purchases take the channel's special route

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(account);
    f.str(text);
    f.u32(word1);
    f.u32(uid);
    f.u32(login_number);
    f.u32(word2);
    f.u32(word3);
    f.u32(pay_server);
    f.u32(pay_flag);
  }
  DECLARE_MESSAGE(CLoginResponse);
};

// 0x2004, answered by 0x2005.
struct CRegisterRequest : CMessageBody {
  char account[128] = {};
  char user_id[128] = {};
  char text1[128] = {};
  char channel_id[36] = {};
  unsigned server_id = 0;
  char empty1[36] = {};   // sent empty
  char empty2[128] = {};  // sent empty
  unsigned word1 = 0;
  unsigned word2 = 0;
  char text2[36] = {};
  char text3[64] = {};
  unsigned short name_count = 0;  // sent as 0
  char names[32][36] = {};

  template <class F> void fields(F& f) {
    f.str(account);
    f.str(user_id);
    f.str(text1);
    f.str(channel_id);
    f.u32(server_id);
    f.str(empty1);
    f.str(empty2);
    f.u32(word1);
    f.u32(word2);
    f.str(text2);
    f.str(text3);
    f.array16(name_count, names);
  }
  DECLARE_MESSAGE(CRegisterRequest);
};

// 0x2005.
struct CRegisterResponse : CMessageBody {
  unsigned result = 0;
  char text[128] = {};
  unsigned word1 = 0;
  unsigned uid = 0;
  unsigned login_number = 0;
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(text);
    f.u32(word1);
    f.u32(uid);
    f.u32(login_number);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CRegisterResponse);
};

// 0x20d7 from the account server: up to 8 notice texts, one per notice slot of
// the player document.
struct CGetLoginNoticeResponse : CMessageBody {
  static constexpr unsigned kNoticeCapacity = 8;

  unsigned word1 = 0, word2 = 0;
  unsigned short count = 0;
  char notices[kNoticeCapacity][2048] = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.array16(count, notices);
  }
  DECLARE_MESSAGE(CGetLoginNoticeResponse);
};

// 0x2077: the player document marks itself as kicked off.
struct CBeKickNotify : CMessageBody {
  unsigned reason = 0;

  template <class F> void fields(F& f) { f.u32(reason); }
  DECLARE_MESSAGE(CBeKickNotify);
};

// 0x20a0.
struct CServerNotify : CMessageBody {
  enum : unsigned { CODE_BUSY = 0x8000 };

  unsigned code = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(code);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CServerNotify);
};

// 0x2079: the day's fresh counters, copied over the player's.
struct CDayChangeNotify : CMessageBody {
  unsigned word1 = 0;
  tmp_info tmp = {};

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.record(tmp);
  }
  DECLARE_MESSAGE(CDayChangeNotify);
};

// 0x20a5: single counters of the player's data; the change type selects which
// ones the values replace (the player document reads up to six). The count is
// compared as a signed 16-bit number.
struct CTmpInfoNotify : CMessageBody {
  static constexpr unsigned kValueCapacity = 64;

  unsigned change_type = 0;  // 1 and 27: the whole player data is asked again
  unsigned short half1 = 0;
  short count = 0;
  unsigned values[kValueCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(change_type);
    f.u16(half1);
    f.array_s16(count, values);
  }
  DECLARE_MESSAGE(CTmpInfoNotify);
};

// 0x2027: decoded, then only broadcast.
struct CSystemOpenStateNotify : CMessageBody {
  unsigned word1 = 0, word2 = 0, word3 = 0, word4 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
    f.u32(word4);
  }
  DECLARE_MESSAGE(CSystemOpenStateNotify);
};

// 0x2078: the last three words replace three unlock words of the player.
struct CUnlockChangeNotify : CMessageBody {
  unsigned word1 = 0;
  unsigned unlock1 = 0, unlock2 = 0, unlock3 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(unlock1);
    f.u32(unlock2);
    f.u32(unlock3);
  }
  DECLARE_MESSAGE(CUnlockChangeNotify);
};

// 0x20ce.
struct CUnlockBattleNotify : CMessageBody {
  unsigned index = 0;  // 0 to 3; other values are ignored
  unsigned value = 0;

  template <class F> void fields(F& f) {
    f.u32(index);
    f.u32(value);
  }
  DECLARE_MESSAGE(CUnlockBattleNotify);
};

// The value lists of the settings messages: the player document sends the 8
// words of its settings block; the answer may hold more.
constexpr unsigned kSettingsValueCapacity = 64;

// 0x2090.
struct CUpdateUserSettingsRequest : CMessageBody {
  unsigned settings_word = 0;  // the fifth line of the account file
  unsigned short count = 0;
  unsigned values[kSettingsValueCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(settings_word);
    f.array16(count, values);
  }
  DECLARE_MESSAGE(CUpdateUserSettingsRequest);
};

// 0x2091: decoded, then only broadcast.
struct CUpdateUserSettingsResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  unsigned short count = 0;
  unsigned values[kSettingsValueCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.array16(count, values);
  }
  DECLARE_MESSAGE(CUpdateUserSettingsResponse);
};

// 0x201c.
struct CChangeRoleNameRequest : CMessageBody {
  char name[36] = {};

  template <class F> void fields(F& f) { f.str(name); }
  DECLARE_MESSAGE(CChangeRoleNameRequest);
};

// 0x201d: the name now in force.
struct CChangeRoleNameResponse : CMessageBody {
  unsigned result = 0;
  char name[36] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(name);
  }
  DECLARE_MESSAGE(CChangeRoleNameResponse);
};

// 0x220c.
struct CBindInviteRequest : CMessageBody {
  char code[36] = {};

  template <class F> void fields(F& f) { f.str(code); }
  DECLARE_MESSAGE(CBindInviteRequest);
};

// 0x220d: the result is always shown.
struct CBindInviteResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CBindInviteResponse);
};

// 0x20ca.
struct CUseActiveCodeRequest : CMessageBody {
  char code[64] = {};

  template <class F> void fields(F& f) { f.str(code); }
  DECLARE_MESSAGE(CUseActiveCodeRequest);
};

// 0x20cb.
struct CUseActiveCodeResponse : CMessageBody {
  unsigned result = 0;  // non-zero: the fixed text 21319 is shown
  char code[64] = {};
  unsigned reward_id = 0;  // shown as a reward message on success
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(code);
    f.u32(reward_id);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CUseActiveCodeResponse);
};
