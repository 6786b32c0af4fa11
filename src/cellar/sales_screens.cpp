// The retail and wholesale screens: the price list of every lot, the choice
// of a lot and a market, and the amount.
#include <string>

#include "cellar/cellar_book.h"
#include "cellar/cellar_screens.h"
#include "cellar/sales.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

// Brings back the game background and the normal style; both sale screens call it once, after
// their loop ends.
void leaveLightList() {
  showFullPicture(fullpic::background);
  setPalette(pal::gameBackground);
  restoreNormalStyle();
}

// One list row: slot number, class, four prices and the litres at `litresX`.
void drawPriceRow(int l, const WineLot& lot, const int16_t prices[4], int16_t litresX) {
  // Slot l always stands at 30 + 11 * l, slot 1 at 41 for instance. Empty slots get a row too, so
  // no row has to be counted.
  const auto y = static_cast<int16_t>(30 + 11 * l);
  drawText(30, y, rightAligned(l, 2));
  drawText(65, y, lotClassName(lot));
  const int16_t xs[4] = {220, 310, 400, 490};
  for (int i = 0; i < 4; ++i) drawText(xs[i], y, rightAligned(prices[i], 3));
  drawText(litresX, y, rightAligned(lot.litres, 6));
}

// The menu under the list and the lot number; 0 when the player goes back or
// picks no lot that holds wine, -1 for "Zurück".
int chooseLotToSell(int p) {
  setcolor(ui.textColour);
  drawText(120, 305, "Wein verkaufen");
  drawText(120, 320, "Zurück"_cp);
  if (chooseFromMenu(110, 305, 15, 2) != 0) return -1;
  fillArea(100, 300, 340, 330, ui.menuBackColour);
  setcolor(ui.textColour);
  drawText(120, 305, "Welche Nummer?");
  const int16_t l = enterLotNumber(190, 315, 6);
  // The test for l < 1 comes first so that the cellar is not read with an entry below slot 1.
  // Returning 0 makes the calling loop draw the list again, while -1 ends it.
  if (l < 1 || gs.cellar[p][l].litres == 0) return 0;
  return l;
}

void clearMessageArea() { fillArea(50, 300, 310, 325, ui.menuBackColour); }

std::string priceLine(const char* label, int32_t price) {
  return utf8ToCp437(label) + rightAligned(price, 5) + " DM/L.";
}

// The four prices and the menu of the four markets; the chosen market, 0
// the first.
int chooseMarket(const char* const labels[4], const int32_t prices[4], const char* const items[4]) {
  // The item positions and the call of chooseFromMenu have to agree: x near 300, first line at
  // 260, 10 apart, four items. The returned index has no meaning of its own; each caller maps it
  // to a region or a market by the order of its arrays.
  setcolor(ui.textColour);
  for (int i = 0; i < 4; ++i) {
    drawText(300, static_cast<int16_t>(200 + 15 * i), priceLine(labels[i], prices[i]));
  }
  for (int i = 0; i < 4; ++i)
    drawText(310, static_cast<int16_t>(260 + 10 * i), utf8ToCp437(items[i]));
  return chooseFromMenu(300, 260, 10, 4);
}

// Sells one lot at retail. The region is checked before the amount is asked, so a refusal ends the
// dialog without an entry.
void sellInRegion(int p, int l) {
  const WineLot& lot = gs.cellar[p][l];
  useLightListStyle();
  showLotDetail(p, l);
  // The third label is written so on the screen.
  const char* labels[4] = {"Weinpreis in Rheinpfalz    : ", "Weinpreis in Rheinhessen   : ",
                           "Weinpreis in Württtemberg  : ", "Weinpreis in Franken       : "};
  // Labels, prices and items follow the region numbers 1 to 4, because the chosen position becomes
  // the region itself.
  const int32_t prices[4] = {lot.priceRegion[1], lot.priceRegion[2], lot.priceRegion[3],
                             lot.priceRegion[4]};
  const char* items[4] = {"In Rhein-Pfalz verkaufen", "In Hessen verkaufen",
                          "In Württemberg verkaufen", "In Franken verkaufen"};
  // Choosing the third item, Württemberg, returns 2 and gives region 3, which then indexes both
  // the opening of the market and the price.
  const int r = chooseMarket(labels, prices, items) + 1;
  clearMessageArea();
  setcolor(ui.textColour);
  switch (retailRefusal(p, r)) {
    case RetailRefusal::ownRegion:
      showRefusal(30, 305, "Der Handel im eigenen Land ist nicht gestattet!");
      return;
    case RetailRefusal::closedThisMonth:
      showRefusal(30, 305, "Diesen Monat nicht möglich!"_cp);
      return;
    case RetailRefusal::none:
      break;
  }
  drawText(50, 305, "Wieviel verkaufen?");
  // An entry above the stock is cut silently: 1000 entered for a lot of 800 litres sells 800. An
  // entry of 0 goes through the sale and changes nothing.
  const int32_t amount = saleAmount(p, l, enterNumberWheel(220, 305, 7, 6));
  // Retail carries no duty, hence the 0.
  sellFromLot(p, l, amount, lot.priceRegion[r], 0);
}

