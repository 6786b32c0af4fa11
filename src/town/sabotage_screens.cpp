// The underworld screens: entry, the action and victim menus, the agent's
// fee, and the announcements of the computer competitor's sabotage.
#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"
#include "town/sabotage.h"
#include "town/town_screens.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;
constexpr int computerSaboteur = 4;
constexpr char graveAccent = '`';

std::string salutation(int p) { return gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p]; }

std::string cashLine(int p) { return "Kapital " + rightAligned(gs.capital[p], 8) + " DM"; }

// The caller picks the row; showSabotage restores the background after the refusal.
void refuse(int16_t y, const std::string& message) {
  clearWorkArea();
  setcolor(ui.textColour);
  showRefusal(256, y, message);
}

void drawAgentDone() {
  fillArea(50, 240, 610, 320, 0);
  setcolor(headingColour);
  drawText(250, 250, "Der Agent startet");
  drawText(250, 265, "sofort und vollbringt");
  drawText(250, 280, "sein Werk!");
}

enum class Action { poison, devastation, forgery };

struct ActionTexts {
  int16_t picture;
  const char* title;
  const char* victimSuffix;
};

// Forgery is the default branch here, in orderFlag and in strike. A new Action would silently be
// treated as forgery until all three get a case for it.
ActionTexts textsOf(Action action) {
  switch (action) {
    case Action::poison:
      return {pic::sabotagePoisoning, "Faßweine vergiften :", " !"};
    case Action::devastation:
      return {pic::sabotageDevastation, "Weinberg verwüsten :", " !"};
    default:
      return {pic::sabotageFalsification, "Kellerbuch fälschen :", "!"};
  }
}

// Hands out a reference into the game state, so hireAgent can test the flag at its start and set
// the same one at its end.
uint8_t& orderFlag(Action action, int p) {
  switch (action) {
    case Action::poison:
      return gs.poisonOrdered[p];
    case Action::devastation:
      return gs.devastationOrdered[p];
    default:
      return gs.forgeryOrdered[p];
  }
}

// The effect of an action with fee A against slot v; the effectiveness in percent.
int32_t strike(Action action, int p, int v, int32_t fee) {
  switch (action) {
    case Action::poison: {
      const int32_t lots = poisonedLots(fee, drawWarehouseResistance(v));
      poisonLots(v, lots);
      // Five percent a lot puts the lots on the same scale as the devastation: the most, 20 lots,
      // counts as 100 percent.
      return 5 * lots;
    }
    case Action::devastation: {
      const int32_t percent = devastationPercent(fee, drawHarvestResistance(v));
      // Passing p as the saboteur lets the player's own vines suffer when both estates lie in one
      // region.
      devastate(v, percent, p);
      return percent;
    }
    default: {
      const int32_t lots = forgedLots(fee, drawWarehouseResistance(v));
      forgeLots(v, lots);
      return 5 * lots;
    }
  }
}

// Runs one attack from the fee question to the result. The order is fixed by the data: the charged
// fee goes into strike, and the effectiveness it returns feeds both the points and the line on the
// screen. An action already ordered returns before anything is drawn.
void hireAgent(Action action, int v) {
  const int p = gs.currentPlayer;
  uint8_t& ordered = orderFlag(action, p);
  if (ordered == 1) return;
  const ActionTexts texts = textsOf(action);
  clearWorkArea();
  setPalette(pal::adulteration);
  showPicture(152, 60, texts.picture);
  setcolor(headingColour);
  drawText(60, 250, gs.playerName[p] + " attackiert");
  drawText(60, 265, gs.playerName[v] + texts.victimSuffix);
  drawText(60, 280, cashLine(p));
  drawText(390, 250, utf8ToCp437(texts.title));
  setcolor(ui.textColour);
  drawText(390, 265, "Der Agent will Geld :");
  drawText(390, 280, "Wieviel");
  const int32_t asked = enterNumberWheel(460, 280, 7, 6);
  // An entry of 0 calls the agent off: nothing is paid, and the action stays open because the flag
  // is not yet set.
  if (asked == 0) return;
  const int32_t fee = chargedAgentFee(p, asked);
  // The fee may go beyond the cash, so the capital can turn negative. With 3000 DM and 50000
  // asked, 13000 is charged and -10000 remains.
  gs.capital[p] -= fee;
  const int32_t effectiveness = strike(action, p, v, fee);
  awardSabotagePoints(p, v, effectiveness);
  drawAgentDone();
  setcolor(ui.textColour);
  drawText(250, 295,
           "Effektivität : "_cp + rightAligned(std::max<int32_t>(effectiveness, 0), 3) + " %");
  // Writes through the reference into gs, and the menu in visitUnderworld then marks the action
  // with a star.
  ordered = 1;
  waitForEnter();
}

