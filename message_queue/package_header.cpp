/*
 * Turns the fixed headers into words and back through two shared loops. Each type passes pointers
 * to its fields, and the order of that array is the wire order. Sizes go in and out by reference,
 * so MSG_HDR can start its second part where the first ended.
 */
#include "message_queue/package_header.h"

#include "message_queue/code_engine.h"

namespace {

// Writes `count` words when the room allows; the shape of every header here.
int encode_words(const unsigned* const* words, unsigned count, char* buffer, unsigned& length) {
  // Tested before the loop, so a short buffer leaves length alone too: five words need 20 bytes,
  // and 19 returns 1 with length still 19.
  if (!buffer || length < count * 4) return 1;
  for (unsigned i = 0; i < count; ++i) wire::put32(buffer + 4 * i, *words[i]);
  length = count * 4;
  return 0;
}

int decode_words(unsigned* const* words, unsigned count, const char* buffer, unsigned& length) {
  if (!buffer || length < count * 4) return 1;
  for (unsigned i = 0; i < count; ++i) *words[i] = wire::get32(buffer + 4 * i);
  length = count * 4;
  return 0;
}

}  // namespace

int PHDR::encode(char* buffer, unsigned& room) const {
  // Keep the order equal to decode's. The parameter is room because one named length would hide
  // the field.
  const unsigned* words[] = {&length, &word1, &word2, &id, &word4};
  return encode_words(words, 5, buffer, room);
}

int PHDR::decode(const char* buffer, unsigned& available) {
  unsigned* words[] = {&length, &word1, &word2, &id, &word4};
  return decode_words(words, 5, buffer, available);
}

int CSPHDR::encode(char* buffer, unsigned& room) const {
  const unsigned* words[] = {&login_word1, &sequence, &login_word2, &id, &uid};
  return encode_words(words, 5, buffer, room);
}

int CSPHDR::decode(const char* buffer, unsigned& available) {
  unsigned* words[] = {&login_word1, &sequence, &login_word2, &id, &uid};
  return decode_words(words, 5, buffer, available);
}

int PACKAGE_HDR::encode(char* buffer, unsigned& room) const {
  const unsigned* all[] = {&words[0], &words[1], &words[2], &words[3], &words[4], &words[5]};
  return encode_words(all, 6, buffer, room);
}

int PACKAGE_HDR::decode(const char* buffer, unsigned& available) {
  unsigned* all[] = {&words[0], &words[1], &words[2], &words[3], &words[4], &words[5]};
  return decode_words(all, 6, buffer, available);
}

int MSG_HDR::encode(char* buffer, unsigned& room) const {
  unsigned first = room;
  if (int r = package.encode(buffer, first)) return r;
  // Room 44: the package takes 24, leaving exactly the 20 the PHDR needs.
  unsigned second = room - first;
  if (int r = header.encode(buffer + first, second)) return r;
  room = first + second;
  return 0;
}

int MSG_HDR::decode(const char* buffer, unsigned& available) {
  unsigned first = available;
  if (int r = package.decode(buffer, first)) return r;
  unsigned second = available - first;
  if (int r = header.decode(buffer + first, second)) return r;
  // Set only after both parts succeed, so a failure keeps the caller's count.
  available = first + second;
  return 0;
}
