#pragma once
// The fixed-size headers in front of a package body: all words u32, big-endian.
//
// encode(buffer, length): on entry `length` is the room in `buffer`; on success
// it becomes the header's size and the result is 0. Less room, or a null
// buffer: 1, nothing written.
// decode(buffer, length): on entry `length` is the bytes available; on success
// it becomes the bytes consumed and the result is 0. Fewer bytes, or a null
// buffer: 1, nothing read.

// The header of every package handed to the rendering thread: from a server,
// or a report of one of the client's worker threads.
struct PHDR {
  static constexpr unsigned kSize = 20;

  unsigned length = 0;  // the package length, header included, in worker reports
  unsigned word1 = 0;   // not read (0 in worker reports)
  unsigned word2 = 0;   // not read (0 in worker reports)
  unsigned id = 0;      // message id
  unsigned word4 = 0;   // not read (0 in worker reports)

  int encode(char* buffer, unsigned& length) const;
  int decode(const char* buffer, unsigned& length);
};

// The header of a request to a server, filled by the network thread from the
// connection's server slot.
struct CSPHDR {
  static constexpr unsigned kSize = 20;

  unsigned login_word1 = 0;  // first extra login word of the slot's user
  unsigned sequence = 0;     // the slot's sequence number
  unsigned login_word2 = 0;  // second extra login word of the slot's user
  unsigned id = 0;           // message id
  unsigned uid = 0;          // the slot user's uid, 0 until set

  int encode(char* buffer, unsigned& length) const;
  int decode(const char* buffer, unsigned& length);
};

// The base library's own package header: six words whose meanings are not
// fixed. Nothing puts it on a wire or in a queue.
struct PACKAGE_HDR {
  static constexpr unsigned kSize = 24;

  unsigned words[6] = {};

  int encode(char* buffer, unsigned& length) const;
  int decode(const char* buffer, unsigned& length);
};

// A PACKAGE_HDR followed by a PHDR.
struct MSG_HDR {
  static constexpr unsigned kSize = PACKAGE_HDR::kSize + PHDR::kSize;

  PACKAGE_HDR package;
  PHDR header;

  int encode(char* buffer, unsigned& length) const;
  int decode(const char* buffer, unsigned& length);
};
