// Small pieces the event screens share.
#pragma once

#include <cstdint>
#include <string>

// Text centred at x 320 of the design space, top-aligned; the alignment is
// left again afterwards.
void drawCentred(int16_t y, const std::string& text);
// A pause of ms milliseconds: real in a window, no wall time headless, and a
// "pause ms" line in the trace either way.
void pauseFor(int ms);
// The heading of a player: title + name.
std::string titleAndName(int p);
