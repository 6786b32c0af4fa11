// Wine sales: retail in the other regions, wholesale at home and export.
#pragma once

#include <cstdint>

// Sells `amount` litres of lot l (the caller has cut the amount to the lot)
// at `price` DM per litre; `dutyPercent` of the gross goes to the export duty.
void sellFromLot(int p, int l, int32_t amount, int32_t price, int32_t dutyPercent);
// The entered amount, cut to what lot l holds.
int32_t saleAmount(int p, int l, int32_t entered);

enum class RetailRefusal { none, ownRegion, closedThisMonth };
RetailRefusal retailRefusal(int p, int r);

// The wholesale markets in the order of the wholesale menu.
enum class Market { home, kanada, england, usa };
// Sells at the chosen wholesale market; false (and nothing sold) when an
// export market has no trading contract.
bool sellWholesale(int p, int l, int32_t amount, Market market);
