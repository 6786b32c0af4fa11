/*
 * Shows the current player's monthly report on one page and waits for Enter. The upper lines have
 * fixed places; those about sellable wines, a running credit and trade partners appear only when
 * they apply. It reads the game state and changes only drawing settings.
 */
#include "events/events_screens.h"
#include "events/monthly_report.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/picture_tables.h"
#include "ui/pictures.h"
#include "ui/toolkit.h"

namespace {

// Relies on the centred alignment that showMonthlyReport sets for the whole page. drawCentred
// would not do in its place, as it switches back to left after each line.
void centred(int16_t y, const std::string& line) { outtextxy(scaleX(320), y, line); }

}  // namespace

void showMonthlyReport() {
  const int p = gs.currentPlayer;
  const int32_t sellable = countSellableWines(p);
  settextjustify(centreText, topText);
  clearWorkArea();
  setPalette(pal::report);
  showPicture(210, 35, playerPicture(p));
  setcolor(1);
  settextstyle(0, 0, 0);
  centred(140, gs.titleName[gs.titleLevel[p]][p] + " " + gs.playerName[p] + " in " +
                   gs.regionName[gs.region[p]]);
  centred(155, gs.monthName[gs.month] + std::to_string(gs.year) + " Ihr Wetter war: ");
  centred(170, gs.weatherText[gs.weather[gs.region[p]]]);
  centred(185, gs.capital[p] >= 0 ? "Sie verfügen über "_cp + std::to_string(gs.capital[p]) + " DM"
                                  : "Sie verfügen über kein Bargeld!"_cp);
  centred(200, "Sie haben " + std::to_string(gs.storageSpace[p]) + " Liter Speicher-");
  centred(215, "platz und " + std::to_string(gs.bottles[p]) + " Abfüllflaschen."_cp);
  centred(230, "Ihr Weinbergszustand liegt bei " + std::to_string(gs.vineyardCondition[p]) + "%");

  // The optional lines close up without gaps: the first one shown stands at 255, whichever it is,
  // and the next at 265.
  int16_t y = 245;
  auto nextLine = [&y](const std::string& line) {
    y = static_cast<int16_t>(y + 10);
    centred(y, line);
  };
  if (sellable != 0) {
    nextLine("Sie können "_cp + std::to_string(sellable) + (sellable == 1 ? " Wein " : " Weine ") +
             " verkaufen.");
  }
  if (gs.creditMonthsLeft[p] > 0) nextLine("Sie haben noch einen Kredit laufen.");
  const std::string partners = tradePartnerList(p);
  if (!partners.empty()) nextLine("Handelspartner in " + partners);

  waitForEnter();
  // Left alignment is what drawCentred leaves behind too, so other screens can count on it.
  settextjustify(leftText, topText);
}
