// The channel's session check against the loopback HTTP server, which records
// the bodies it is posted: the exact text and its signature (MD5 from
// libtomcrypt), the session id escaped, the answer cut to its buffer, and every
// way the check can fail, which gives no answer at all.
#include "Classes/runtime/session_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/support/hex.h"
#include "tests/support/md5_reference.h"
#include "tests/support/peer_process.h"
#include "tests/support/stdout_capture.h"

namespace {

using testing_support::from_hex;
using testing_support::HttpServer;
using testing_support::reference_md5_hex;

// Keys are 32 lowercase hexadecimal digits; the last test shows that a short key, capitals or a
// stray letter stop the post.
const std::string kKey = "0123456789abcdef0123456789abcdef";
// Ten digits long, which the body length of 107 in the last test counts on.
constexpr int kId = 1700000000;

// The temporary stream closes at the end of the statement, so the bytes are on disk before a
// request asks for them. Binary mode keeps the sizes exact.
void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SessionCheck, PostsTheSignedTextAndReturnsTheAnswer) {
  HttpServer http;
  write_file(http.root() + "/verify", R"({"state":{"code":1},"data":{"accountId":"42"}})");
  // The id goes in raw as sid and must appear in the posted JSON as sid_in_body: a"b\c is sent as
  // a\"b\\c.
  struct Case {
    const char* name;
    std::string sid;
    std::string sid_in_body;
  };
  const Case cases[] = {
      {"plain", "3f9a-77c1", "3f9a-77c1"},
      {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c"},
      {"control bytes", "l1\nl2\t\x01", "l1\\nl2\\t\\u0001"},
      {"utf-8 kept", "\xe5\x85\xb3", "\xe5\x85\xb3"},
      {"empty", "", ""},
  };
  size_t posts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::StderrCapture log;
    const auto answer = session_check::verify(http.url("/verify"), c.sid, 7, kKey, kId);
    const std::string lines = log.text();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(R"({"state":{"code":1},"data":{"accountId":"42"}})", *answer);

    // The signature covers the raw id, not its escaped form: MD5 over "sid=", the id and the key,
    // with nothing between the last two.
    const std::string sign = reference_md5_hex("sid=" + c.sid + kKey);
    // One server serves all the cases and its records add up, so the count must grow by one per
    // check and the newest record is this case's.
    const auto records = http.wait_for(++posts);
    ASSERT_EQ(posts, records.size());
    EXPECT_EQ("POST", records.back().text("method"));
    // Comparing the whole body pins the tabs, line breaks and field order as well as the values.
    EXPECT_EQ("{\t\"id\":1700000000,\n\t\"data\":{\"sid\":\"" + c.sid_in_body +
                  "\"},\n\t\"game\":{\"gameId\":7},\n\t\"sign\":\"" + sign + "\"\n\t}\n",
              from_hex(records.back().text("body")));

    // The log says that it posted and that the answer came, and nothing of either.
    EXPECT_NE(std::string::npos, lines.find("session check posted"));
    EXPECT_NE(std::string::npos, lines.find("session check answered"));
    // An empty string is found at position 0 of any text, so the empty id would fail this check
    // without having been logged.
    if (!c.sid.empty()) { EXPECT_EQ(std::string::npos, lines.find(c.sid)); }
    EXPECT_EQ(std::string::npos, lines.find(sign));
    EXPECT_EQ(std::string::npos, lines.find("accountId"));
  }
}

TEST(SessionCheck, EscapesWhatAJsonStringCannotHoldAsItIs) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"abc", "abc"},
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {std::string("\0\x1f", 2), "\\u0000\\u001f"},
      {"\x7f\xc3\xa9/", "\x7f\xc3\xa9/"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.escaped, session_check::json_escape(c.text)) << c.escaped;
}

