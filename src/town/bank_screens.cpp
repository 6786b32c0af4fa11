// The town menu and the bank screen with its dialogs.
#include <string>

#include "cellar/cellar_screens.h"
#include "events/monthly_report.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "town/bank.h"
#include "town/town_screens.h"
#include "ui/picture_names.h"
#include "ui/picture_tables.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;
constexpr int entryColour = 15;

// Pads to one width so that the units after the numbers stay in a column.
std::string field(int64_t n) { return rightAligned(n, 10); }

std::string salutation(int p) { return gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p]; }

// Reads the figures from gs on each call. showBank calls it at the start of each round, so a
// credit or contract from the last dialog shows without any update of single lines.
void drawBank(int p) {
  clearWorkArea();
  setPalette(pal::bank);
  showPicture(400, 70, pic::bank);
  setcolor(headingColour);
  drawText(50, 50, salutation(p) + " in der " + gs.regionName[gs.region[p]] + "-Bank");
  drawText(50, 70, "Ihr Kapital       : " + field(gs.capital[p]) + " DM");
  // The partner line has its own gap at y 85, between the capital at 70 and the table at 100, so
  // leaving it out moves nothing else.
  const std::string partners = tradePartnerList(p);
  if (!partners.empty()) drawText(50, 85, "Handelspartner in " + partners);
  // Holding the values as int64_t lets amounts, months and percentages pass through one loop. The
  // rows run from 100 to 230 in steps of 13 and end above the menu at 245.
  const struct {
    int16_t y;
    const char* label;
    int64_t value;
    const char* unit;
  } lines[] = {
      {100, "Lfd. Kredit       : ", gs.creditAmount[p], " DM"},
      {113, "Laufzeit          : ", gs.creditMonthsLeft[p], " M."},
      {126, "Tilgungsrate      : ", gs.creditRepayment[p], " DM"},
      {139, "Soll-Zins         : ", gs.debitInterestRate[p], " % "},
      {152, "Haben-Zins        : ", gs.creditInterestRate[p], " % "},
      {165, "Kreditzinsen      : ", gs.creditInterest[p], " DM"},
      {178, "Kreditrahmen      : ", gs.creditLimit[p], " DM"},
      {191, "Kosten  USA       : ", gs.costUsa[p], " DM"},
      {204, "Kosten  Eng.      : ", gs.costEngland[p], " DM"},
      {217, "Kosten Kan.       : ", gs.costCanada[p], " DM"},
      {230, "Exportzoll        : ", gs.exportDuty[p], " % "},
  };
  for (const auto& line : lines) drawText(50, line.y, line.label + field(line.value) + line.unit);
  setcolor(ui.textColour);
  const char* items[6] = {"Mit den USA handeln", "Mit England handeln",    "Mit Kanada handeln",
                          "Kredit aufnehmen",    "Kredit ganz abbezahlen", "Zurück"};
  // Position and step are repeated in showBank's call of chooseFromMenu and must change together
  // with it; the sixth entry lies at 245 + 13 * 5 = 310.
  for (int k = 0; k < 6; ++k) {
    drawText(70, static_cast<int16_t>(245 + 13 * k), utf8ToCp437(items[k]));
  }
}

// The black bar of the bank's dialogs: to x 320 for the amount and the
// refusals, to x 300 for the term and contract questions.
void dialogBar(int16_t right) { fillArea(30, 240, right, 320, 0); }

// The result of signTradingContract is dropped, so a yes to a country whose contract still runs
// changes nothing and gives no message.
void askTradingContract(int p, int country) {
  dialogBar(300);
  setcolor(ui.textColour);
  drawText(70, 257, "Sicher?");
  if (askYesNo(170, 180, 250, 15)) signTradingContract(p, country);
}

void refuseCredit(const char* first, const char* second) {
  dialogBar(320);
  setcolor(ui.textColour);
  drawText(80, 250, utf8ToCp437(first));
  showRefusal(80, 265, utf8ToCp437(second));
}

