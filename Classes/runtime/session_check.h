#pragma once
// The channel's session check: the Java side hands over a login session id and
// the verifying server's URL; the check signs the id with the application key
// (the setting "channel_app_key", 32 lowercase hexadecimal digits that the
// verifying server holds as well), posts one JSON text to the URL and blocks
// its calling thread until the answer is in (connect time-out 10 s, total
// 20 s). The session id, the signature and the answer are never logged.
#include <cstddef>
#include <optional>
#include <string>

namespace session_check {

constexpr const char* kAppKeySetting = "channel_app_key";
// The transfer's URL field and the body's buffer, each with its NUL: a longer
// URL or body is not posted.
constexpr std::size_t kUrlCapacity = 256;
constexpr std::size_t kBodyCapacity = 512;
// The answer's buffer: at most 65279 bytes are kept; the rest of a longer
// answer goes nowhere.
constexpr std::size_t kAnswerCapacity = 65280;

struct timeouts {
  long connect_ms = 10000;
  long total_ms = 20000;
};

// True for 32 lowercase hexadecimal digits.
bool valid_app_key(const std::string& key);
// The lowercase hexadecimal MD5 of "sid=" + sid + key.
std::string sign(const std::string& sid, const std::string& key);
// The text as the inside of a JSON string: quote, backslash and control
// characters escaped; other bytes as they are.
std::string json_escape(const std::string& text);
// The posted text:
//   {\t"id":<id>,\n\t"data":{"sid":"<sid, escaped>"},\n\t"game":{"gameId":<game id>},\n\t"sign":"<sign>"\n\t}\n
// False (out untouched) when it would not fit the body's buffer.
bool body(std::string& out, int id, const std::string& sid, int game_id, const std::string& signature);

// The whole check, with id the current time in seconds: the answer, or
// nothing when the check failed (a bad key, a URL or body too long, no
// connection, a time-out, an HTTP error status or a broken transfer); the
// system log says which (tag "PluginChannel").
std::optional<std::string> verify(const std::string& url, const std::string& sid, int game_id,
                                  const std::string& key, int id, const timeouts& limits = timeouts());

}  // namespace session_check
