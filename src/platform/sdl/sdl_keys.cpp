/*
 * Turns SDL key presses and typed text into the bytes a DOS program reads from the keyboard. Keys
 * that type nothing are looked up in two fixed tables, while typed characters are converted one by
 * one to code page 437. The two ways must not overlap: a key that also types text would reach the
 * game twice if it stood in a table.
 */
#include "platform/sdl/sdl_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/input.h"
#include "platform/platform_internal.h"

namespace {
struct KeyCode {
  SDL_Keycode key;
  int code;  // below 0: extended, 0 and then -code
};
constexpr std::array keyCodes{
    KeyCode{SDLK_RETURN, 13},
    KeyCode{SDLK_KP_ENTER, 13},
    KeyCode{SDLK_ESCAPE, 27},
    KeyCode{SDLK_BACKSPACE, 8},
    KeyCode{SDLK_TAB, 9},
    KeyCode{SDLK_UP, -scan::up},
    KeyCode{SDLK_DOWN, -scan::down},
    KeyCode{SDLK_LEFT, -scan::left},
    KeyCode{SDLK_RIGHT, -scan::right},
    KeyCode{SDLK_HOME, -scan::home},
    KeyCode{SDLK_END, -scan::end},
    KeyCode{SDLK_INSERT, -scan::insert},
    KeyCode{SDLK_DELETE, -scan::del},
    KeyCode{SDLK_F1, -59},
    KeyCode{SDLK_F2, -60},
    KeyCode{SDLK_F3, -61},
    KeyCode{SDLK_F4, -62},
    KeyCode{SDLK_F5, -63},
    KeyCode{SDLK_F6, -64},
    KeyCode{SDLK_F7, -65},
    KeyCode{SDLK_F8, -66},
    KeyCode{SDLK_F9, -67},
    KeyCode{SDLK_F10, -68},
};
// The keypad without Num Lock moves the cursor, as on the PC.
constexpr std::array keypadCodes{
    KeyCode{SDLK_KP_8, -scan::up},     KeyCode{SDLK_KP_2, -scan::down},
    KeyCode{SDLK_KP_4, -scan::left},   KeyCode{SDLK_KP_6, -scan::right},
    KeyCode{SDLK_KP_7, -scan::home},   KeyCode{SDLK_KP_1, -scan::end},
    KeyCode{SDLK_KP_0, -scan::insert}, KeyCode{SDLK_KP_PERIOD, -scan::del},
};

std::string codesOf(int code) {
  if (code >= 0) return std::string(1, static_cast<char>(code));
  // F1, stored as -59, becomes the bytes 0 and 59; callers must go by the string's length, as the
  // zero does not end it.
  std::string codes(1, '\0');
  codes += static_cast<char>(-code);
  return codes;
}
}  // namespace

std::string dosCodesOfKey(const SDL_Keysym& key) {
  for (const KeyCode& entry : keyCodes)
    if (entry.key == key.sym) return codesOf(entry.code);
  // With Num Lock on these keys type characters, which arrive through dosCodesOfText instead.
  if ((key.mod & KMOD_NUM) == 0)
    for (const KeyCode& entry : keypadCodes)
      if (entry.key == key.sym) return codesOf(entry.code);
  return {};
}

std::string dosCodesOfText(const char* utf8) {
  const std::string_view text(utf8);
  std::string codes;
  for (size_t pos = 0; pos < text.size();) {
    // The loop has no step of its own and relies on this call to move pos on.
    const long codePoint = nextCodePoint(text, pos);
    const int code = codePoint < 0 ? -1 : cp437FromCodePoint(static_cast<char32_t>(codePoint));
    if (code >= 0) codes += static_cast<char>(code);
  }
  return codes;
}
