// The advertising office: the price list of the month, the booked media and
// the booking dialog.
#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "town/advertising.h"
#include "town/town_screens.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;

struct MediumTexts {
  const char* priceLabel;
  const char* item;
  const char* question;  // written so on the screen, slips included
};

// Ordered by medium number, but counted from 0 while gs.adPrice and gs.advertBooked are read with
// media counted from 1. Lookups therefore use k - 1, and a reordered row would put the wrong label
// on a price.
constexpr MediumTexts mediumTexts[advertisingMedia] = {
    {"Lokale Plakate      : ", "Lokale Plakate", "Wieviel Lokale Plakate?"},
    {"Lokale Zeitung      : ", "Lokale Zeitung", "Wieviel Lokale Zeitungsanzeigen?"},
    {"Überreg.Zeitung     : ", "Überregionale Zeitung", "Wieviel Überregionale Zeitunganzeigen?"},
    {"Lokaler Rundfunk    : ", "Lokaler Rundfunk", "Wieviel Lokale Rundfunkwerbungen?"},
    {"Überreg.Rundfunk    : ", "Überregionaler Rundfunk",
     "Wieviel Überregionle Rundfunkwerbungen?"},
    {"Dt. Fernsehen       : ", "Deutsches Fernsehen", "Wieviel Deutsche Fernseh-Werbungen?"},
    {"Europ. Fernsehen    : ", "Europäisches Fernsehen", "Wieviel Europäische Fernseh-Werbungen?"},
};

// Medium 1 sits at y 60 and medium 7 at 150, which leaves the capital line at 170 free. The star
// and the price of a medium share this row.
int16_t rowY(int k) { return static_cast<int16_t>(60 + 15 * (k - 1)); }

void drawOffice(int p) {
  clearWorkArea();
  setPalette(pal::advertising);
  showPicture(400, 50, pic::advertising);
  setcolor(headingColour);
  drawText(60, 40, "**** Im Werbebüro ****"_cp);
  setcolor(ui.textColour);
  for (int k = 1; k <= advertisingMedia; ++k) {
    if (gs.advertBooked[k][p] != 0) drawText(50, rowY(k), "*");
  }
  setcolor(headingColour);
  for (int k = 1; k <= advertisingMedia; ++k) {
    drawText(
        60, rowY(k),
        utf8ToCp437(mediumTexts[k - 1].priceLabel) + rightAligned(gs.adPrice[k][p], 8) + " DM");
  }
  drawText(60, 170, "Ihr Kapital         : " + rightAligned(gs.capital[p], 8) + " DM");
  setcolor(ui.textColour);
  drawText(60, 190, "Ihre Werbemaßnahmen:"_cp);
  // These rows must match the menu in showAdvertisingOffice, which starts at 205 in steps of 15.
  // Medium 7 lands on 295, and "Zurück" at 310 is the eighth entry.
  for (int k = 1; k <= advertisingMedia; ++k) {
    drawText(70, static_cast<int16_t>(205 + 15 * (k - 1)), utf8ToCp437(mediumTexts[k - 1].item));
  }
  drawText(70, 310, "Zurück"_cp);
}

// Paints over the lower part of the office and leaves the repainting to the loop in
// showAdvertisingOffice. A booking and an entry of 0 both return without a message; a booking then
// shows as a star and as less capital.
void askBooking(int p, int k) {
  fillArea(35, 200, 400, 320, 0);
  setcolor(ui.textColour);
  drawText(70, 220, utf8ToCp437(mediumTexts[k - 1].question));
  const int32_t units = enterNumberWheel(100, 240, 5, 6);
  if (bookAdvertising(p, k, units) == Booking::tooExpensive) {
    fillArea(35, 200, 400, 320, 0);
    setcolor(ui.textColour);
    showRefusal(70, 220, "Kein Geld mehr!!");
  }
}

}  // namespace

void showAdvertisingOffice() {
  const int p = gs.currentPlayer;
  for (;;) {
    drawOffice(p);
    // The menu counts from 0, so the added 1 gives the medium number. "Zurück" becomes 8, above
    // the seven media, and ends the loop.
    const int k = chooseFromMenu(60, 205, 15, 8) + 1;
    if (k > advertisingMedia) break;
    // A medium booked this month stays marked and cannot be booked again.
    if (gs.advertBooked[k][p] == 0) askBooking(p, k);
  }
}
