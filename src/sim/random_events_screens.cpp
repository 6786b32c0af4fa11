/*
 * Plays at most one random event for the current player. runRandomEvents draws a number,
 * runRandomEvent looks it up in the events table and checks the row's condition, and the action
 * then draws its own amounts, writes its German text and changes the state. Larger effects are
 * left to the rules in sim/random_events.h, while simple cash, bottle and quality changes are made
 * here. Most actions end by waiting for Enter, but those that find their own condition unmet
 * return silently.
 */
#include <algorithm>
#include <array>
#include <string>

#include "events/events_screens.h"
#include "events/inspection.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "sim/random_events.h"
#include "sim/sim_screens.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

int current() { return gs.currentPlayer; }

void line(int16_t y, const std::string& text) { drawText(50, y, text); }

std::string money8(int64_t n) { return rightAligned(n, 8); }

// The sum is formed in 64 bits and stops at the limits of the 32-bit capital.
void addCash(int p, int64_t amount) { gs.capital[p] = clampTo<int32_t>(gs.capital[p] + amount); }

bool hasFilledLot(int p) {
  for (int l = 1; l <= lotSlots; ++l)
    if (gs.cellar[p][l].litres > 0) return true;
  return false;
}

// --- money ---

void lotteryWin() {
  const int p = current();
  // Gives 100..5099.
  const int32_t a = 100 + Random(5000);
  line(50, "Sie gewinnen im Lotto !");
  line(65, "Sie erhalten  " + money8(a) + " DM");
  // Booked before the next line, which shows the new balance.
  addCash(p, a);
  line(80, "Sie haben nun " + money8(gs.capital[p]) + " DM");
  waitForEnter();
}

void casinoLoss() {
  const int p = current();
  const int32_t a = 100 + Random(5000);
  line(50, "Sie machen einen Besuch in der Spielbank.");
  line(70, "Leider haben Sie Pech!");
  line(85, "Sie verlieren " + money8(a) + " DM");
  // The balance is not checked first, so a loss can leave the capital negative.
  addCash(p, -a);
  line(100, "Sie haben nun " + money8(gs.capital[p]) + " DM");
  waitForEnter();
}

void shedRepair() {
  const int p = current();
  // The title level multiplies the whole draw: at level 3 the repair costs 3000..18000, charged
  // even without the money.
  const int32_t cost = (1000 + Random(5001)) * gs.titleLevel[p];
  line(50, "Ihr Schuppen muß ganz    "_cp);
  line(70, "dringend renoviert werden.");
  line(90, "Sie angagieren einen Hand-");
  line(110, "werker : Dieser kostet Sie");
  line(130, "glatte " + money8(cost) + " DM");
  addCash(p, -cost);
  waitForEnter();
}

void busVisit() {
  const int32_t a = 3000 + Random(2000);
  line(50, "Bei Ihnen auf dem Weingut");
  line(70, "hält ein Reisebus mit    "_cp);
  line(90, "Ausflüglern. Sie bewirten"_cp);
  line(110, "sie und erhalten dadurch");
  line(130, money8(a) + " DM");
  addCash(current(), a);
  waitForEnter();
}

void neighbourDamage() {
  const int32_t a = 1000 + Random(5001);
  line(50, "Ihr Nachbar rammt aus Neid");
  line(70, "mit dem Trecker Ihr Auto !");
  line(90, "Die Versicherung erstattet");
  line(110, "Ihnen DM " + std::to_string(a) + " !");
  addCash(current(), a);
  waitForEnter();
}

// --- estate ---

void vineDisease(int v, const char* name) {
  // Between 1 and 21 percent. The name serves the text only; v selects the vines.
  const int k = 1 + Random(21);
  line(50, std::string("Ihre ") + name + "-Reben leiden");
  line(70, "an einer Krankheit !");
  line(90, std::to_string(k) + "% Ihrer Reben müssen"_cp);
  line(110, "leider vernichtet werden !");
  loseVinesToDisease(current(), v, k);
  waitForEnter();
}

