#pragma once
// Property-list files (XML) read into the engine's containers: <dict> becomes a
// Dictionary, <array> an Array, <string>, <integer>, <real> and <date> a String
// of their text, <true/> and <false/> the Strings "true" and "false". The root
// must be <plist> holding one <dict>. Anything else is refused with a log line
// and no result: text that is no XML, a key without a value, a value without a
// key, an unknown element, nesting deeper than kMaxDepth, more than kMaxValues
// values, a file larger than kMaxBytes. Each call parses on its own, so reading
// is safe on any thread.
#include <cstddef>
#include <string>

namespace engine {

class Dictionary;

inline constexpr std::size_t kPlistMaxBytes = 16u << 20;
inline constexpr int kPlistMaxDepth = 32;
inline constexpr std::size_t kPlistMaxValues = 1u << 20;

// The root dictionary, owned by the caller (one reference); null when refused.
Dictionary* parse_plist(const char* data, std::size_t n);
// The same for a file at its full path.
Dictionary* read_plist_file(const std::string& path);

}  // namespace engine
