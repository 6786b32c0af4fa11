// Code page 437 text. Game strings are code page 437 bytes; source literals
// are UTF-8 and are converted with the _cp suffix.
#pragma once

#include <string>
#include <string_view>

std::string utf8ToCp437(std::string_view utf8);
std::string cp437ToUtf8(std::string_view cp437);
// Code page 437 code of one Unicode code point, or -1.
int cp437FromCodePoint(char32_t codePoint);

inline std::string operator""_cp(const char* text, std::size_t length) {
  return utf8ToCp437(std::string_view(text, length));
}
