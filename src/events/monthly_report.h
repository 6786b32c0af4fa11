// The monthly report that opens each turn.
#pragma once

#include <cstdint>
#include <string>

void showMonthlyReport();

// Lots in bottles, registered and priced.
int32_t countSellableWines(int p);
// "England", ", Kanada", ", USA" as far as the slot trades with them.
std::string tradePartnerList(int p);
