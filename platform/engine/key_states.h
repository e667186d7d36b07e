#pragma once
// The keyboard's key-state table: one byte per character code (upper-case
// letters for the letter keys), 1 while the key is held and 0 otherwise.
// Rendering thread only.
namespace engine {

constexpr int kKeyStateCount = 128;

// The table; a code outside 0..127 is the caller's fault and is not checked here.
unsigned char* key_states();
// Releases every key.
void reset_key_states();

}  // namespace engine