// The variety is a template argument so that each instance fits the table's condition pointer,
// which passes only the player. Ten vines or fewer are spared.
template <int v>
bool hasVinesOf(int p) {
  return gs.vineCount[v][p] > 10;
}

void thunderstorm() {
  const int k = 1 + Random(16);
  line(50, "Durch ein sehr heftiges");
  line(70, "Gewitter verlieren Sie");
  line(90, std::to_string(k) + "% Ihrer Trauben !");
  line(110, "Was für ein Verlust !"_cp);
  // Only grapes still on the vine are hit; the message appears even when there are none.
  loseGrapesToStorm(current(), k);
  waitForEnter();
}

void burglary() {
  const int k = 1 + Random(33);
  line(50, "Einbrecher fanden es in  ");
  line(70, "Ihrem Lagerhaus ganz toll");
  line(90, "und hatten sehr viel Spaß"_cp);
  line(110, "mit Ihren Flaschen !");
  // The bottles must be broken before the next line, which prints the count.
  const int32_t broken = breakBottles(current(), k);
  line(130, std::to_string(broken) + " Flaschen gingen");
  line(150, "hierbei entzwei !!!");
  waitForEnter();
}

void workerTheft() {
  const int32_t litres = 100 * (1 + Random(5));
  const int p = current();
  // Depends on the litres drawn, 100..500 in hundreds, so the table cannot check it. It repeats
  // the test in workerMakesOff because the text must not appear when the theft cannot happen.
  if (gs.storageSpace[p] < litres || gs.warehouseWorkers[p] <= 0) return;
  line(50, "Ihr Lagerarbeiter machte ");
  line(70, "sich mit einem " + std::to_string(litres) + "-Liter");
  line(90, "Faß aus dem Staub und "_cp);
  line(110, "wurde danach nie mehr");
  line(130, "gesehen !!");
  workerMakesOff(p, litres);
  waitForEnter();
}

void machineInDitch() {
  const int32_t cost = 1000 + Random(2000);
  line(50, "Einer Ihrer Erntehelfer  ");
  line(70, "versenkte eine Ernte-    ");
  line(90, "maschine im Graben und   ");
  line(110, "flüchtete voller Angst !"_cp);
  line(130, "Bergungskosten DM " + std::to_string(cost) + ".");
  // Takes one harvest helper away; hasMachineAndHelper in the table guarantees there is one.
  sinkMachine(current(), cost);
  waitForEnter();
}

void supplierDelivery() {
  const int32_t n = 1000 + Random(2000);
  line(50, "Ihr Lieferant liefert");
  line(70, "Ihnen " + std::to_string(n) + " Flaschen.");
  line(90, "Wo ist nur die Rechnung ?");
  // Added in 64 bits and clamped, so a huge stock stops at the limit of the field.
  gs.bottles[current()] = clampTo<int32_t>(int64_t{gs.bottles[current()]} + n);
  waitForEnter();
}

void earthquake() {
  const int k = 4 + Random(6);
  line(50, "Durch ein leichtes");
  line(70, "Erdbeben verlieren Sie");
  line(90, std::to_string(k) + "% Ihrer Reben !");
  // Costs 4..9 percent of every variety's vines and the same number of points of vineyard
  // condition.
  shakeVineyard(current(), k);
  waitForEnter();
}

// --- wine ---

void tramps() {
  const int k = 2 + Random(10);
  line(50, "Ein paar Penner brechen in");
  line(70, "Ihr Lagerhaus ein und");
  line(90, "vertrinken " + std::to_string(k) + "% Ihres");
  line(110, "Weinbestandes !!");
  // Only bottled wine shrinks, yet hasFilledLot lets the event happen with barrel wine alone; the
  // text then appears without a loss.
  trampsDrink(current(), k);
  waitForEnter();
}

