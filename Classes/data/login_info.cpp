/*
 * Sets the login record's starting values, builds its account name and supplies the bounded copy
 * that keeps text fields terminated.
 */
#include "Classes/data/login_info.h"

#include <cstdio>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<login_info>, "the active record is a plain copy of the pending one");

void login_info::reset() {
  std::memset(this, 0, sizeof *this);
  login_value = kNoLoginValue;
  guest_flag = 1;
  auto_login = 1;
}

bool login_info::make_account_name() {
  const int n = std::snprintf(account_name, sizeof account_name, "%s_%s", user_id, channel_id);
  return n >= 0 && static_cast<std::size_t>(n) < sizeof account_name;
}

bool copy_field(char* field, std::size_t size, const char* text, std::size_t length) {
  if (size == 0) return length == 0;
  std::size_t n = 0;
  if (text) {
    while (n < length && text[n] != '\0') ++n;
  }
  // The NUL needs a byte of its own: in a 4-byte field "abc" fits, while "abcd" becomes "abc" and
  // returns false.
  const bool fits = n < size;
  if (!fits) n = size - 1;
  if (n) std::memcpy(field, text, n);
  std::memset(field + n, 0, size - n);
  return fits;
}
