#pragma once
// MD5 from libtomcrypt, an implementation independent of ours, as 32
// lowercase hexadecimal digits: the known answers of the tests.
#include <string>

namespace testing_support {

std::string reference_md5_hex(const std::string& bytes);

}  // namespace testing_support
