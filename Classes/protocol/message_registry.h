#pragma once
// The registry of message classes: which class a body of a given (channel,
// message id) is, in which direction. One id can be two classes: 0x1003 is the
// version check to the account server (channel 2) and the download request to
// the download thread (channel 5); 0x2070 has one body to the game server and
// another from it.
//
// Directions, seen from the game logic on the rendering thread:
//   Flow::outbound  bodies it sends: requests to a server (channel 1, 2, 3) and
//                   commands to the network thread (its slot's channel), the
//                   download thread (5) and the sound processor (0);
//   Flow::inbound   bodies that reach the player document: server answers and
//                   notices (on their server's channel) and the workers'
//                   reports (1 the network thread, 5 the download thread).
//
// Each file of message classes lists its rows in one table, a function named
// in message_tables.h; MessageRegistry::instance() holds them all:
//
//   namespace { constexpr protocol::MessageClass kExampleMessages[] = {
//       protocol::outbound<CExampleRequest>(1, 0x2106),
//       protocol::inbound<CExampleResponse>(1, 0x2107),
//   }; }
//   protocol::MessageTable example_message_table() { return protocol::table(kExampleMessages); }
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes/protocol/message_body.h"

namespace protocol {

// The player document builds every inbound body in a dispatch buffer of this
// size; inbound<T> refuses, at compile time, a class that would not fit.
constexpr std::size_t kDispatchBufferSize = 65536;

enum class Flow : unsigned char { outbound, inbound };

struct MessageClass {
  unsigned channel;
  unsigned id;
  Flow flow;
  const char* name;
  std::size_t size;   // sizeof the class
  std::size_t align;  // alignof the class
  // Constructs the class (value-initialised) in `storage` of at least `size`
  // bytes aligned to `align`; the caller destroys it with ~CMessageBody().
  CMessageBody* (*construct_at)(void* storage);
  unsigned (*encoded_size)(const CMessageBody& body);
  std::string (*describe)(const CMessageBody& body);

  // A new heap object of the class.
  std::unique_ptr<CMessageBody> create() const;
};

namespace detail {

template <class T>
constexpr MessageClass row(unsigned channel, unsigned id, Flow flow) {
  static_assert(std::is_base_of_v<CMessageBody, T>, "a message class derives from CMessageBody");
  return MessageClass{
      channel,
      id,
      flow,
      T::kName,
      sizeof(T),
      alignof(T),
      [](void* storage) -> CMessageBody* { return new (storage) T(); },
      [](const CMessageBody& body) { return static_cast<const T&>(body).encoded_size(); },
      [](const CMessageBody& body) { return static_cast<const T&>(body).describe(); },
  };
}

}  // namespace detail

template <class T>
constexpr MessageClass outbound(unsigned channel, unsigned id) {
  return detail::row<T>(channel, id, Flow::outbound);
}

template <class T>
constexpr MessageClass inbound(unsigned channel, unsigned id) {
  static_assert(sizeof(T) <= kDispatchBufferSize, "an inbound class must fit the dispatch buffer");
  static_assert(alignof(T) <= alignof(std::max_align_t), "the dispatch buffer is max_align_t aligned");
  return detail::row<T>(channel, id, Flow::inbound);
}

struct MessageTable {
  const MessageClass* rows;
  std::size_t count;
};

template <std::size_t N>
constexpr MessageTable table(const MessageClass (&rows)[N]) {
  return MessageTable{rows, N};
}

class MessageRegistry {
 public:
  // Every table of message_tables.h but the sub-messages.
  static const MessageRegistry& instance();
  // The battle's sub-messages, keyed by (CHANNEL_GAME, sub-type): outbound
  // those the battle sends inside 0x2058, inbound those that the answers
  // 0x2059 and the notices 0x205a carry.
  static const MessageRegistry& game_inside();

  explicit MessageRegistry(std::initializer_list<MessageTable> tables);

  // The class of (channel, id) in that direction, or null.
  const MessageClass* find(unsigned channel, unsigned id, Flow flow) const;
  // The inbound class of an id on whichever channel it arrives (the packages
  // the player document receives do not name their channel); null when none.
  const MessageClass* find_inbound(unsigned id) const;

  // Sorted by (flow, id, channel).
  const std::vector<MessageClass>& classes() const { return classes_; }
  // Rows that repeat a key of an earlier row, and inbound ids that name two
  // different classes on two channels: both make a lookup ambiguous.
  std::vector<std::string> conflicts() const;

 private:
  std::vector<MessageClass> classes_;
};

}  // namespace protocol
