// The rules behind the monthly report: the sellable wines and the trade partners.
#pragma once

#include <cstdint>
#include <string>

// Lots in bottles, registered and priced.
int32_t countSellableWines(int p);
// "England", ", Kanada", ", USA" as far as the slot trades with them.
std::string tradePartnerList(int p);
