/*
 * Runs a region's vineyard auction on screen. runVineyardAuction starts it only if a human player
 * has that region, and afterwards restores gs.currentPlayer, which each question sets to the
 * player asked. holdAuction draws the lot, asks who joins, then repeats rounds in which the joined
 * players and, with fewer than three of them, a computer bidder raise one shared bid. Once at most
 * one bidder is left, showResult books the land or gives it to an outsider.
 */
#include <string>

#include "events/auction.h"
#include "events/events_screens.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

void clearBand() { fillArea(50, 231, 600, 320, 0); }

// The band's heading for player i: title, name and cash.
void drawBidder(int i) {
  clearBand();
  setcolor(1);
  drawCentred(235, titleAndName(i) + ",");
  drawCentred(250, "Ihr Kapital: " + std::to_string(gs.capital[i]) + " DM");
}

bool askBidder(int i, int16_t y) {
  gs.currentPlayer = static_cast<int16_t>(i);
  return askYesNo(310, 320, y, 15);
}

bool askToJoin(int i) {
  drawBidder(i);
  setcolor(ui.textColour);
  drawCentred(265, "Steigern Sie nun mit ?");
  return askBidder(i, 280);
}

// One player's raise; false when the player drops out.
bool askToRaise(int i, int64_t& bid) {
  drawBidder(i);
  drawCentred(265, "Gebot liegt bei " + std::to_string(bid) + " DM");
  setcolor(ui.textColour);
  drawCentred(280, "Möchten sie um 10000 DM erhöhen?"_cp);
  // The cash is checked against the bid before the raise.
  if (askBidder(i, 295) && gs.capital[i] >= bid) {
    bid += bidStep;
    return true;
  }
  clearBand();
  setcolor(ui.textColour);
  drawCentred(235, "Sie steigen aus!");
  waitForEnter();
  return false;
}

void showRivalMove(const RivalMove& move) {
  setcolor(ui.textColour);
  if (move.raised) {
    clearBand();
    drawCentred(235, "Ein anderer Talvek erhöht um 10000 !"_cp);
  }
  if (move.left) {
    clearBand();
    drawCentred(235, "Der andere Talvek steigt aus !");
  }
  waitForEnter();
}

int countJoined(const bool* joined) {
  int m = 0;
  for (int i = 1; i <= gs.playerCount; ++i) m += joined[i] ? 1 : 0;
  return m;
}

void showResult(const bool* joined, const AuctionLot& lot, int64_t bid) {
  clearBand();
  setcolor(ui.textColour);
  for (int i = 1; i <= gs.playerCount; ++i) {
    // holdAuction leaves at most one player joined, so the first one found is the winner.
    if (!joined[i]) continue;
    awardAuctionLand(i, lot, bid);
    drawCentred(235, "Die Anbaufläche von "_cp + std::to_string(lot.hectares) + " ha geht an:");
    drawCentred(250, titleAndName(i));
    waitForEnter();
    return;
  }
  drawCentred(235, "Das Land geht an einen Anderen !");
  waitForEnter();
}

void holdAuction(int r) {
  clearWorkArea();
  setPalette(pal::jobCentre);
  showPicture(190, 70, pic::auction);
  setcolor(1);
  drawCentred(50, "Weinberg-Auktion in " + gs.regionName[r]);
  drawCentred(190, "Geboten wird nun folgendes:");
  const AuctionLot lot = drawAuctionLot();
  drawCentred(205, "Ein Weinberg mit " + std::to_string(lot.hectares) + " ha !");
  drawCentred(220, "Zum Preis von " + std::to_string(lot.price()) + " DM");

  // One element more than the slots, as players count from 1. All start as false, so a player who
  // may not join stays out.
  bool joined[playerSlots + 1] = {};
  for (int i = 1; i <= gs.playerCount; ++i) {
    if (mayJoinAuction(i, r, lot)) joined[i] = askToJoin(i);
  }
  const int n = countJoined(joined);
  int64_t bid = lot.openingBid();
  // Decided once by the number who joined at the start. It must not follow m, which falls as
  // players drop out, or the computer bidder would enter halfway.
  bool rivalIn = n < 3;
  int m = n;
  // The body runs at least once, so even a lone player has to raise to win. With nobody joined the
  // plot goes to an outsider after one round.
  do {
    for (int i = 1; i <= gs.playerCount; ++i) {
      if (joined[i]) joined[i] = askToRaise(i, bid);
    }
    if (n < 3) showRivalMove(rivalBids(lot.rivalLimit(), bid, rivalIn));
    m = countJoined(joined);
  } while (m > 1 || (m == 1 && rivalIn));
  showResult(joined, lot, bid);
}

}  // namespace

// The auction asks the players through gs.currentPlayer; the turn that
// follows belongs to the player who was current before.
void runVineyardAuction() {
  const int r = gs.auctionRegion;
  bool anyHuman = false;
  for (int i = 1; i <= gs.playerCount; ++i) anyHuman = anyHuman || gs.region[i] == r;
  if (!anyHuman) return;
  const int16_t current = gs.currentPlayer;
  holdAuction(r);
  gs.currentPlayer = current;
}
