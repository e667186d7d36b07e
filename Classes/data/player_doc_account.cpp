// The account file "account.dat" in the writable directory and the developer
// flags word it carries. Plain text, six lines ended by "\n":
//   server id, user id, channel id, extra text, settings word, developer flags.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/PluginChannel.h"
#include "engine_ext/client_settings.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"

namespace {

// Only the start of the file is read.
constexpr std::size_t kAccountFileLimit = 512;
// The developer flags' bits.
constexpr int kFlagDebugSwitch = 0x1;
constexpr int kFlagOpenAllLevels = 0x2;
constexpr int kFlagClearSecondDebug = 0x4;
constexpr int kFlagPlayerBit = 0x10;
constexpr unsigned kPlayerDeveloperBit = 0x20000;

// The next line of [*p, end): its text and length, and *p moved past its "\n".
// False when nothing is left.
bool next_line(const char** p, const char* end, const char** text, std::size_t* length) {
  if (*p >= end) return false;
  const char* start = *p;
  const char* stop = static_cast<const char*>(std::memchr(start, '\n', std::size_t(end - start)));
  if (!stop) stop = end;
  *text = start;
  *length = std::size_t(stop - start);
  *p = stop < end ? stop + 1 : end;
  return true;
}

int line_number(const char* text, std::size_t length) {
  char digits[32];
  copy_field(digits, text, length);
  return std::atoi(digits);
}

}  // namespace

std::string player_doc::account_file_path() {
  return engine::FileUtils::instance()->getWritablePath() + "account.dat";
}

void player_doc::load_account_data() {
  const std::string path = account_file_path();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  char bytes[kAccountFileLimit];
  const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
  const char* p = bytes;
  const char* end = bytes + size;
  // The lines in order; a missing line ends the parsing, the lines before it keep their values.
  using take_line = void (*)(player_doc&, const char*, std::size_t);
  static constexpr take_line kLines[] = {
      [](player_doc& d, const char* t, std::size_t n) { d.login.server_id = d.login.pay_server = line_number(t, n); },
      [](player_doc& d, const char* t, std::size_t n) { copy_field(d.login.user_id, t, n); },
      [](player_doc& d, const char* t, std::size_t n) { copy_field(d.login.channel_id, t, n); },
      [](player_doc& d, const char* t, std::size_t n) { copy_field(d.login.extra_text, t, n); },
      [](player_doc& d, const char* t, std::size_t n) { d.data.settings_word = unsigned(line_number(t, n)); },
      [](player_doc& d, const char* t, std::size_t n) { d.developer_flags = line_number(t, n); },
  };
  const char* text = nullptr;
  std::size_t length = 0;
  for (take_line take : kLines) {
    if (!next_line(&p, end, &text, &length)) break;
    take(*this, text, length);
  }
  if (login.user_id[0]) {
    if (!login.channel_id[0]) copy_field(login.channel_id, kDefaultChannel);
    if (!login.make_account_name()) LOG_WARN("account name cut to %zu bytes", sizeof login.account_name - 1);
  }
  std::fclose(file);
  PluginChannel::getInstance()->setUserId(login.user_id);
  check_me_state(false);
}

bool player_doc::save_account_data() {
  const std::string path = account_file_path();
  FILE* file = std::fopen(path.c_str(), "wb+");
  if (!file) {
    LOG_ERROR("cannot write %s", path.c_str());
    return false;
  }
  std::fprintf(file, "%d\n%s\n%s\n%s\n%d\n%d\n", login.server_id, login.user_id, login.channel_id, login.extra_text,
               int(data.settings_word), developer_flags);
  const bool written = std::fclose(file) == 0;
  if (!written) LOG_ERROR("cannot write %s", path.c_str());
  return written;
}

bool player_doc::is_debug_authorization() const {
  // Without the setting no flags word opens the lock.
  const client_settings& settings = client_settings::instance();
  if (!settings.has("developer_access_code")) return false;
  const long code = settings.number("developer_access_code", -1);
  return code >= 0 && ((unsigned(developer_flags) >> 16) == unsigned(code));
}

void player_doc::check_me_state(bool keep) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  if (developer_flags == 0) {
    if (!keep) config->custom.debug0 = 0;
    return;
  }
  if (!is_debug_authorization()) return;
  if (developer_flags & kFlagDebugSwitch) config->custom.debug0 = 1;
  if (config->custom.debug0) {
    if (developer_flags & kFlagOpenAllLevels) {
      for (open_level& entry : config->open_levels) entry.lv = 0;
    }
    if (developer_flags & kFlagClearSecondDebug) config->custom.debug1 = 0;
  }
  if (developer_flags & kFlagPlayerBit) player_flags |= kPlayerDeveloperBit;
}
