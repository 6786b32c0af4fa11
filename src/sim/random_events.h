// The rules of the random events at the end of a human player's turn.
#pragma once

#include <cstdint>

struct WineLot;

// What the events do to the state; k and d are percentages and degrees as
// drawn.
void loseVinesToDisease(int p, int v, int k);
void loseGrapesToStorm(int p, int k);
int32_t breakBottles(int p, int k);
bool workerMakesOff(int p, int32_t litres);
void sinkMachine(int p, int32_t cost);
void shakeVineyard(int p, int k);
void trampsDrink(int p, int k);
void correctOechsleBook(int p, int d);
bool takesPartLocally(const WineLot& lot);
// The weather of one region strikes every slot there, computer slots too.
void raiseMustWeight(int region, int d);
void lowerMustWeight(int region, int d);
void freezeGrapes(int region, int k);
void ripenInHeat(int region, int ripe, int overripe);