void oechsleError() {
  const int d = 2 + Random(5);
  line(50, "Durch einen Fehler Ihres");
  line(70, "Lagerarbeiters bekamen");
  line(90, "alle Weine aus Versehen " + std::to_string(d));
  line(110, "Grad Oechsle zu wenig im");
  line(130, "Kellerbuch eingetragen. ");
  line(150, "Dies korrigieren Sie nun !");
  // Raises each stored lot by 2..6 degrees, up to the cap in correctOechsleBook.
  correctOechsleBook(current(), d);
  waitForEnter();
}

// The local competition: one of the first five lots, if it can take part.
// Returns the lot and the points drawn, or lot 0.
std::pair<int, int> localCompetition() {
  // Lots count from 1, which leaves 0 free to mean that nobody took part. The 2 or 3 points are
  // drawn only once the lot has qualified.
  const int l = 1 + Random(5);
  if (!takesPartLocally(gs.cellar[current()][l])) return {0, 0};
  const int b = 2 + Random(2);
  line(50, "Sie stellen einen Ihrer  ");
  line(70, "Weine in einem lokalen   ");
  line(90, "Wettbewerb vor. Durch    ");
  line(110, "Zufall ist ein Mitglied ");
  line(130, "des Talvekverbandes von");
  line(150, gs.regionName[gs.region[current()]] + " anwesend.");
  return {l, b};
}

void competitionWin() {
  const auto [l, b] = localCompetition();
  // Nothing has been written yet in this case, so the turn goes on without a key press.
  if (l == 0) return;
  line(170, "Ihr Wein gewinnt und");
  line(190, "erhält "_cp + std::to_string(b) + " Qualitätspunkte."_cp);
  line(210, "Lagernummer : " + std::to_string(l));
  WineLot& lot = gs.cellar[current()][l];
  // Stops at 255, the top of the 8-bit field.
  lot.qualityPoints = clampTo<uint8_t>(lot.qualityPoints + b);
  waitForEnter();
}

// The text names the points drawn even when the lot has fewer.
void competitionLoss() {
  const auto [l, b] = localCompetition();
  if (l == 0) return;
  line(170, "Ihr Wein ist zu schlecht");
  line(190, "und verliert " + std::to_string(b));
  line(210, "Qualitätspunkte !!"_cp);
  line(230, "Lagernummer : " + std::to_string(l));
  WineLot& lot = gs.cellar[current()][l];
  // Takes off no more than the lot has: 1 point less a drawn 3 leaves 0, where plain subtraction
  // would wrap.
  lot.qualityPoints = static_cast<uint8_t>(lot.qualityPoints - std::min<int>(b, lot.qualityPoints));
  waitForEnter();
}

void drawInspectionHeading() {
  clearWorkArea();
  line(50, "***  Weinprüfung ***"_cp);
  line(70, "Es wird nun geprüft :"_cp);
  line(90, "Lagernummer :");
}

// The flag chooses only the wording and layout of the fine, not its amount.
void showSurpriseFine(int l, int32_t fine, bool tafelwein) {
  clearWorkArea();
  line(50, " ***  Weinprüfung  ***"_cp);
  line(70, "Überraschend trifft ein"_cp);
  line(90, "Weininstektor bei ihnen ein");
  line(110, "   Ergebnis:");
  line(130, "Sie haben gepanscht!");
  line(150, "Ihre Strafe beläuft sich"_cp);
  line(170, tafelwein ? "auf DM " + std::to_string(fine) + " !" : "auf " + money8(fine) + " DM");
  line(190, "Lagernummer " + rightAligned(l, 2) + " wird");
  line(210, "beschlagnahmt !");
  waitForEnter();
}

// The same rule and fine as the regular inspection, without bribe or
// farewell.
void surpriseInspection() {
  // Two out of three of these events end here without showing anything.
  if (Random(3) != 1) return;
  const int p = current();
  drawInspectionHeading();
  for (int l = 1; l <= lotSlots; ++l) {
    // Wipes the previous lot number before the next one is drawn in its place.
    fillArea(170, 85, 200, 100, 0);
    setcolor(ui.textColour);
    drawText(180, 90, rightAligned(l, 2));
    pauseFor(300);
    // Read before inspectLot, so the text goes by the class held before the inspection. The :: is
    // needed because the new local already hides the constant in its own initialiser.
    const bool tafelwein = gs.cellar[p][l].qualityClass == ::tafelwein;
    const int32_t fine = inspectLot(p, l);
    if (fine == 0) continue;
    showSurpriseFine(l, fine, tafelwein);
    // The fine screen has cleared the heading, so it is drawn again, but only if another lot
    // follows.
    if (l < lotSlots) drawInspectionHeading();
  }
}

