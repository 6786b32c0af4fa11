// The graphics modes the start-up screen chooses from (ui.graphicsMode).
#pragma once

#include <cstdint>

constexpr uint8_t vgaMode = 1;
constexpr uint8_t egaMode = 2;
constexpr uint8_t herculesMode = 3;  // monochrome, 720 pixels wide