// Sells one lot at home or abroad. The contract test lies in sellWholesale, so this function
// learns of a missing partner from its result.
void sellWholesaleLot(int p, int l) {
  const WineLot& lot = gs.cellar[p][l];
  useLightListStyle();
  showLotDetail(p, l);
  const char* labels[4] = {"Weinpreis im Inland   : ", "Weinpreis in Kanada   : ",
                           "Weinpreis in England  : ", "Weinpreis in den USA  : "};
  // The order home, Kanada, England, USA has to match the Market enum, as the menu index is cast
  // to it below.
  const int32_t prices[4] = {lot.priceHome, lot.priceExport[kanada], lot.priceExport[england],
                             lot.priceExport[usa]};
  const char* items[4] = {"Im Inland verkaufen", "In Kanada verkaufen", "In England verkaufen",
                          "In den USA verkaufen"};
  const auto market = static_cast<Market>(chooseMarket(labels, prices, items));
  clearMessageArea();
  setcolor(ui.textColour);
  drawText(50, 305, "Wieviel verkaufen ? ");
  // The amount is asked before the contract is looked at.
  const int32_t amount = saleAmount(p, l, enterNumberWheel(230, 305, 7, 6));
  // With an amount of 0 nothing was to be sold, so a missing contract is not reported.
  if (!sellWholesale(p, l, amount, market) && amount > 0) {
    clearMessageArea();
    setcolor(ui.textColour);
    showRefusal(50, 305, "Sie haben hier keinen Handelspartner!");
  }
}

}  // namespace

// Shows all slots with their retail prices and repeats until the player goes back. A negative
// result from chooseLotToSell leaves, 0 only redraws, and a slot number opens the sale, after
// which the list shows the reduced litres.
void showRetailSale(int p) {
  for (;;) {
    useLightListStyle();
    setcolor(ui.textColour);
    drawText(30, 15, "Nr   Art           Rheinpfalz  Rheinhessen  Württemberg  Franken   Menge"_cp);
    for (int l = 1; l <= lotSlots; ++l) {
      const WineLot& lot = gs.cellar[p][l];
      const int16_t prices[4] = {lot.priceRegion[1], lot.priceRegion[2], lot.priceRegion[3],
                                 lot.priceRegion[4]};
      drawPriceRow(l, lot, prices, 560);
    }
    const int l = chooseLotToSell(p);
    if (l < 0) break;
    if (l > 0) sellInRegion(p, l);
  }
  leaveLightList();
}

void showWholesaleSale(int p) {
  for (;;) {
    useLightListStyle();
    setcolor(ui.textColour);
    drawText(30, 15, "Nr   Art             Inland      England      Kanada       USA     Menge");
    for (int l = 1; l <= lotSlots; ++l) {
      const WineLot& lot = gs.cellar[p][l];
      // The list puts England before Kanada, following its heading, while the sale dialog has them
      // the other way round. This array is for display only, so the difference does not affect
      // which market is sold to.
      const int16_t prices[4] = {lot.priceHome, lot.priceExport[england], lot.priceExport[kanada],
                                 lot.priceExport[usa]};
      drawPriceRow(l, lot, prices, 540);
    }
    const int l = chooseLotToSell(p);
    if (l < 0) break;
    if (l > 0) sellWholesaleLot(p, l);
  }
  leaveLightList();
}
