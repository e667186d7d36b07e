#pragma once
// The game-server messages of tasks (accept, finish, claim, cancel; the
// task-state and daily-task notices), achievements (the list, single updates,
// the reward) and titles (the list, single updates, activating and showing).
//
// The four task requests are answered by the task-state notice 0x2026, and
// the achievement list request 0x210e by 0x210d. The two list answers are
// kept whole by the player document; their 128 slots start zeroed. Their
// counts differ on the wire: the achievement list sends 16 bits into a 32-bit
// member, the title list 32 bits compared as a signed number.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/records_items.h"
#include "Classes/protocol/records_social.h"

// 0x2020, answered by 0x2026.
struct CAcceptTaskRequest : CMessageBody {
  unsigned task = 0;
  unsigned arg = 0;

  template <class F> void fields(F& f) {
    f.u32(task);
    f.u32(arg);
  }
  DECLARE_MESSAGE(CAcceptTaskRequest);
};

// 0x2021.
struct CAcceptTaskResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CAcceptTaskResponse);
};

// 0x201e, answered by 0x2026.
struct CFinishTaskRequest : CMessageBody {
  unsigned task = 0;
  unsigned zero = 0;  // sent as 0

  template <class F> void fields(F& f) {
    f.u32(task);
    f.u32(zero);
  }
  DECLARE_MESSAGE(CFinishTaskRequest);
};

// 0x201f.
struct CFinishTaskResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CFinishTaskResponse);
};

// 0x2022, answered by 0x2026.
struct CGetTaskRewardRequest : CMessageBody {
  unsigned task = 0;
  unsigned slot_word = 0;  // a word of the player's entry for the task
  unsigned choice = 0;

  template <class F> void fields(F& f) {
    f.u32(task);
    f.u32(slot_word);
    f.u32(choice);
  }
  DECLARE_MESSAGE(CGetTaskRewardRequest);
};

// 0x2023.
struct CGetTaskRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;
  unsigned reward_id = 0;  // shown as a reward message on success

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(reward_id);
  }
  DECLARE_MESSAGE(CGetTaskRewardResponse);
};

// 0x2024, answered by 0x2026.
struct CCancelTaskRequest : CMessageBody {
  unsigned task = 0;

  template <class F> void fields(F& f) { f.u32(task); }
  DECLARE_MESSAGE(CCancelTaskRequest);
};

// 0x2025.
struct CCancelTaskResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
  }
  DECLARE_MESSAGE(CCancelTaskResponse);
};

// 0x2026: the answer of the four task requests.
struct CTaskStateNotify : CMessageBody {
  unsigned status = 0;  // 1 or 2: may be cancelled and finished; 3: reward due
  unsigned task = 0;
  unsigned slot_word = 0;  // kept with the task, sent back with its reward claim
  unsigned kind = 0;       // 0 to 3; the notice is ignored for larger values
  unsigned word1 = 0, word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(status);
    f.u32(task);
    f.u32(slot_word);
    f.u32(kind);
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CTaskStateNotify);
};

// 0x2093.
struct CDailyTaskinfoNotify : CMessageBody {
  unsigned short half1 = 0;
  daily_task_info info = {};

  template <class F> void fields(F& f) {
    f.u16(half1);
    f.record(info);
  }
  DECLARE_MESSAGE(CDailyTaskinfoNotify);
};

// 0x210e, answered by 0x210d.
struct CGetAchievementRequest : CMessageBody {
  unsigned zero = 0;  // sent as 0

  template <class F> void fields(F& f) { f.u32(zero); }
  DECLARE_MESSAGE(CGetAchievementRequest);
};

// 0x210d. The count is a 32-bit member carried as 16 bits: the decoder
// stores the value read with the upper half 0.
struct CGetAchievementResponse : CMessageBody {
  static constexpr unsigned kCapacity = 128;

  unsigned word1 = 0;
  unsigned count = 0;
  achievementEle list[kCapacity] = {};  // every slot starts at 0

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.array16(count, list);
  }
  DECLARE_MESSAGE(CGetAchievementResponse);
};

// 0x210c: the one achievement that changed.
struct CAchievementNotify : CMessageBody {
  achievementEle achievement = {};

  template <class F> void fields(F& f) { f.record(achievement); }
  DECLARE_MESSAGE(CAchievementNotify);
};

// 0x210f, answered by 0x2110: 4 bytes, the claim's second argument. The first
// argument is held in front of it and not sent.
struct CGetAchievementRewardRequest : CMessageBody {
  unsigned first_arg = 0;  // not sent
  unsigned second_arg = 0;

  template <class F> void fields(F& f) { f.u32(second_arg); }
  DECLARE_MESSAGE(CGetAchievementRewardRequest);
};

// 0x2110.
struct CGetAchievementRewardResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  unsigned reward_id = 0;  // shown as a reward message on success

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(reward_id);
  }
  DECLARE_MESSAGE(CGetAchievementRewardResponse);
};

// 0x2113, answered by 0x2114.
struct CGetChengHaoRequest : CMessageBody {
  unsigned quiet = 0;

  template <class F> void fields(F& f) { f.u32(quiet); }
  DECLARE_MESSAGE(CGetChengHaoRequest);
};

// 0x2114. The 32-bit count is compared as a signed number: a count with the
// top bit set carries no titles.
struct CGetChengHaoResponse : CMessageBody {
  static constexpr unsigned kCapacity = 128;

  unsigned word1 = 0;
  unsigned count = 0;
  chenghaoElem list[kCapacity] = {};  // every slot starts at 0

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.array_s32(count, list);
  }
  DECLARE_MESSAGE(CGetChengHaoResponse);
};

// 0x2112: the one title that changed.
struct CChengHaoNotify : CMessageBody {
  chenghaoElem title = {};

  template <class F> void fields(F& f) { f.record(title); }
  DECLARE_MESSAGE(CChengHaoNotify);
};

// 0x2116.
struct CActiveChengHaoStateRequest : CMessageBody {
  unsigned title = 0;

  template <class F> void fields(F& f) { f.u32(title); }
  DECLARE_MESSAGE(CActiveChengHaoStateRequest);
};

// 0x2117 (answer to 0x2116) and 0x2119 (answer to 0x2118): the title in its
// new state.
struct CActiveChengHaoStateResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0;
  chenghaoElem title = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.record(title);
  }
  DECLARE_MESSAGE(CActiveChengHaoStateResponse);
};

// 0x2118, answered by 0x2119.
struct CShowChengHaoStateRequest : CMessageBody {
  unsigned title = 0;
  unsigned shown = 0;

  template <class F> void fields(F& f) {
    f.u32(title);
    f.u32(shown);
  }
  DECLARE_MESSAGE(CShowChengHaoStateRequest);
};

// Defined, never exchanged.
struct CChengHaoShowStateResponse : CMessageBody {
  unsigned word1 = 0, word2 = 0, word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CChengHaoShowStateResponse);
};
