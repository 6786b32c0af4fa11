// Host keys as the DOS keyboard delivers them.
#pragma once

#include <SDL.h>

#include <string>

// The codes of a pressed key that gives no text (Enter, Escape, Backspace,
// Tab, and 0 + scan code for the extended keys); empty for any other key.
std::string dosCodesOfKey(const SDL_Keysym& key);
// Typed text (UTF-8) as code page 437 characters; characters without a
// code are left out.
std::string dosCodesOfText(const char* utf8);
