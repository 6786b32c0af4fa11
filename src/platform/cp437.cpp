// Placeholder until the code page tables land.
#include "platform/cp437.h"

std::string utf8ToCp437(std::string_view utf8) { return std::string(utf8); }
std::string cp437ToUtf8(std::string_view cp437) { return std::string(cp437); }
int cp437FromCodePoint(char32_t codePoint) { return codePoint < 128 ? int(codePoint) : -1; }
