// The rules of the grape harvest: when grapes can be read, and reading them.
#pragma once

#include <cstdint>

// Rules, for slot p and variety v.

// True while the grapes of v hang unread and may be read (August on).
bool grapesReadable(int p, int v);
// The kilograms of a crop of kg with ripePct and overripePct that a reading
// of `kind` (harvestRipe, harvestOverripe, harvestBoth) takes.
int32_t kilogramsRead(int32_t kg, int ripePct, int overripePct, int kind);
// Reads v as `kind`: the crop becomes the amount read, the machines wear a
// point per full 1000 kg, the grapes wait at the press. Returns the amount.
int32_t readVariety(int p, int v, int kind);
