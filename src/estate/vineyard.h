// The vineyard's rules: the vines of a slot and buying and planting them.
#pragma once

#include <cstdint>

// Rules, on the state of the current player or of slot p.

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
