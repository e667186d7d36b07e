#pragma once
// TEMPORARY stand-in for the base library's MD5 while it lands on main;
// removed when the branch takes it.
#include <cstddef>

char* md5_string(const void* data, char* out, std::size_t length);