// Asks for the amount, has it checked by creditRefusal, and asks for the term once the amount is
// acceptable. The credit fields stay untouched until grantCredit at the end, so leaving at an
// earlier step costs nothing.
void askCredit(int p) {
  dialogBar(320);
  setcolor(ui.textColour);
  drawText(80, 250, "Wieviel aufnehmen ?");
  setcolor(entryColour);
  const int32_t amount = enterNumberWheel(100, 265, 7, 6);
  switch (creditRefusal(p, amount)) {
    case CreditRefusal::notInteresting:
      refuseCredit("Dies ist für uns leider", "  nicht interessant!");
      return;
    case CreditRefusal::creditRunning:
      refuseCredit("Sie haben noch einen", "   Kredit von uns!");
      return;
    // Reached with a running credit and an amount below 1000, which includes 0, so the player can
    // back out quietly. Without a running credit an entry of 0 gets the notInteresting answer
    // instead.
    case CreditRefusal::silent:
      return;
    case CreditRefusal::none:
      break;
  }
  dialogBar(300);
  setcolor(headingColour);
  drawText(50, 245, "Laufzeit wählen :"_cp);
  setcolor(ui.textColour);
  // The rate shown uses the same whole-number division as grantCredit, so it equals the instalment
  // later charged. For 10000 DM over 24 months it is 416, and the credit paid out is 416 * 24 =
  // 9984 DM.
  for (int k = 1; k <= 4; ++k) {
    const int32_t months = 12 * k;
    drawText(60, static_cast<int16_t>(245 + 13 * k),
             std::to_string(months) + " Monate " + std::to_string(amount / months) + " DM/M.");
  }
  drawText(60, 310, "Zurück"_cp);
  // The five entries start at 258, the row of k = 1 above. Entries 1 to 4 give 12 to 48 months;
  // "Zurück" gives 5 and grants nothing.
  const int32_t term = chooseFromMenu(50, 258, 13, 5) + 1;
  if (term <= 4) grantCredit(p, amount, static_cast<int16_t>(12 * term));
}

}  // namespace

void showBank() {
  const int p = gs.currentPlayer;
  // Starts at 1 to fit the menu index plus 1, and follows the order of the items in drawBank. A
  // moved menu line needs the same move here.
  enum { usaItem = 1, englandItem, kanadaItem, creditItem, repayItem, backItem };
  for (;;) {
    drawBank(p);
    const int choice = chooseFromMenu(60, 245, 13, 6) + 1;
    switch (choice) {
      case usaItem:
        askTradingContract(p, usa);
        break;
      case englandItem:
        askTradingContract(p, england);
        break;
      case kanadaItem:
        askTradingContract(p, kanada);
        break;
      case creditItem:
        askCredit(p);
        break;
      case repayItem:
        repayWholeCredit(p);  // too little cash: nothing happens, no message
        break;
      default:
        break;
    }
    // A break inside the switch leaves just the switch, so the way out of the loop is tested after
    // it.
    if (choice == backItem) return;
  }
}

// Repaints picture, palette and menu at the start of each round, since the services called below
// draw their own screens. The loop ends through the last entry alone, which hands MenuAfter::stay
// to the caller.
MenuAfter showTownMenu() {
  const int p = gs.currentPlayer;
  for (;;) {
    clearWorkArea();
    setPalette(pal::report);
    showPicture(85, 60, pic::town(gs.region[p]));
    showPicture(45, 230, playerPicture(p));
    setcolor(headingColour);
    drawText(50, 30, salutation(p) + " in der ");
    drawText(50, 40, "Landeshauptstadt von " + gs.regionName[gs.region[p]]);
    drawText(290, 265, "Stadt:");
    setcolor(ui.textColour);
    const char* items[8] = {"Sabotage",     "Bank",        "Arbeitsamt", "Großhandel",
                            "Einzelhandel", "Rathaus/Amt", "Werbebüro",  "Zum Weingut"};
    for (int k = 0; k < 8; ++k) {
      drawText(420, static_cast<int16_t>(219 + 13 * k), utf8ToCp437(items[k]));
    }
    // Every service comes back to the town menu.
    switch (chooseFromMenu(410, 219, 13, 8) + 1) {
      case 1:
        showSabotage();
        break;
      case 2:
        showBank();
        break;
      case 3:
        showJobCentre();
        break;
      case 4:
        // The loop sets pal::report again once the sale returns, so the black palette needs no
        // undoing here.
        setPalette(pal::black);
        showWholesaleSale(p);
        break;
      case 5:
        setPalette(pal::black);
        showRetailSale(p);
        break;
      case 6:
        showRegistrationOffice(p);
        break;
      case 7:
        showAdvertisingOffice();
        break;
      default:
        return MenuAfter::stay;  // "Zum Weingut": back to the main menu
    }
  }
}
