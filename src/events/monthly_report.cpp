/*
 * Works out two facts for the monthly report from the game state, without changing it: how many
 * lots a player could sell and which countries trade with him.
 */
#include "events/monthly_report.h"

#include <string>

#include "state/game_state.h"

namespace {

// Appends a partner, with a comma once the list holds more than one
// character.
void appendPartner(std::string& list, const char* country) {
  list += list.size() > 1 ? std::string(", ") + country : std::string(country);
}

}  // namespace

int32_t countSellableWines(int p) {
  int32_t count = 0;
  for (int l = 1; l <= lotSlots; ++l) {
    const WineLot& lot = gs.cellar[p][l];
    // Only the home price counts here; a lot without one is left out even when it is bottled and
    // registered.
    if (lot.litres != 0 && lot.storageKind == inBottle && lot.qualityClass != 0 &&
        lot.priceHome > 0) {
      ++count;
    }
  }
  return count;
}

std::string tradePartnerList(int p) {
  std::string list;
  if (gs.tradesWithEngland[p] == 1) appendPartner(list, "England");
  if (gs.tradesWithCanada[p] == 1) appendPartner(list, "Kanada");
  if (gs.tradesWithUsa[p] == 1) appendPartner(list, "USA");
  return list;
}
