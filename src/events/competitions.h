// The rules of the state and federal wine competitions in March.
#pragma once

#include <cstdint>

struct WineLot;

// Whether a lot may be presented: a bottled, unadulterated Praedikatswein of
// at least 500 litres pressed within the last months (state), or of at least
// 1000 litres with a price and fewer than 26 quality points (federal).
bool isEligible(const WineLot& lot, bool federal);
// Registered, filled, bottled and adulterated: refused when presented.
bool isAdulteratedEntry(const WineLot& lot);
// Whether slot p enters an invented wine; if so its lot 1 is overwritten
// with it and the slot gains its entry points. Draws in order.
bool inventComputerEntry(int p, bool federal);
// The entries of one competition: lot number per slot, 0 for none.
struct CompetitionEntries {
  int lot[5] = {0, 0, 0, 0, 0};  // [1..4]
};
// Scores the entries: competitionPoints and score (at most 1000) of every
// entering slot.
void scoreCompetition(const CompetitionEntries& entries, bool federal);