// --- offers ---

// "Ja" and "Nein" under the offer, in the colour of its texts.
bool askOffer() { return askYesNoInCurrentColour(70, 80, 130, 20); }

void barrelOffer() {
  const int p = current();
  const int32_t price = 5001 + Random(7000);
  line(50, "Man bietet Ihnen ein gut ");
  line(70, "erhaltenes 750-Liter-Faß"_cp);
  line(90, "für DM "_cp + std::to_string(price) + " an.");
  line(110, "Möchten Sie es kaufen ?"_cp);
  // The question comes before the check of funds: a yes without enough money is passed over
  // without a message. The check also keeps the purchase from making the capital negative.
  if (askOffer() && gs.capital[p] >= price) {
    gs.storageSpace[p] = clampTo<int32_t>(int64_t{gs.storageSpace[p]} + 750);
    gs.capital[p] -= price;
  }
}

// The forecast gives nothing for the money.
void forecastOffer() {
  const int p = current();
  // Costs 501..1200.
  const int32_t price = 501 + Random(700);
  line(50, "Ein Meteorologe bietet");
  line(70, "Ihnen eine Wetterprognose");
  line(90, "für DM "_cp + std::to_string(price) + " an.");
  line(110, "Möchten Sie sie kaufen ?"_cp);
  if (askOffer() && gs.capital[p] >= price) {
    gs.capital[p] -= price;
    line(170, "Leider ist die Karte");
    line(190, "schon sehr alt !!");
    waitForEnter();
  }
}

// --- regional weather: only the regions 1..3 are ever struck ---

int struckRegion() { return 1 + Random(3); }

void drought() {
  // Drawn without regard to where the current player lives, so the event may miss that player and
  // strike others.
  const int r = struckRegion();
  const int d = 20 + Random(16);
  line(50, "Es gab eine Trockenperiode");
  line(70, "in " + gs.regionName[r] + "!");
  line(90, "Die Öchslewerte steigen um"_cp);
  line(110, std::to_string(d) + " Grad Öchsle !"_cp);
  raiseMustWeight(r, d);
  waitForEnter();
}

void heavyRain() {
  const int r = struckRegion();
  const int d = 20 + Random(16);
  line(50, "Es gab überraschend viele"_cp);
  line(70, "Niederschläge in "_cp);
  line(90, gs.regionName[r] + "!");
  line(110, "Die Öchslewerte fallen um"_cp);
  line(130, std::to_string(d) + " Grad Öchsle !"_cp);
  // Takes 20..35 degrees, the same range a drought adds, and stops at 0.
  lowerMustWeight(r, d);
  waitForEnter();
}

void nightFrost() {
  const int r = struckRegion();
  // Between 9 and 24 percent of the grapes still on the vine.
  const int k = 9 + Random(16);
  line(50, "Über Nacht hat es ganz"_cp);
  line(70, "extrem in " + gs.regionName[r]);
  line(90, "gefroren. Alle Talvek");
  line(110, "verloren " + std::to_string(k) + " %");
  line(130, "ihrer Trauben !!!");
  freezeGrapes(r, k);
  waitForEnter();
}

void heatWave() {
  const int r = struckRegion();
  // Two separate draws of 10..25, so the ripe and overripe shares rise by different amounts.
  const int ripe = 10 + Random(16);
  const int overripe = 10 + Random(16);
  line(50, "Überraschende Hitzewelle !"_cp);
  line(70, "Wo ? In " + gs.regionName[r] + "!");
  line(90, "Reife Trauben     + " + std::to_string(ripe) + "%");
  line(110, "Überreife Trauben + "_cp + std::to_string(overripe) + "%");
  ripenInHeat(r, ripe, overripe);
  waitForEnter();
}

