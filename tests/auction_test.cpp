#include "events/auction.h"

#include "events/events_screens.h"
#include "support/events_fixture.h"
#include "support/fixed_draws.h"

namespace {

class Auction : public EventsTest {
 protected:
  // A seed whose auction draws a limit factor on the wanted side of 100.
  static uint64_t seedWithFactor(bool below100) {
    // Tries seeds in turn until the drawn lot fits; it would not end if no seed did.
    for (uint64_t seed = 1;; ++seed) {
      seedRandom(seed);
      if ((drawAuctionLot().limitFactor < 100) == below100) {
        // The trial draw has used up random numbers, so the seed is set again and the next draw
        // repeats the same lot. Callers rely on this effect and ignore the result.
        seedRandom(seed);
        return seed;
      }
    }
  }
};

TEST_F(Auction, PricesOfThePlot) {
  gs.year = 1975;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    seedRandom(seed);
    const AuctionLot lot = drawAuctionLot();
    EXPECT_GE(lot.basePrice, 11900);
    EXPECT_LE(lot.basePrice, 31899);
    EXPECT_GE(lot.hectares, 1);
    EXPECT_LE(lot.hectares, 3);
    EXPECT_GE(lot.limitFactor, 90);
    EXPECT_LE(lot.limitFactor, 200);
  }
  // The draws at their ends, in their order: base price, hectares, factor.
  for (const int16_t year : {int16_t{1975}, int16_t{1980}}) {
    for (const int highest : {0, 1}) {
      gs.year = year;
      const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
      const AuctionLot drawn = drawAuctionLot();
      EXPECT_EQ(drawn.basePrice, 11000 + 900 * (year - 1974) + 19999 * highest) << year;
      EXPECT_EQ(drawn.hectares, highest ? 3 : 1);
      EXPECT_EQ(drawn.limitFactor, highest ? 200 : 90);
      EXPECT_EQ(draws.asked(), (std::vector<int32_t>{20000, 3, 111}));
    }
  }
  const AuctionLot lot{20000, 2, 150};
  EXPECT_EQ(lot.price(), 40000);
  EXPECT_EQ(lot.openingBid(), 80000);
  EXPECT_EQ(lot.rivalLimit(), 120000);
}

TEST_F(Auction, TheComputerBidder) {
  struct Case {
    int64_t limit, bid;
    bool raised, left;
    int64_t bidAfter;
  };
  for (const Case c : {Case{72000, 80000, false, true, 80000},  // factor below 100
                       Case{85000, 80000, true, true, 90000},   // raises, then leaves
                       Case{95000, 80000, true, false, 90000},
                       Case{80000, 80000, true, true, 90000},   // a limit at the bid raises
                       Case{90000, 80000, true, false, 90000},  // and at the raised bid stays
                       Case{79999, 80000, false, true, 80000}}) {
    int64_t bid = c.bid;
    bool rivalIn = true;
    const RivalMove move = rivalBids(c.limit, bid, rivalIn);
    EXPECT_EQ(move.raised, c.raised) << c.limit;
    EXPECT_EQ(move.left, c.left) << c.limit;
    EXPECT_EQ(rivalIn, !c.left);
    EXPECT_EQ(bid, c.bidAfter);
  }
  // Out already: a raise without a second farewell.
  int64_t bid = 80000;
  bool rivalIn = false;
  const RivalMove move = rivalBids(60000, bid, rivalIn);
  EXPECT_FALSE(move.raised || move.left);
}

TEST_F(Auction, WhoIsAsked) {
  const AuctionLot lot{20000, 2, 150};  // opens at 80000
  gs.capital[1] = 80000;
  EXPECT_TRUE(mayJoinAuction(1, rheinpfalz, lot));
  EXPECT_FALSE(mayJoinAuction(1, franken, lot));
  gs.capital[1] = 79999;
  EXPECT_FALSE(mayJoinAuction(1, rheinpfalz, lot));
  gs.capital[1] = 90000;
  gs.landOwned[1] = 50;
  EXPECT_TRUE(mayJoinAuction(1, rheinpfalz, lot));
  gs.landOwned[1] = 51;
  EXPECT_FALSE(mayJoinAuction(1, rheinpfalz, lot));
}

TEST_F(Auction, NoHumanInTheRegionShowsNothing) {
  gs.auctionRegion = franken;  // only computer slot 4 farms there
  const std::string texts = shownTexts(play("", runVineyardAuction));
  EXPECT_TRUE(texts.empty()) << texts;
}

TEST_F(Auction, ALoneBidderWinsOnceTheComputerBidderLeaves) {
  gs.auctionRegion = rheinpfalz;
  gs.capital[1] = 10000000;
  gs.currentPlayer = 2;
  seedWithFactor(true);
  // Joins, raises once; the computer bidder is gone, so she has won.
  const std::string texts = shownTexts(play("ENTER ENTER ENTER ENTER", runVineyardAuction));
  EXPECT_TRUE(has(texts, "Der andere Talvek steigt aus !")) << texts;
  EXPECT_FALSE(has(texts, "Ein anderer Talvek erhöht um 10000 !"));
  EXPECT_TRUE(has(texts, "Frau ANNA "));
  const int gained = gs.landOwned[1] - 10;
  EXPECT_GE(gained, 1);
  EXPECT_EQ(gs.score[1], 10 + gained);
  const int64_t paid = 10000000 - gs.capital[1];
  EXPECT_EQ(gs.costInvestment[1], paid);
  EXPECT_TRUE(has(texts, "Die Anbaufläche von " + std::to_string(gained) + " ha geht an:"));
  EXPECT_EQ(gs.currentPlayer, 2) << "the turn stays with the player before the auction";
}

