#pragma once
// TEMPORARY stand-ins for the base library's number parsing, MD5 and thread log
// while those land on main; removed when the branch takes them.
#include <cstddef>
#include <cstdio>

int toint(const char* text, int* out);
char* md5_string(const void* data, char* out, std::size_t length);

#define LOG_ERROR(...) (std::fprintf(stderr, "[ERROR][%s:%d] ", __FILE__, __LINE__), std::fprintf(stderr, __VA_ARGS__), std::fputc('\n', stderr))
#define LOG_WARN(...) (std::fprintf(stderr, "[WARN ][%s:%d] ", __FILE__, __LINE__), std::fprintf(stderr, __VA_ARGS__), std::fputc('\n', stderr))
