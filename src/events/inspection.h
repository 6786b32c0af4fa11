// The rules of the wine inspection of a player's cellar book.
#pragma once

#include <cstdint>

struct WineLot;

// Whether the inspector examines the lot (registered, filled, bottled,
// adulterated at all) and finds it adulterated beyond what the law allows: any
// degree for Qualitaetswein and above, more than 10 % for a Tafelwein.
bool failsInspection(const WineLot& lot);
// The fine for a failed lot with the drawn factor (10..39 DM per percent and
// 100 litres). A fine of 0 becomes titleLevel * 1000.
int32_t inspectionFine(const WineLot& lot, int factor, int titleLevel);
int drawFineFactor();
// The bribe as handed over: at most capital + 10000, never below 0.
int32_t boundedBribe(int32_t capital, int32_t offered);
// What the inspector asks for skipping one lot: 6001..8000 DM per title level.
int64_t drawPricePerLot(int titleLevel);
// The first lot the inspector looks at after a bribe (1..20).
int firstLotAfterBribe(int32_t bribe, int64_t pricePerLot);
// Fines and confiscates lot l of player p if it fails (drawing the factor);
// returns the fine, or 0 when the lot passes.
int32_t inspectLot(int p, int l);
