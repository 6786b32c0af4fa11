/*
 * Holds the global game state and run values, and answers small questions about dates and trading
 * contracts from them. It also stores the minimum must weights by region, variety and class.
 */
#include "state/game_state.h"

GameState gs;
RunValues run;

// January 1975 is 1, December 1975 is 12 and January 1976 is 13.
int16_t monthIndex() { return static_cast<int16_t>((gs.year - 1975) * 12 + gs.month); }

// Any country other than England or Kanada is taken as the USA, so an invalid number is not
// reported.
TradingContract tradingContractOf(int p, int country) {
  switch (country) {
    case england:
      return {gs.tradesWithEngland[p], gs.englandContractMonths[p]};
    case kanada:
      return {gs.tradesWithCanada[p], gs.canadaContractMonths[p]};
    default:
      return {gs.tradesWithUsa[p], gs.usaContractMonths[p]};
  }
}

// Looks at the flag alone, not the months left; the monthly price update clears the flag once the
// months reach 0.
bool hasTradingContract(int p, int country) { return tradingContractOf(p, country).flag == 1; }

// Region-major: Rheinpfalz, Rheinhessen, Württemberg, Franken; within each the
// six varieties; the Eiswein column repeats the Tafelwein one.
const int16_t minimumOechsle[regionCount][varietyCount][8] = {
    {{60, 60, 72, 85, 95, 125, 150, 60},
     {60, 60, 78, 85, 100, 125, 150, 60},
     {60, 60, 72, 85, 100, 125, 150, 60},
     {60, 60, 75, 88, 97, 125, 150, 60},
     {60, 60, 78, 90, 105, 125, 150, 60},
     {60, 60, 78, 90, 105, 125, 150, 60}},
    {{57, 57, 70, 78, 85, 120, 150, 57},
     {62, 62, 73, 85, 95, 120, 150, 62},
     {62, 62, 73, 85, 92, 120, 150, 62},
     {62, 62, 76, 90, 95, 120, 150, 62},
     {60, 60, 76, 90, 95, 120, 150, 60},
     {60, 60, 76, 90, 95, 120, 150, 60}},
    {{57, 57, 72, 85, 95, 124, 150, 57},
     {60, 60, 72, 85, 95, 124, 150, 60},
     {57, 57, 72, 85, 95, 124, 150, 57},
     {60, 60, 75, 88, 95, 124, 150, 60},
     {60, 60, 72, 85, 95, 124, 150, 60},
     {57, 57, 72, 85, 95, 124, 150, 57}},
    {{60, 60, 76, 85, 100, 125, 150, 60},
     {60, 60, 76, 85, 100, 125, 150, 60},
     {60, 60, 76, 85, 100, 125, 150, 60},
     {60, 60, 80, 90, 100, 125, 150, 60},
     {60, 60, 80, 90, 100, 125, 150, 60},
     {60, 60, 80, 90, 100, 125, 150, 60}},
};