// The visit after the entry fee: actions and victims until "Lieber nichts".
void visitUnderworld(int p) {
  // Cash and stars are read again in each round, so several different actions can follow one
  // another for a single entry fee.
  for (;;) {
    clearWorkArea();
    setcolor(headingColour);
    drawText(256, 200, cashLine(p));
    drawText(256, 220, salutation(p) + " nun Ihre");
    drawText(256, 240, "möglichen Aktionen :"_cp);
    setcolor(ui.textColour);
    drawText(266, 265, "Faßweine vergiften"_cp + (gs.poisonOrdered[p] == 1 ? "  *" : ""));
    drawText(266, 280, "Weinberg verwüsten"_cp + (gs.devastationOrdered[p] == 1 ? "  *" : ""));
    drawText(266, 295, "Kellerbuch fälschen"_cp + (gs.forgeryOrdered[p] == 1 ? " *" : ""));
    drawText(266, 310, "Lieber nichts");
    const int k = chooseFromMenu(260, 265, 15, 4);
    // Entries count from 0, so 3 is "Lieber nichts", the way out of the loop.
    if (k == 3) return;
    clearWorkArea();
    setcolor(headingColour);
    drawText(256, 200, "Wen Sabotieren?");
    setcolor(ui.textColour);
    // Every slot is listed, computer competitors included.
    for (int i = 1; i <= playerSlots; ++i) {
      // The player's own slot reads "Keinen", which turns choosing oneself into calling the attack
      // off.
      drawText(266, static_cast<int16_t>(225 + 15 * (i - 1)), i == p ? "Keinen" : gs.playerName[i]);
    }
    const int v = chooseFromMenu(260, 225, 15, 4) + 1;
    // Goes back to the menu of actions, not out of the underworld.
    if (v == p) continue;
    // An action already marked with a star still leads through the victim menu; hireAgent then
    // returns at once and the loop starts again.
    if (k == 0) poisonBarrelWines(v);
    if (k == 1) devastateVineyard(v);
    if (k == 2) forgeCellarBook(v);
  }
}

// Names the computer competitor with the verb on one line and the current player, who is the
// victim here, with the object on the next. It waits for Enter, so the player reads this before
// the damage is done.
void announceComputerSabotage(Action action, const char* verb, const char* object) {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::adulteration);
  showPicture(152, 60, textsOf(action).picture);
  setcolor(headingColour);
  drawText(60, 250, gs.playerName[computerSaboteur] + utf8ToCp437(verb));
  drawText(60, 265, gs.playerName[p] + utf8ToCp437(object));
  waitForEnter();
}

// The points go straight to the computer's slot, without the comparison of scores that
// awardSabotagePoints makes for players. An effectiveness of 45 percent adds 4 points.
void reportComputerSabotage(Action action, int32_t effectiveness) {
  addClamped(gs.score[computerSaboteur], effectiveness / 10);
  // drawAgentDone clears the lower bar and with it the announcement. The text colour set
  // afterwards applies to the effectiveness line, which the other two actions show in the heading
  // colour.
  if (action == Action::poison) {
    drawAgentDone();
    setcolor(ui.textColour);
  } else {
    // The announcement stays; the four lines are written over it.
    setcolor(headingColour);
    drawText(250, 250, "Der Agent startet");
    drawText(250, 265, "sofort und vollbringt");
    drawText(250, 280, "sein Werk !");
  }
  drawText(250, 295, "Effektivität : "_cp + std::to_string(effectiveness) + " %");
  waitForEnter();
}

}  // namespace

// These three fix the action and leave the rest to hireAgent, which takes the attacker from
// gs.currentPlayer.
void poisonBarrelWines(int v) { hireAgent(Action::poison, v); }
void devastateVineyard(int v) { hireAgent(Action::devastation, v); }
void forgeCellarBook(int v) { hireAgent(Action::forgery, v); }

// Checks the entry conditions, then either shows the refusal or offers the visit. The cases end
// with break and not return, because the background picture and palette must be restored on the
// way out of each.
void showSabotage() {
  const int p = gs.currentPlayer;
  showFullPicture(fullpic::sabotage);
  setPalette(pal::gameBackground);
  switch (underworldRefusal(p)) {
    case UnderworldRefusal::tooEarly:
      refuse(175, "Zu früh im Jahr!"_cp);
      break;
    case UnderworldRefusal::titleTooLow:
      refuse(175, "Nicht als " + std::string(1, graveAccent) + gs.titleName[gs.titleLevel[p]][p] +
                      std::string(1, graveAccent) + " !");
      break;
    case UnderworldRefusal::noMoney:
      refuse(230, "Kein Geld!");
      break;
    case UnderworldRefusal::none:
      clearWorkArea();
      setcolor(headingColour);
      drawText(256, 200, cashLine(p));
      drawText(256, 220, salutation(p) + " möchten Sie"_cp);
      drawText(256, 240, "in die Unterwelt ?");
      if (askYesNo(260, 266, 265, 15)) {
        // underworldRefusal has already made sure of at least 50000 DM, so this payment alone
        // cannot push the capital below 0.
        gs.capital[p] -= underworldEntryFee;  // paid once per visit, never refunded
        visitUnderworld(p);
      }
      break;
  }
  showFullPicture(fullpic::background);
  setPalette(pal::gameBackground);
}

// The computer pays no fee and meets no resistance: its strength is drawn directly and given to
// the same damage function that players use. Five percent a lot matches strike.
void computerPoisonsWine() {
  announceComputerSabotage(Action::poison, " vergiftet von", " die Faßweine!");
  const int32_t lots = Random(20) + 1;
  poisonLots(gs.currentPlayer, lots);
  reportComputerSabotage(Action::poison, 5 * lots);
}

void computerDevastatesVineyard() {
  announceComputerSabotage(Action::devastation, " verwüstet von", " den Weinberg!");
  const int32_t percent = Random(51) + 1;
  // With 0 as the saboteur just the victim's vines suffer. The drawn percentage serves unchanged
  // as the effectiveness.
  devastate(gs.currentPlayer, percent, 0);
  reportComputerSabotage(Action::devastation, percent);
}

void computerForgesCellarBook() {
  announceComputerSabotage(Action::forgery, " fälscht von", " das Kellerbuch!");
  const int32_t lots = Random(20) + 1;
  forgeLots(gs.currentPlayer, lots);
  // The percentage comes from the slots reached, not from the lots really altered, since forgeLots
  // passes over empty slots and barrels and spares some bottled lots.
  reportComputerSabotage(Action::forgery, 5 * lots);
}