// --- the table ---

bool always(int) { return true; }
// The month conditions take a player only to fit the table's pointer type, and ignore it.
bool inJulyOrAugust(int) { return gs.month == 7 || gs.month == 8; }
bool fromJune(int) { return gs.month > 5; }
bool fromJuly(int) { return gs.month > 6; }
bool fromSeptember(int) { return gs.month > 8; }
bool juneToSeptember(int) { return gs.month > 5 && gs.month < 10; }
// Protects sinkMachine, which subtracts a helper without checking.
bool hasMachineAndHelper(int p) { return gs.harvestMachines[p] > 0 && gs.harvestHelpers[p] > 0; }

// An event: the draws that call it, the condition checked before any of its
// own draws (a condition on a drawn value is checked in the action), and the
// action.
struct RandomEvent {
  // Rows with fewer than three numbers are filled up with 0, which no valid draw equals.
  std::array<int, 3> numbers;
  bool (*condition)(int p);
  // A plain function pointer: the lambdas in the table convert to it only because they capture
  // nothing.
  void (*action)();
};

// No number may stand in two rows, as the first match ends the search. The odd numbers up to 55
// and 57..60 are taken, so 28 of the 60 draws are quiet. Drought and heat wave hold three numbers
// each and come up three times as often as the others, before conditions.
const RandomEvent events[] = {
    {{1}, always, lotteryWin},
    {{3}, always, casinoLoss},
    {{5}, hasVinesOf<riesling>, [] { vineDisease(riesling, "Riesling"); }},
    {{7}, hasVinesOf<muellerThurgau>, [] { vineDisease(muellerThurgau, "M.-Thurgau"); }},
    {{9}, hasVinesOf<silvaner>, [] { vineDisease(silvaner, "Silvaner"); }},
    {{11}, hasVinesOf<burgunder>, [] { vineDisease(burgunder, "Burgunder"); }},
    {{13}, hasVinesOf<portugieser>, [] { vineDisease(portugieser, "Portugieser"); }},
    {{15}, hasVinesOf<trollinger>, [] { vineDisease(trollinger, "Trollinger"); }},
    {{17}, inJulyOrAugust, thunderstorm},
    {{19}, always, burglary},
    {{21}, always, workerTheft},
    {{23}, always, shedRepair},
    {{25}, hasMachineAndHelper, machineInDitch},
    {{27}, always, busVisit},
    {{29}, always, competitionWin},
    {{31}, always, competitionLoss},
    {{33}, always, surpriseInspection},
    {{35}, always, barrelOffer},
    {{37, 58, 59}, fromJune, drought},
    {{39}, always, forecastOffer},
    {{41}, fromJuly, heavyRain},
    {{43}, fromSeptember, nightFrost},
    {{45, 57, 60}, juneToSeptember, heatWave},
    {{47}, always, neighbourDamage},
    {{49}, hasFilledLot, tramps},
    {{51}, hasFilledLot, oechsleError},
    {{53}, always, supplierDelivery},
    {{55}, always, earthquake},
};

}  // namespace

void runRandomEvent(int n) {
  // Keeps out 0, which would otherwise match the filler in the first row.
  if (n < 1) return;
  for (const RandomEvent& event : events) {
    if (std::find(event.numbers.begin(), event.numbers.end(), n) == event.numbers.end()) continue;
    if (event.condition(current())) event.action();
    // A failed condition ends the search too; no other event is drawn in its place.
    return;
  }
}

void runRandomEvents() {
  const int p = current();
  clearWorkArea();
  setcolor(1);
  line(35, gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p] + " :");
  // The heading stays on screen in the first year, but no number is drawn.
  if (gs.year <= 1975) return;
  setPalette(pal::statistics);
  showPicture(450, 50, pic::statistics);
  // Sets the text colour again after the picture, so the event starts its text in colour 1.
  setcolor(1);
  runRandomEvent(1 + Random(60));
}
