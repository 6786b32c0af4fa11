// The 36 palettes of the game: 16 VGA colours, then 16 EGA colours, each as
// red, green, blue on a scale of 0..100. Shared by the game and talvek-art.
#pragma once

#include <cstdint>

constexpr int paletteCount = 36;
extern const uint8_t paletteTable[paletteCount][96];
