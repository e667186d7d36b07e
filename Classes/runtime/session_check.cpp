/*
 * Posts a signed JSON body about a session id to a verifying server and hands back the raw answer.
 * verify checks the key and url length first, then signs the id, builds the body and posts it; a
 * step that fails logs a line and yields nullopt. The answer is not interpreted here, so a
 * returned string, even an empty one, means only that the transfer succeeded, not that the session
 * is valid.
 */
#include "Classes/runtime/session_check.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Classes/runtime/curl_global.h"
#include "message_queue/md5.h"
#include "platform/android/system_log.h"

namespace session_check {

namespace {

constexpr const char* kLogTag = "PluginChannel";
constexpr std::size_t kAppKeyLength = 32;

struct curl_cleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// Keeps what fits the answer's buffer and takes the rest without keeping it,
// so that a long answer still ends as a whole transfer.
std::size_t keep_answer(char* data, std::size_t size, std::size_t count, void* user) {
  auto* answer = static_cast<std::string*>(user);
  const std::size_t n = size * count;
  // The answer never grows past kAnswerCapacity - 1 bytes, so this subtraction cannot wrap. Once
  // it is full, room is 0, yet the whole n is still returned because libcurl takes a smaller count
  // as a write error.
  const std::size_t room = kAnswerCapacity - 1 - answer->size();
  answer->append(data, std::min(n, room));
  return n;
}

std::optional<std::string> post(const std::string& url, const std::string& text, const timeouts& limits) {
  if (curl_global_once() != CURLE_OK) {
    system_log(LOG_PRIO_ERROR, kLogTag, "session check: libcurl does not start");
    return std::nullopt;
  }
  std::unique_ptr<CURL, curl_cleanup> curl(curl_easy_init());
  if (!curl) {
    system_log(LOG_PRIO_ERROR, kLogTag, "session check: no transfer");
    return std::nullopt;
  }
  std::string answer;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HEADER, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_ms);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.total_ms);
  // An error status carries no answer of the verifying server.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  // libcurl keeps this pointer without copying the bytes, so text must stay alive and unchanged
  // until curl_easy_perform returns.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, text.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(text.size()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &keep_answer);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  system_log(LOG_PRIO_DEBUG, kLogTag, "session check posted");
  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) {
    system_log(LOG_PRIO_WARN, kLogTag, "session check failed: %s", curl_easy_strerror(rc));
    return std::nullopt;
  }
  system_log(LOG_PRIO_DEBUG, kLogTag, "session check answered: %zu bytes", answer.size());
  return answer;
}

}  // namespace

bool valid_app_key(const std::string& key) {
  // Uppercase digits are refused: the key is hashed as text, so another case would give another
  // signature.
  return key.size() == kAppKeyLength && std::all_of(key.begin(), key.end(), [](char ch) {
           return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
         });
}

std::string sign(const std::string& sid, const std::string& key) {
  // The id is signed raw, while body sends it JSON-escaped. With the id "ab" and a 32-character
  // key the digest covers 38 bytes: "sid=ab", then the key with no separator.
  const std::string text = "sid=" + sid + key;
  char hex[33];
  md5_string(text.data(), hex, text.size());
  return hex;
}

std::string json_escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          char escaped[7];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

bool body(std::string& out, int id, const std::string& sid, int game_id, const std::string& signature) {
  char text[kBodyCapacity];
  const int n = std::snprintf(text, sizeof text,
                              "{\t\"id\":%d,\n\t\"data\":{\"sid\":\"%s\"},\n\t\"game\":{\"gameId\":%d},\n"
                              "\t\"sign\":\"%s\"\n\t}\n",
                              id, json_escape(sid).c_str(), game_id, signature.c_str());
  // snprintf returns the length the full text needs, so a result equal to the buffer size already
  // means a cut body. On failure out is left untouched.
  if (n < 0 || std::size_t(n) >= sizeof text) return false;
  out.assign(text, std::size_t(n));
  return true;
}

std::optional<std::string> verify(const std::string& url, const std::string& sid, int game_id,
                                  const std::string& key, int id, const timeouts& limits) {
  if (!valid_app_key(key)) {
    system_log(LOG_PRIO_ERROR, kLogTag,
               "session check: the setting %s is missing or not 32 lowercase hexadecimal digits; not posted",
               kAppKeySetting);
    return std::nullopt;
  }
  if (url.size() >= kUrlCapacity) {
    system_log(LOG_PRIO_ERROR, kLogTag, "session check: the url has %zu bytes, more than %zu; not posted",
               url.size(), kUrlCapacity - 1);
    return std::nullopt;
  }
  std::string text;
  if (!body(text, id, sid, game_id, sign(sid, key))) {
    system_log(LOG_PRIO_ERROR, kLogTag, "session check: the session id does not fit the %zu-byte body; not posted",
               kBodyCapacity);
    return std::nullopt;
  }
  return post(url, text, limits);
}

}  // namespace session_check
