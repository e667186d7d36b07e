// Random role names: a first name and a second name by sex.
#include <cstdio>
#include <cstdlib>

#include "Classes/data/global_config.h"
#include "message_queue/thread_log.h"

namespace {

// A name list's count is 16 bits wide.
constexpr int rand_name_list_capacity = 65535;

// Fills `names` with exactly `amount` names from the list element's items;
// items beyond the amount do not fit the list and are cut.
void read_name_list(const config_xml& file, const char* list_name, std::vector<rand_name>& names) {
  const tinyxml2::XMLElement* list = child(file.root(), list_name);
  int amount = attr_int(list, "amount");
  // Checked before the cast to size_t, where a negative amount would turn into a huge size.
  if (amount < 0 || amount > rand_name_list_capacity) {
    LOG_WARN("%s: %s amount %d is outside 0..%d, list left empty", file.path().c_str(), list_name, amount,
             rand_name_list_capacity);
    amount = 0;
  }
  // The amount alone fixes the size. With amount 5 and three items, the last two names stay empty
  // but still count in size().
  names.assign(static_cast<std::size_t>(amount), rand_name{});
  std::size_t n = 0;
  for (const tinyxml2::XMLElement* e : children_named(list, "item")) {
    if (n == names.size()) {
      LOG_WARN("%s: %s has more names than its amount %d, the rest cut", file.path().c_str(), list_name, amount);
      break;
    }
    copy_text(names[n++].data(), sizeof(rand_name), e->Attribute("v"));
  }
}

}  // namespace

int global_config_t::load_rand_name_table() {
  // A filled first-name list means the table is already loaded, so repeated calls are cheap and
  // return 1 without reading the file.
  if (!rand_names_.first_name.empty()) return 1;
  config_xml file;
  if (!open_table("randname_table.xml", file, digest::none)) return 0;
  read_name_list(file, "first_name", rand_names_.first_name);
  read_name_list(file, "second_name_man", rand_names_.second_name_man);
  read_name_list(file, "second_name_woman", rand_names_.second_name_woman);
  return 1;
}

// Until the table is loaded again, make_rand_name writes nothing. Emptying first_name is also what
// lets the next load read the file.
void global_config_t::release_rand_name_table() {
  rand_names_.first_name.clear();
  rand_names_.second_name_man.clear();
  rand_names_.second_name_woman.clear();
}

// `buf` needs room for 71 bytes. It is left untouched when any list is empty, even one the given
// sex does not use.
void global_config_t::make_rand_name(char* buf, int sex) const {
  const auto& first = rand_names_.first_name;
  const auto& men = rand_names_.second_name_man;
  const auto& women = rand_names_.second_name_woman;
  if (!buf || first.empty() || men.empty() || women.empty()) return;
  const rand_name& a = first[static_cast<std::size_t>(lrand48()) % first.size()];
  const rand_name* b;
  if (sex == 0) {
    b = &women[static_cast<std::size_t>(lrand48()) % women.size()];
  } else if (sex == 1) {
    b = &men[static_cast<std::size_t>(lrand48()) % men.size()];
  } else {
    // Any other sex draws from both lists as if they were joined, women first. With 3 women and 5
    // men, i = 4 gives men[1].
    const std::size_t i = static_cast<std::size_t>(lrand48()) % (women.size() + men.size());
    b = i < women.size() ? &women[i] : &men[i - women.size()];
  }
  // 70 bytes and the terminator; a longer name is cut.
  std::snprintf(buf, 71, "%s%s", a.data(), b->data());
}
