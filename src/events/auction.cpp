/*
 * Draws a plot and its prices, decides who may bid, plays the computer bidder's turn and books the
 * plot for the winner.
 */
#include "events/auction.h"

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

AuctionLot drawAuctionLot() {
  AuctionLot lot;
  lot.basePrice = 11000 + 900 * (gs.year - 1974) + Random(20000);
  lot.hectares = static_cast<int16_t>(1 + Random(3));
  lot.limitFactor = static_cast<int16_t>(90 + Random(111));
  return lot;
}

bool mayJoinAuction(int i, int r, const AuctionLot& lot) {
  return gs.region[i] == r && gs.capital[i] >= lot.openingBid() && gs.landOwned[i] <= 50;
}

RivalMove rivalBids(int64_t limit, int64_t& bid, bool& rivalIn) {
  RivalMove move;
  // One turn can do both: with a limit of 65000 and a bid of 60000 the bid rises to 70000 and the
  // bidder leaves.
  if (limit >= bid) {
    bid += bidStep;
    move.raised = true;
  }
  if (limit < bid && rivalIn) {
    rivalIn = false;
    move.left = true;
  }
  return move;
}

void awardAuctionLand(int i, const AuctionLot& lot, int64_t bid) {
  gs.capital[i] = clampTo<int32_t>(gs.capital[i] - bid);
  gs.costInvestment[i] = clampTo<int32_t>(gs.costInvestment[i] + bid);
  gs.landOwned[i] = clampTo<int16_t>(gs.landOwned[i] + lot.hectares);
  gs.score[i] = clampTo<int16_t>(gs.score[i] + lot.hectares);
}