// An over-long answer is cut, not refused: of 65280 bytes the last one is lost. An empty answer is
// still an answer, unlike a failed check.
TEST(SessionCheck, KeepsAtMost65279BytesOfTheAnswer) {
  HttpServer http;
  const struct {
    size_t size, kept;
  } cases[] = {{0, 0}, {65279, 65279}, {65280, 65279}, {200000, 65279}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::string content(c.size, 'x');
    // Cycling letters let the comparison notice a missing or misplaced piece that a single
    // repeated letter would hide.
    for (size_t i = 0; i < content.size(); ++i) content[i] = char('a' + i % 26);
    write_file(http.root() + "/answer", content);
    const auto answer = session_check::verify(http.url("/answer"), "s", 1, kKey, kId);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(c.kept, answer->size());
    EXPECT_EQ(content.substr(0, c.kept), *answer);
  }
}

TEST(SessionCheck, AFailedCheckGivesNoAnswer) {
  HttpServer http({"--status", "/broken=500", "--stall", "/slow=3", "--cut-once", "/cut=10"});
  write_file(http.root() + "/slow", "late answer");
  write_file(http.root() + "/cut", std::string(100, 'c'));
  const std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::unused_loopback_port()) + "/v";
  // Shortened waits let the stalled case give up within the three seconds allowed below.
  const session_check::timeouts short_wait{1000, 500};
  const struct {
    const char* name;
    std::string url;
  } cases[] = {
      {"connection refused", refused},
      {"error status", http.url("/broken")},
      {"no such file", http.url("/missing")},
      {"time-out", http.url("/slow")},
      {"answer cut short", http.url("/cut")},
      {"not a url", "::"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::StderrCapture log;
    const auto start = std::chrono::steady_clock::now();
    // A transfer that breaks off yields nothing, not even the bytes received, in contrast to the
    // size cut above.
    EXPECT_FALSE(session_check::verify(c.url, "sid", 7, kKey, kId, short_wait).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(std::string::npos, log.text().find("session check failed"));
  }
}

TEST(SessionCheck, WhatDoesNotFitItsBufferIsNotPosted) {
  HttpServer http;
  write_file(http.root() + "/v", "ok");
  const std::string base = http.url("/v");
  // The question mark takes one byte and the q's fill the rest, so the URL is exactly 255 bytes;
  // one more q must stop the post.
  const std::string url_255 = base + "?" + std::string(255 - base.size() - 1, 'q');
  // Without the session id, with a 10-digit id and a one-digit game id, the body takes 107 bytes.
  const std::string sid_fits(511 - 107, 's');
  // The limit applies to the escaped body. With 404 plain characters it is 107 + 404 = 511 bytes
  // and goes out; 403 plus a quote is also 404 characters, but the quote takes two bytes, giving
  // 512.
  const struct {
    const char* name;
    std::string url, sid, key;
    bool posted;
  } cases[] = {
      {"url of 255 bytes", url_255, "sid", kKey, true},
      {"url of 256 bytes", url_255 + "q", "sid", kKey, false},
      {"body of 511 bytes", base, sid_fits, kKey, true},
      {"body of 512 bytes", base, sid_fits + "s", kKey, false},
      {"a quote counts twice", base, sid_fits.substr(1) + "\"", kKey, false},
      {"no key", base, "sid", "", false},
      {"key in capitals", base, "sid", "0123456789ABCDEF0123456789ABCDEF", false},
      {"key of 31 digits", base, "sid", kKey.substr(1), false},
      {"key not hexadecimal", base, "sid", "0123456789abcdef0123456789abcdeg", false},
  };
  size_t posts = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = session_check::verify(c.url, c.sid, 7, c.key, kId);
    EXPECT_EQ(c.posted, answer.has_value());
    // Only rows expected to go out raise the count, so a request sent for a refused row leaves the
    // server with one record too many, in later rows too.
    if (c.posted) ++posts;
    EXPECT_EQ(posts, http.wait_for(posts, std::chrono::milliseconds(c.posted ? 5000 : 200)).size());
  }
}

}  // namespace
