// The wine inspection of a player's cellar book.
#pragma once

#include <cstdint>

struct WineLot;

// Whether the inspector examines the lot (registered, filled, bottled,
// adulterated at all) and finds it adulterated beyond what the law allows: any
// degree for Qualitaetswein and above, more than 10 % for a Tafelwein.
bool failsInspection(const WineLot& lot);
// The fine for a failed lot; draws its factor. A fine of 0 becomes
// titleLevel * 1000.
int32_t inspectionFine(const WineLot& lot, int titleLevel);
// The bribe as handed over: at most capital + 10000, never below 0.
int32_t boundedBribe(int32_t capital, int32_t offered);
// The first lot the inspector looks at after a bribe (1..20); draws the
// inspector's price per lot when a bribe was paid.
int firstLotAfterBribe(int32_t bribe, int titleLevel);
// Fines and confiscates lot l of player p if it fails; returns the fine or 0.
int32_t inspectLot(int p, int l);

// The whole inspection of gs.currentPlayer.
void runWineInspection();
void showSummons();
int askBribe();
void inspectCellar(int firstLot);
void showFarewell();