// Three players join: no computer bidder. The first raises once, the other
// two drop out; a raise is refused when the cash is below the bid.
TEST_F(Auction, ThreeBiddersWithoutTheComputerBidder) {
  gs.playerCount = 3;
  gs.playerSex[3] = "M";
  buildNameTables();
  gs.playerName[3] = "OTTO ";
  gs.region[3] = rheinpfalz;
  gs.region[2] = rheinpfalz;
  gs.year = 1975;
  gs.auctionRegion = rheinpfalz;
  gs.capital[1] = 11900;  // exactly the opening bid
  gs.capital[2] = 11899 + 10000;
  gs.capital[3] = 50000;
  const FixedDraws draws({}, FixedDraws::Then::lowest);  // 11900 DM for 1 ha
  // All three join; Anna raises to 21900; Karl's "Ja" is refused, his cash
  // being below 21900; Otto says "Nein".
  const std::string texts = shownTexts(
      play("ENTER ENTER ENTER ENTER ENTER ENTER DOWN ENTER ENTER ENTER", runVineyardAuction));
  for (const char* line :
       {"Weinberg-Auktion in Rheinpfalz", "Ein Weinberg mit 1 ha !", "Zum Preis von 11900 DM",
        "Ihr Kapital: 11900 DM", "Gebot liegt bei 11900 DM", "Gebot liegt bei 21900 DM",
        "Sie steigen aus!", "Die Anbaufläche von 1 ha geht an:"}) {
    EXPECT_TRUE(has(texts, line)) << line << "\n" << texts;
  }
  EXPECT_FALSE(has(texts, "Der andere Talvek steigt aus !")) << texts;
  EXPECT_FALSE(has(texts, "Ein anderer Talvek erhöht um 10000 !"));
  EXPECT_EQ(gs.capital[1], 11900 - 21900);
  EXPECT_EQ(gs.landOwned[1], 11);
  EXPECT_EQ(gs.capital[2], 21899);
  EXPECT_EQ(gs.landOwned[2], 10);
  // Again, and the last player wins: Anna and Karl say "Nein", Otto raises.
  gs.landOwned[1] = 10;
  gs.capital[1] = 50000;
  const FixedDraws again({}, FixedDraws::Then::lowest);
  const std::string last = shownTexts(
      play("ENTER ENTER ENTER DOWN ENTER ENTER DOWN ENTER ENTER ENTER ENTER", runVineyardAuction));
  EXPECT_TRUE(has(last, "Die Anbaufläche von 1 ha geht an:")) << last;
  EXPECT_EQ(gs.landOwned[3], 11);
  EXPECT_EQ(gs.capital[3], 50000 - 21900);
  EXPECT_EQ(gs.landOwned[1], 10);
}

// Two joiners still meet the computer bidder: both say "Nein", the computer
// bidder (limit factor 90) leaves, nobody wins.
TEST_F(Auction, TwoBiddersMeetTheComputerBidder) {
  gs.region[2] = rheinpfalz;
  gs.auctionRegion = rheinpfalz;
  gs.capital[1] = gs.capital[2] = 100000;
  const FixedDraws draws({}, FixedDraws::Then::lowest);
  const std::string texts = shownTexts(
      play("ENTER ENTER DOWN ENTER ENTER DOWN ENTER ENTER ENTER ENTER", runVineyardAuction));
  EXPECT_TRUE(has(texts, "Der andere Talvek steigt aus !")) << texts;
  EXPECT_TRUE(has(texts, "Das Land geht an einen Anderen !")) << texts;
  EXPECT_EQ(gs.landOwned[1] + gs.landOwned[2], 20);
}

TEST_F(Auction, NoWinner) {
  gs.auctionRegion = rheinpfalz;
  gs.capital[1] = 10000000;
  // Nobody joins: the computer bidder still takes its turn.
  std::string texts =
      shownTexts(play("DOWN ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER "
                      "ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER",
                      runVineyardAuction));
  EXPECT_TRUE(has(texts, "Das Land geht an einen Anderen !")) << texts;
  EXPECT_EQ(gs.capital[1], 10000000);
  EXPECT_EQ(gs.landOwned[1], 10);
  // A lone bidder saying "Nein" while the computer bidder is in loses.
  seedWithFactor(false);
  texts = shownTexts(play("ENTER DOWN ENTER ENTER ENTER ENTER", runVineyardAuction));
  EXPECT_TRUE(has(texts, "Sie steigen aus!")) << texts;
  EXPECT_TRUE(has(texts, "Ein anderer Talvek erhöht um 10000 !"));
  EXPECT_TRUE(has(texts, "Das Land geht an einen Anderen !"));
  EXPECT_EQ(gs.landOwned[1], 10);
  EXPECT_EQ(gs.capital[1], 10000000);
}

}  // namespace
