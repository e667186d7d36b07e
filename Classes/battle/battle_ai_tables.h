#pragma once
// The AI tables: rows by AI level 0 to 12 (levels above read row 12),
// columns by the general entry's "ai" 0 to 5.

constexpr int kAiLevels = 13;

// Percentages of AI states 0, 1 and 2 (the other four columns are 0).
extern const int g_ai_fight_n[kAiLevels][7];
extern const int g_ai_fight_f[kAiLevels][7];
extern const int g_ai_run[kAiLevels][7];
extern const float g_ai_atk_aim_dt[kAiLevels][6];
extern const float g_ai_atk_aim_offet_dt[kAiLevels][5];
extern const float g_ai_atk_wait_dt[kAiLevels];
extern const float g_ai_atk_follow_dt[6];
extern const int g_ai_atk_distance_runx[6];
extern const int g_ai_atk_distance_minx[6];
// Weights of reposition directions 0 to 4, for ai 0 to 4.
extern const int g_ai_atk_run_direct_rate[5][5];

// The table row of an AI level.
inline int ai_row(int level) { return level < 0 ? 0 : (level >= kAiLevels ? kAiLevels - 1 : level); }
