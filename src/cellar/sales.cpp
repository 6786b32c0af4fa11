/*
 * Computes and books wine sales. Retail and wholesale both end in sellFromLot, which updates
 * income, duty, capital, the lot and the storage space together. It does not check the amount, so
 * callers pass the entry through saleAmount first.
 */
#include "cellar/sales.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"

void sellFromLot(int p, int l, int32_t amount, int32_t price, int32_t dutyPercent) {
  WineLot& lot = gs.cellar[p][l];
  // A blend below its class minimum can carry a negative price; the buyer
  // then pays nothing rather than charging the seller.
  const int64_t gross = int64_t{std::max<int32_t>(price, 0)} * amount;
  // 100 litres at 7 DM with 15 percent duty book 700 as income and 105 as duty, and add 595 to the
  // capital.
  const int64_t duty = gross * dutyPercent / 100;
  addClamped(gs.incomeThisMonth[p], gross);
  addClamped(gs.costExportDuty[p], duty);
  addClamped(gs.capital[p], gross - duty);
  lot.litres -= amount;
  // Gives back the space that pressing took; bottled wine frees none.
  if (lot.storageKind == inBarrel) {
    addClamped(gs.storageSpace[p], amount);
  }
}

int32_t saleAmount(int p, int l, int32_t entered) {
  // The inner max keeps the upper bound at 0 or more, since std::clamp needs bounds in order.
  return std::clamp<int32_t>(entered, 0, std::max<int32_t>(gs.cellar[p][l].litres, 0));
}

RetailRefusal retailRefusal(int p, int r) {
  if (r == gs.region[p]) return RetailRefusal::ownRegion;
  if (gs.retailOpen[r] != 1) return RetailRefusal::closedThisMonth;
  return RetailRefusal::none;
}

bool sellWholesale(int p, int l, int32_t amount, Market market) {
  const WineLot& lot = gs.cellar[p][l];
  int country = 0;
  switch (market) {
    case Market::home:
      sellFromLot(p, l, amount, lot.priceHome, 0);
      return true;
    case Market::kanada:
      country = kanada;
      break;
    case Market::england:
      country = england;
      break;
    case Market::usa:
      country = usa;
      break;
  }
  if (!hasTradingContract(p, country)) return false;
  sellFromLot(p, l, amount, lot.priceExport[country], gs.exportDuty[p]);
  return true;
}
