#pragma once
// Golden bytes written by hand as hexadecimal text, and the reverse for messages.
#include <cstddef>
#include <string>

namespace testing_support {

// "00 04 61 62" -> the four bytes; spaces, newlines and '|' separators are
// ignored. An odd digit count or a non-hex character throws.
std::string from_hex(const std::string& text);
// The bytes as lowercase hex pairs separated by spaces.
std::string to_hex(const void* data, std::size_t size);
inline std::string to_hex(const std::string& bytes) { return to_hex(bytes.data(), bytes.size()); }

}  // namespace testing_support
