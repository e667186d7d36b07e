/*
 * Implements the helpers of the document tests: a window that records each broadcast it receives,
 * builders for server packages and hex fields, and a filter for floating texts in a log. A Journal
 * receives messages from construction to destruction. For the three messages that carry pointers
 * it copies what it needs during the call, then journals the record, so tests can look at it after
 * the sender's objects are gone.
 */
#include "tests/Classes/data/doc_fixture.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "Classes/data/player_doc.h"
#include "message_queue/thread_table.h"

namespace doc_test {

Journal::Journal() { AddToMessageWnd(); }

Journal::~Journal() { RemoveMessageWnd(); }

long Journal::OnWndMsg(unsigned message, long wparam, long lparam) {
  Broadcast b{message, wparam, lparam, 0, std::string(), PHDR()};
  const bool carries_message =
      message == WM_SERVER_MESSAGE || message == WM_GAME_INSIDE_NOTIFY || message == WM_GAME_INSIDE_RESPONSE;
  if (carries_message) {
    // For these three messages the two parameters are addresses; for others they are plain numbers
    // and must not be dereferenced.
    const auto* header = reinterpret_cast<const PHDR*>(wparam);
    auto* body = reinterpret_cast<CMessageBody*>(lparam);
    b.header_id = header->id;
    b.header = *header;
    b.body_class = class_of(body);
    // Runs before the record joins seen, so inspect finds the journal without the current
    // broadcast, while watch below finds it there.
    if (inspect) inspect(b, *header, body);
  }
  seen.push_back(b);
  if (watch) watch(b);
  return 0;
}

std::vector<Broadcast> Journal::of(unsigned message) const {
  std::vector<Broadcast> out;
  for (const Broadcast& b : seen) {
    if (b.message == message) out.push_back(b);
  }
  return out;
}

// Applies typeid to the object, not the pointer, to get the dynamic class. The demangled name is
// allocated with malloc and is freed here; if demangling fails the raw name is returned.
std::string class_of(const CMessageBody* body) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*body).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(*body).name();
  std::free(name);
  return out;
}

std::string server_package(unsigned id, const std::string& body) {
  // The length counts the 20 header bytes too: a 3-byte body gives 23, sent as 00 00 00 17, high
  // byte first.
  const unsigned words[5] = {unsigned(20 + body.size()), 0, 0, id, 0};
  std::string out;
  for (unsigned w : words) {
    out += char(w >> 24);
    out += char(w >> 16);
    out += char(w >> 8);
    out += char(w);
  }
  return out + body;
}

std::string h32(unsigned v) {
  char c[12];
  std::snprintf(c, sizeof c, "%08x ", v);
  return c;
}

std::string h16(unsigned v) {
  char c[8];
  // Masked to 16 bits, so a wider value keeps four digits: 0x12345 gives "2345 ".
  std::snprintf(c, sizeof c, "%04x ", v & 0xffff);
  return c;
}

std::string hstr(const std::string& text) {
  if (text.empty()) return "00 00 ";
  // The count includes the NUL: "ab" gives "0003 616200 ".
  std::string out = h16(unsigned(text.size() + 1));
  for (unsigned char ch : text) {
    char c[4];
    std::snprintf(c, sizeof c, "%02x", ch);
    out += c;
  }
  return out + "00 ";
}

std::vector<std::string> float_texts(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream lines(log);
  std::string line;
  const std::string mark = "float text ";
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(mark);
    // Keeps the rest of the line after the mark and drops the log prefix before it.
    if (at != std::string::npos) out.push_back(line.substr(at + mark.size()));
  }
  return out;
}

}  // namespace doc_test
