// The numbers of the cached pictures, the full-screen pictures and the
// palettes, by what the screens show with them.
#pragma once

#include <cstdint>

namespace pic {
constexpr int16_t warehouseBottling = 0;  // the bottling row of the warehouse
constexpr int16_t inspectorLeaving = 1;
constexpr int16_t inspectorAtWork = 2;
constexpr int16_t auction = 3;
constexpr int16_t bank = 4;
constexpr int16_t adulteration = 5;
constexpr int16_t statistics = 6;  // also the random events
constexpr int16_t inspectorCoffee = 7;
constexpr int16_t shedMachines = 8;
constexpr int16_t inspectorSummons = 9;
constexpr int16_t sabotageFalsification = 10;
constexpr int16_t winery = 11;
constexpr int16_t bankruptcySeizure = 12;
constexpr int16_t warehouseStorage = 13;
constexpr int16_t warehouseBottles = 14;
constexpr int16_t advertising = 15;
constexpr int16_t bankruptcyFreshStart = 16;
constexpr int16_t competition = 17;
constexpr int16_t jobCentre = 18;
constexpr int16_t shed = 19;
constexpr int16_t townRheinpfalz = 20;  // 20..23 by region
constexpr int16_t yearlyAccounts = 24;
constexpr int16_t competitionResults = 25;
constexpr int16_t registration = 26;
constexpr int16_t shedFertiliser = 27;  // also the estate info
constexpr int16_t sabotageDevastation = 28;
constexpr int16_t estate = 29;
constexpr int16_t warehouse = 30;
constexpr int16_t sekt = 31;
constexpr int16_t sabotagePoisoning = 32;
constexpr int16_t shedMaintenance = 33;
constexpr int16_t regionFranken = 35;
constexpr int16_t playerSlot4 = 36;
constexpr int16_t regionRheinhessen = 37;
constexpr int16_t playerSlot2 = 38;
constexpr int16_t regionRheinpfalz = 39;
constexpr int16_t playerSlot1 = 40;
constexpr int16_t regionWuerttemberg = 41;
constexpr int16_t playerSlot3 = 42;
constexpr int16_t startBanner = 43;
// The vineyard's box pictures through the year. From the young grapes on,
// each comes in two: the white varieties' picture, then the red ones'.
constexpr int16_t vineyardBare = 45;  // winter, or after the harvest
constexpr int16_t vineyardBudding = 46;
constexpr int16_t vineyardYoungGrapes = 47;
constexpr int16_t vineyardRipe = 49;
constexpr int16_t vineyardPartlyOverripe = 51;
constexpr int16_t vineyardOverripe = 53;
constexpr int16_t vineyardFrozen = 55;  // December

// The town picture of region r (1..4).
constexpr int16_t town(int r) { return static_cast<int16_t>(townRheinpfalz + r - 1); }
}  // namespace pic

namespace fullpic {
constexpr int16_t background = 0;
constexpr int16_t sabotage = 1;
constexpr int16_t certificate = 2;
constexpr int16_t title2 = 4;
constexpr int16_t title1 = 5;
constexpr int16_t scoreLimit = 6;
constexpr int16_t year2060 = 7;
}  // namespace fullpic

namespace pal {
constexpr int16_t endPicture = 0;
constexpr int16_t title1 = 1;
constexpr int16_t title2 = 2;
constexpr int16_t startScreen = 3;  // the start banner, the player form and the credits
constexpr int16_t black = 4;        // every colour black: set while a screen is drawn
constexpr int16_t report = 5;       // the monthly report, the region choice and the house
constexpr int16_t score = 6;
constexpr int16_t charts = 7;    // the money statistics and the twelve-month chart
constexpr int16_t vineyard = 9;  // the vineyard and the harvest
constexpr int16_t certificate = 10;
constexpr int16_t list = 11;  // the light list panel
constexpr int16_t bank = 12;
constexpr int16_t shedMaintenance = 13;
constexpr int16_t warehouseBottling = 14;
constexpr int16_t jobCentre = 15;     // also the inspection and the auction
constexpr int16_t adulteration = 16;  // also registration and sabotage
constexpr int16_t statistics = 17;    // also the random events
constexpr int16_t shedMachines = 19;
constexpr int16_t inspectorSummons = 20;
constexpr int16_t winery = 22;
constexpr int16_t bankruptcySeizure = 23;
constexpr int16_t warehouseStorage = 24;
constexpr int16_t warehouseBottles = 25;
constexpr int16_t advertising = 26;
constexpr int16_t yearlyAccounts = 27;
constexpr int16_t competition = 28;
constexpr int16_t shed = 29;
constexpr int16_t mainMenu = 30;
constexpr int16_t competitionResults = 31;
constexpr int16_t shedFertiliser = 32;  // also the estate info
constexpr int16_t warehouse = 33;
constexpr int16_t sekt = 34;
constexpr int16_t gameBackground = 8;  // the background picture of the game
}  // namespace pal
