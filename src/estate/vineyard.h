// The vineyard: vines, their season pictures and planting.
#pragma once

#include <cstdint>

#include "ui/menu_after.h"

// The vineyard screen and its menu; on "Zurück" the main menu is shown
// again.
MenuAfter showVineyard();
// The planting screen for variety v; back to the vineyard menu, or to the
// main menu when the first purchase is refused for the cash.
MenuAfter plantVines(int v);
// The overview of all varieties of the current player; back to the vineyard
// menu.
MenuAfter showVineyardInfo();

// Rules, on the state of the current player or of slot p.

// The picture of variety v this month (0: no vines).
int16_t chooseVineyardPicture(int v);
// All vines of slot p.
int32_t plantedVines(int p);
// True when the land of p carries no more vines (100 a hectare).
bool allPlanted(int p);

struct VinePurchase {
  bool tooLittleMoney = false;  // the number as entered costs more than the cash
  int32_t planted = 0;          // after the cut to the free land
};
// Buys and plants `entered` vines of variety v for p at this month's price.
VinePurchase buyVines(int p, int v, int32_t entered);
