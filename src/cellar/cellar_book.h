// The cellar book: the twenty wine lots of every player, their monthly ageing
// and expiry, and the shared screens that list, show and pick lots.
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

// The name of the lot's quality class ("Tafelwein" .. "Sekt"); empty for a
// class outside the table.
std::string lotClassName(const WineLot& lot);
// The grape-variety menu at (x, y) with spacing s: 1..6 a variety, 7 back.
int chooseVariety(int16_t x, int16_t y, int16_t s);
// The column header and the twenty rows of player p's cellar.
void drawLotList(int p);
// Every attribute of lot l of player p.
void showLotDetail(int p, int l);
// The cellar book screen of player p.
void showCellarBook(int p);
