// Date-time texts, the open activity groups and the global activity window.
#include <cstdio>
#include <ctime>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

// The format must read six ints in the order year to second; fewer, or a null argument, give -1.
// Year 2020 and month 3 are stored as 120 and 2, as struct tm counts them.
int player_doc::str_to_time_t(const char* text, const char* format) {
  if (!text || !format) return -1;
  struct tm tm {};
  if (std::sscanf(text, format, &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6) {
    return -1;
  }
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;  // the local rule of that date decides
  const time_t t = std::mktime(&tm);
  // This also catches mktime's own -1, and keeps the result within a signed 32-bit int.
  return t < 0 || t > 0x7FFFFFFF ? -1 : int(t);
}

int player_doc::NowTime() { return now(); }

bool player_doc::IsValidTime(int start, int end, int now) { return start < now && now < end; }

namespace {
// Both texts read and the time strictly inside.
bool open_between(const std::string& start, const std::string& end, int now) {
  const int from = player_doc::str_to_time_t(start.c_str());
  const int to = player_doc::str_to_time_t(end.c_str());
  // Without the sign checks, an unreadable start of -1 would pass as long begun.
  return from >= 0 && to >= 0 && player_doc::IsValidTime(from, to, now);
}
}  // namespace

// The list is a snapshot: a group that ends later stays in it until the next call.
void player_doc::init_avalid_activity_group() {
  valid_activity_groups.clear();
  const int t = NowTime();
  for (const activity_group& g : singleton_t<global_config_t>::instance()->activities.groups) {
    if (g.isopen && open_between(g.starttime, g.endtime, t)) valid_activity_groups.push_back(g);
  }
}

std::vector<activity_group> player_doc::get_avalid_activity_group() const { return valid_activity_groups; }

bool player_doc::is_can_open_activity_all() const {
  const activity_groups& all = singleton_t<global_config_t>::instance()->activities;
  return open_between(all.open, all.close, NowTime());
}
