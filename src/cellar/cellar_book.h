// The cellar book: the twenty wine lots of every player, their monthly ageing
// and expiry.
#pragma once

#include <cstdint>
#include <string>

struct WineLot;

// The first free slot (litres 0 and class 0) of player p, or 0 when the cellar
// is full.
int findFreeLot(int p);
// Empties the slot: every field of the lot becomes 0.
void clearLot(int p, int l);
// One month of ageing for every lot of all four players; lots past their
// keeping time and emptied lots are cleared.
void ageCellar();
