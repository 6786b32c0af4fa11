// The grape harvest: the state of a variety and reading its grapes.
#pragma once

#include <cstdint>

#include "ui/menu_after.h"

// The first screen: the variety, the month's weather, " Trauben lesen" or
// " Zurück"; true for " Trauben lesen". A variety without vines shows
// "Keine Reben !" instead, and the answer given last on this screen stands
// (run.harvestChoice keeps it from visit to visit).
bool showWeatherAndGrapes(int v);
// What to read, when the player chose to read (toRead) and the grapes can be
// read; comes back to the vineyard menu.
MenuAfter readGrapes(int v, bool toRead);

// Rules, for slot p and variety v.

// True while the grapes of v hang unread and may be read (August on).
bool grapesReadable(int p, int v);
// The kilograms of a crop of kg with ripePct and overripePct that a reading
// of `kind` (harvestRipe, harvestOverripe, harvestBoth) takes.
int32_t kilogramsRead(int32_t kg, int ripePct, int overripePct, int kind);
// Reads v as `kind`: the crop becomes the amount read, the machines wear a
// point per full 1000 kg, the grapes wait at the press. Returns the amount.
int32_t readVariety(int p, int v, int kind);
