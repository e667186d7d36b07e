#pragma once
// What the player document's tests share: a window that journals every
// broadcast (reading the header and the message object while they live),
// packages built by hand as a server sends them, and the test thread's log
// caught from standard output.
#include <functional>
#include <string>
#include <vector>

#include "Classes/protocol/message_body.h"
#include "message_queue/package_header.h"
#include "message_queue/processor.h"
#include "platform/engine/node.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/thread_log_capture.h"
#include "tests/support/test_paths.h"

namespace doc_test {

struct Broadcast {
  unsigned message;
  long wparam;
  long lparam;
  unsigned header_id;      // 1284-1286: the id in the header passed
  std::string body_class;  // 1284-1286: the dynamic class of the message object
  PHDR header;             // 1284-1286: a copy of the header passed
};

// Registered as a message window for its life.
class Journal : public engine::Node {
 public:
  Journal();
  ~Journal() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;

  // The broadcasts of one message number.
  std::vector<Broadcast> of(unsigned message) const;
  // Runs on every 1284-1286 while the object lives.
  std::function<void(const Broadcast&, const PHDR&, CMessageBody*)> inspect;
  // Runs on every message, after it is journaled.
  std::function<void(const Broadcast&)> watch;
  std::vector<Broadcast> seen;
};

// The dynamic class name of a message object ("CLoginResponse").
std::string class_of(const CMessageBody* body);

// A package as a server sends it: the five PHDR words {length, 0, 0, id, 0},
// written byte by byte, then the body.
std::string server_package(unsigned id, const std::string& body);

// Pieces of hand-written hex: a 32-bit or 16-bit word, and a string field
// as the layouts give it (a 16-bit count of the bytes with their NUL, then
// the bytes and the NUL; an empty text is the count 0 alone).
std::string h32(unsigned v);
std::string h16(unsigned v);
std::string hstr(const std::string& text);

// The test thread's log, caught (INFO and above).
using ThreadLog = testing_support::ThreadLog;

// The floating texts in a log text ("float text %s" lines).
std::vector<std::string> float_texts(const std::string& log);

}  // namespace doc_test
