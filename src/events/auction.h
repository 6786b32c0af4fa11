// The rules of the vineyard auction of the region gs.auctionRegion.
#pragma once

#include <cstdint>

// Every bid raises the last by this much.
constexpr int64_t bidStep = 10000;

// One auction's plot and prices, drawn in this order: the base price per
// hectare, the size, the computer bidder's limit factor.
struct AuctionLot {
  int32_t basePrice = 0;  // per hectare
  int16_t hectares = 0;
  int16_t limitFactor = 0;  // percent
  int64_t price() const { return int64_t{basePrice} * hectares; }
  // The bidding opens at the shown price times the hectares again.
  int64_t openingBid() const { return price() * hectares; }
  int64_t rivalLimit() const { return openingBid() * limitFactor / 100; }
};
AuctionLot drawAuctionLot();

// Whether human player i may be asked to join the auction in region r.
bool mayJoinAuction(int i, int r, const AuctionLot& lot);

// The computer bidder's turn in a pass: raises while its limit covers the
// bid, and leaves once it no longer does.
struct RivalMove {
  bool raised = false;
  bool left = false;
};
RivalMove rivalBids(int64_t limit, int64_t& bid, bool& rivalIn);

// The winner pays the bid and gets the land and as many points.
void awardAuctionLand(int i, const AuctionLot& lot, int64_t bid);
