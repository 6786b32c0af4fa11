#include "save/save_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace {

using Record = std::vector<uint8_t>;

// Calls f(value, low, high, name) for every saved value of the state, written
// out here apart from the record's table so that a field the table leaves
// out is noticed. low..high is the range a valid game keeps it in.
template <typename F>
void everySavedValue(GameState& g, F&& f) {
  f(g.playerCount, 1, 4, "playerCount");
  f(g.currentPlayer, 1, 3, "currentPlayer");  // below the count filled in
  f(g.year, 1975, 2059, "year");
  f(g.nextFederalCompetitionYear, -32768, 32767, "nextFederalCompetitionYear");
  f(g.month, 1, 12, "month");
  for (auto& fee : g.registrationFee) f(fee, -32768, 32767, "registrationFee");
  for (auto& v : g.nextAuctionMonth) f(v, -32768, 32767, "nextAuctionMonth");
  for (auto& v : g.retailOpen) f(v, 0, 1, "retailOpen");
  for (auto& v : g.weather) f(v, 1, 20, "weather");
  for (int p = 1; p <= playerSlots; ++p) {
    f(g.playerName[p], 0, 8, "playerName");
    f(g.playerSex[p], 0, 1, "playerSex");
    f(g.region[p], 1, 4, "region");
    f(g.titleLevel[p], 1, 12, "titleLevel");
    for (int t = 1; t <= titleLevels; ++t) f(g.titleName[t][p], 0, 255, "titleName");
    f(g.score[p], -32768, 32767, "score");
    f(g.capital[p], INT32_MIN, INT32_MAX, "capital");
    f(g.landOwned[p], 0, 32767, "landOwned");
    f(g.storageSpace[p], 0, INT32_MAX, "storageSpace");
    f(g.bottles[p], 0, INT32_MAX, "bottles");
    f(g.vineyardCondition[p], 0, 100, "vineyardCondition");
    f(g.harvestMachines[p], 0, 32767, "harvestMachines");
    f(g.machineCondition[p], 0, 100, "machineCondition");
    f(g.fertiliseCount[p], 0, 255, "fertiliseCount");
    f(g.warehouseWorkers[p], 0, 100, "warehouseWorkers");
    f(g.harvestHelpers[p], 0, 100, "harvestHelpers");
    f(g.warehouseWorkerWage[p], INT32_MIN, INT32_MAX, "warehouseWorkerWage");
    f(g.harvestHelperWage[p], INT32_MIN, INT32_MAX, "harvestHelperWage");
    f(g.creditLimit[p], INT32_MIN, INT32_MAX, "creditLimit");
    f(g.creditAmount[p], INT32_MIN, INT32_MAX, "creditAmount");
    f(g.creditMonthsLeft[p], 0, 32767, "creditMonthsLeft");
    f(g.creditRepayment[p], -32768, 32767, "creditRepayment");
    f(g.creditInterest[p], -32768, 32767, "creditInterest");
    f(g.debitInterestRate[p], 0, 100, "debitInterestRate");
    f(g.creditInterestRate[p], 0, 100, "creditInterestRate");
    f(g.tradesWithEngland[p], 0, 1, "tradesWithEngland");
    f(g.tradesWithCanada[p], 0, 1, "tradesWithCanada");
    f(g.tradesWithUsa[p], 0, 1, "tradesWithUsa");
    f(g.englandContractMonths[p], 0, 255, "englandContractMonths");
    f(g.canadaContractMonths[p], 0, 255, "canadaContractMonths");
    f(g.usaContractMonths[p], 0, 255, "usaContractMonths");
    f(g.costEngland[p], -32768, 32767, "costEngland");
    f(g.costCanada[p], -32768, 32767, "costCanada");
    f(g.costUsa[p], -32768, 32767, "costUsa");
    f(g.exportDuty[p], 0, 100, "exportDuty");
    f(g.nextInspectionMonth[p], 0, 255, "nextInspectionMonth");
    f(g.competitionPoints[p], -32768, 32767, "competitionPoints");
    for (auto* money : {&g.incomeThisMonth, &g.incomeOtherThisMonth, &g.costMaintenance,
                        &g.costWages, &g.costTradePartners, &g.costAdvertising, &g.costExportDuty,
                        &g.costInvestment, &g.costFees}) {
      f((*money)[p], INT32_MIN, INT32_MAX, "money of the month");
    }
    for (int s = 1; s <= historySlots; ++s) {
      f(g.historyExpenses[s][p], INT32_MIN, INT32_MAX, "historyExpenses");
      f(g.historyIncome[s][p], INT32_MIN, INT32_MAX, "historyIncome");
    }
    for (int v = 1; v <= varietyCount; ++v) {
      for (auto* amount : {&g.vineCount, &g.grapeKg, &g.machineExtraKg}) {
        f((*amount)[v][p], 0, INT32_MAX, "per variety, 32 bits");
      }
      f(g.grapesReady[v][p], 0, 1, "grapesReady");
      for (auto* share : {&g.ripePct, &g.overripePct, &g.mustAdulterationDegree}) {
        f((*share)[v][p], 0, 100, "per variety, percent");
      }
      f(g.grapeOechsle[v][p], 0, 255, "grapeOechsle");
      f(g.grapeNobleRot[v][p], 0, 1, "grapeNobleRot");
      f(g.grapeHarvestKind[v][p], 0, 3, "grapeHarvestKind");
      f(g.mustAdulterationKind[v][p], 0, 2, "mustAdulterationKind");
    }
    for (int l = 1; l <= lotSlots; ++l) {
      WineLot& lot = g.cellar[p][l];
      f(lot.litres, 0, INT32_MAX, "litres");
      f(lot.variety, 0, 6, "variety");
      f(lot.qualityClass, 0, 10, "qualityClass");
      f(lot.colour, 0, 2, "colour");
      f(lot.storageKind, 0, 2, "storageKind");
      f(lot.harvestKind, 0, 3, "harvestKind");
      f(lot.adulterationKind, 0, 2, "adulterationKind");
      for (auto* mark : {&lot.sparkling, &lot.nobleRot}) f(*mark, 0, 1, "lot, 0 or 1");
      for (auto* narrow : {&lot.oechsle, &lot.qualityPoints}) f(*narrow, 0, 255, "lot, 8 bits");
      f(lot.adulterationDegree, 0, 100, "adulterationDegree");
      // No lot is older than the game: in January 1975 at most 1 month, or
      // 45 for one a competition invented.
      f(lot.ageMonths, 0, 45, "ageMonths");
      f(lot.sparklingAgeMonths, 0, 1, "sparklingAgeMonths");
      f(lot.priceHome, -32768, 32767, "priceHome");
      for (auto& price : lot.priceRegion) f(price, -32768, 32767, "priceRegion");
      for (auto& price : lot.priceExport) f(price, -32768, 32767, "priceExport");
    }
  }
  for (int r = 1; r <= regionCount; ++r) f(g.regionName[r], 0, 255, "regionName");
  for (int v = 1; v <= varietyCount; ++v) {
    for (int r = 1; r <= regionCount; ++r) f(g.vinePrice[v][r], -32768, 32767, "vinePrice");
  }
}

// The k-th value of a sequence that differs from value to value and stays
// within low..high; strings get their own text of a length up to high.
struct Sequence {
  int64_t k = 0;
  template <typename T>
  T next(int64_t low, int64_t high) {
    // Counting before use makes the first k 1. The bounds are 64 bits wide, so the span of a full
    // 32-bit range, 2^32, does not overflow. The year is the third value drawn: 1975 + 23757 % 85
    // = 2017.
    ++k;
    return static_cast<T>(low + (k * 7919) % (high - low + 1));
  }
  std::string nextText(int64_t maxLength) {
    ++k;
    // The number sets the texts apart and the run of # signs, 0 to 10 long, varies their length: k
    // = 12 gives T12# and the final letter, five bytes. The cut to maxLength can drop the tail,
    // and a limit of 1 leaves just the T.
    std::string text = "T" + std::to_string(k) + std::string(static_cast<std::size_t>(k % 11), '#');
    text += static_cast<char>(0x84);  // a code page 437 letter
    return text.substr(0, static_cast<std::size_t>(maxLength));
  }
};

GameState filledState() {
  GameState g;
  Sequence sequence;
  // Each call draws the next number, so the values depend on the order of the list: a field
  // inserted in the middle changes those after it.
  everySavedValue(g, [&](auto& value, int64_t low, int64_t high, const char*) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>) {
      value = sequence.nextText(high);
    } else {
      value = sequence.template next<T>(low, high);
    }
  });
  return g;
}

Record packed(const GameState& g) {
  // The record has its full size before packing. The filler is not zero, so a byte the packer left
  // out would show up as EE instead of passing for an empty value.
  Record record(saveRecordSize, 0xEE);
  packSaveRecord(g, record);
  return record;
}

TEST(SaveRecord, EverySavedValueSurvivesARoundTrip) {
  GameState original = filledState();
  original.monthName[3] = "not saved";
  const Record record = packed(original);
  GameState loaded;
  loaded.monthName[3] = "kept";
  ASSERT_TRUE(unpackSaveRecord(record, loaded));
  std::vector<std::string> expected, actual;
  const auto collect = [](std::vector<std::string>& into) {
    // Returns a visitor that adds one "name value" line per field. std::to_string widens 8-bit
    // values to int, so they appear as numbers and not as characters.
    return [&into](auto& value, int64_t, int64_t, const char* name) {
      using T = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<T, std::string>) {
        into.push_back(std::string(name) + " " + value);
      } else {
        into.push_back(std::string(name) + " " + std::to_string(value));
      }
    };
  };
  everySavedValue(original, collect(expected));
  everySavedValue(loaded, collect(actual));
  // Stops the test when the lengths differ, because the loop below indexes both lists with the
  // same i.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]);
  EXPECT_EQ(loaded.monthName[3], "kept") << "values that are not saved stay as they were";
}

// A record put together byte by byte, read at offsets across the whole
// layout, so the table is checked against the file format and not only
// against itself.
TEST(SaveRecord, HandBuiltRecordIsReadAtItsOffsets) {
  // Zero is good enough for most fields, so only the values under test and those that may not be
  // zero are set.
  Record r(saveRecordSize, 0);
  // Both helpers store the low byte first. put32 shifts a 64-bit value, which keeps the sign bits
  // of negative amounts.
  const auto put16 = [&](int at, int v) {
    r[at] = uint8_t(v & 0xFF);
    r[at + 1] = uint8_t((v >> 8) & 0xFF);
  };
  const auto put32 = [&](int at, int64_t v) {
    for (int i = 0; i < 4; ++i) r[at + i] = uint8_t((v >> (8 * i)) & 0xFF);
  };
  r[0] = 3;                                          // playerCount
  r[1] = 2;                                          // currentPlayer
  put16(2, 1979);                                    // year
  put16(6, 11);                                      // month
  // Element 3 lies at 8 + 4 = 12. 40000 is above 32767, so it comes back as 40000 - 65536 =
  // -25536.
  put16(8 + 2 * 2, 0x9C40);                          // registrationFee[3]: 40000 in 16 bits
  put16(38 + 2 * 2, 433);                            // score[3]
  // One row of four players per history slot, four bytes each: slot 2 of player 3 starts at 358 +
  // 6 * 4 = 382.
  put32(358 + ((2 - 1) * 4 + (3 - 1)) * 4, 123456);  // historyIncome[2][3]
  // A name takes 9 bytes, a length byte and up to 8 characters, so the second one starts at 559.
  r[550 + 9 * 1] = 4;                                // playerName[2]
  std::memcpy(&r[550 + 9 * 1 + 1], "KARL", 4);
  // Zero lies outside the valid range of these three fields, so all four slots need a value, also
  // the one above the player count.
  for (int p = 0; p < 4; ++p) {
    r[586 + p] = uint8_t(p + 1);  // region
    r[14158 + p] = 1;             // titleLevel
    r[17606 + p] = 10;            // weather
  }
  put32(690 + 4 * 1, -5);                                   // creditRepayment[2]
  // Here the player is the outer index, with 12 titles of 256 bytes each (length byte and 255
  // characters): 1870 + 16 * 256 = 5966.
  const int title = 1870 + ((2 - 1) * 12 + (5 - 1)) * 256;  // titleName[t 5][p 2]
  r[title] = 3;
  std::memcpy(&r[title + 1], "ABC", 3);
  // The lot is the outer index in the record, the reverse of cellar[p][l] in the state: 15830 + 25
  // = 15855.
  r[15830 + (6 * 4 + 1)] = 5;                       // cellar lot 7 of slot 2: variety
  // The three export prices are separate tables 160 bytes apart, in the order England, USA,
  // Kanada.
  put16(16950 + (0 * 4 + 0) * 2, 11);               // lot 1, slot 1: England
  put16(17110 + (0 * 4 + 0) * 2, 22);               // USA
  put16(17270 + (0 * 4 + 0) * 2, 33);               // Kanada
  put16(17430 + ((13 - 1) * 4 + (4 - 1)) * 2, 77);  // lot 13 of slot 4: priceHome
  put32(17590 + 4 * 3, -250000);                    // capital[4]

  GameState g;
  ASSERT_TRUE(unpackSaveRecord(r, g));
  EXPECT_EQ(g.playerCount, 3);
  EXPECT_EQ(g.currentPlayer, 2);
  EXPECT_EQ(g.year, 1979);
  EXPECT_EQ(g.month, 11);
  EXPECT_EQ(g.registrationFee[3], -25536) << "read back sign-extended";
  EXPECT_EQ(g.score[3], 433);
  EXPECT_EQ(g.historyIncome[2][3], 123456);
  EXPECT_EQ(g.playerName[2], "KARL");
  EXPECT_EQ(g.region[4], 4);
  EXPECT_EQ(g.creditRepayment[2], -5);
  EXPECT_EQ(g.titleName[5][2], "ABC");
  EXPECT_EQ(g.cellar[2][7].variety, 5);
  EXPECT_EQ(g.cellar[1][1].priceExport[england], 11);
  EXPECT_EQ(g.cellar[1][1].priceExport[usa], 22);
  EXPECT_EQ(g.cellar[1][1].priceExport[kanada], 33);
  EXPECT_EQ(g.cellar[4][13].priceHome, 77);
  EXPECT_EQ(g.capital[4], -250000);
  EXPECT_EQ(g.weather[4], 10);

  // And back: the same bytes where they were set.
  g.registrationFee[3] = 40000;
  // Packing keeps the low 16 bits of the fee, so 40000 gives the bytes 40 9C again.
  const Record again = packed(g);
  // 12 and 13 belong to the fee, 694 to 697 to creditRepayment[2], 17532 to the home price, and
  // 17602 and 17605 are the first and last byte of capital[4].
  for (int at : {0, 1, 2, 3, 12, 13, 694, 695, 696, 697, 17532, 17602, 17605}) {
    EXPECT_EQ(again[at], r[at]) << "offset " << at;
  }
  EXPECT_EQ(again[694], 0xFB);
  EXPECT_EQ(again[697], 0xFF) << "creditRepayment -5 widened to FB FF FF FF";
  EXPECT_EQ(again[12], 0x40);
  EXPECT_EQ(again[13], 0x9C);
}

TEST(SaveRecord, CountsAndIndexesKeepTheirLowBits) {
  GameState g = filledState();
  g.playerCount = 4;
  g.currentPlayer = 4;
  g.creditInterest[1] = -32768;
  const Record record = packed(g);
  EXPECT_EQ(record[0], 4);
  EXPECT_EQ(record[674], 0x00);
  EXPECT_EQ(record[675], 0x80);
  EXPECT_EQ(record[676], 0xFF);
  EXPECT_EQ(record[677], 0xFF);
  // A short name: its length, its characters, then zeros to the field's end.
  g.playerName[1] = "AB";
  const Record named = packed(g);
  EXPECT_EQ(std::vector<uint8_t>(named.begin() + 550, named.begin() + 559),
            (std::vector<uint8_t>{2, 'A', 'B', 0, 0, 0, 0, 0, 0}));
}

// Damaged or foreign records of the right length: every value that selects
// a table entry or a text is checked before anything of the state changes.
TEST(SaveRecord, DamagedRecordsAreRefusedAndChangeNothing) {
  GameState valid = filledState();
  valid.playerCount = 2;
  valid.currentPlayer = 2;
  const Record good = packed(valid);
  struct Case {
    const char* what;
    int offset;
    uint8_t value;
  };
  const Case cases[] = {
      {"player count 0", 0, 0},
      {"player count 200", 0, 200},
      {"current player above the count", 1, 3},
      {"current player 0", 1, 0},
      {"month 13", 6, 13},
      {"month 0", 6, 0},
      {"year 2060", 3, 0x08},  // 0x08xx is 2048 or more
      {"region 9", 586 + 2, 9},
      {"region 0", 586 + 1, 0},
      {"adulteration kind 3", 14790 + 6, 3},
      {"title level 0", 14158, 0},
      {"title level 13", 14158 + 3, 13},
      {"weather 21", 17606 + 1, 21},
      {"variety 7", 15830 + 5, 7},
      {"colour 3", 15110 + 9, 3},
      {"class 11", 15030 + 79, 11},
      {"storage kind 3", 15750, 3},
      {"harvest kind 4", 15990 + 40, 4},
      {"grape harvest kind 4", 14718 + 3, 4},
      {"must adulteration 3", 14526 + 7, 3},
      {"name length 9 in a field of 8", 550 + 9 * 3, 9},
      {"sex length 2 in a field of 1", 1862 + 2, 2},
  };
  for (const Case& c : cases) {
    Record damaged = good;
    damaged[c.offset] = c.value;
    GameState running = filledState();
    running.monthName[1] = "running";
    const Record before = packed(running);
    EXPECT_FALSE(unpackSaveRecord(damaged, running)) << c.what;
    EXPECT_EQ(packed(running), before) << c.what;
    EXPECT_EQ(running.monthName[1], "running") << c.what;
  }
  // The calendar's two ends, as little-endian 16-bit years.
  for (const auto& [year, loads] : {std::pair{1974, false}, std::pair{1975, true},
                                    std::pair{2059, true}, std::pair{2060, false}}) {
    Record record = good;
    record[2] = static_cast<uint8_t>(year & 0xFF);
    record[3] = static_cast<uint8_t>(year >> 8);
    GameState running = filledState();
    EXPECT_EQ(unpackSaveRecord(record, running), loads) << year;
  }
  GameState loaded;
  EXPECT_TRUE(unpackSaveRecord(good, loaded)) << "the undamaged record loads";
  const Record shortRecord(good.begin(), good.end() - 1);
  EXPECT_FALSE(unpackSaveRecord(shortRecord, loaded));
}

// The record's bytes of one element [a][b] of the named field, set to a
// number in little-endian order.
void putValue(Record& record, const std::string& name, int a, int b, int64_t value) {
  for (const SaveField& f : saveFields()) {
    if (name != f.name) continue;
    const int at = f.offset + ((a - 1) * f.inner + (b - 1)) * f.elementBytes;
    for (int i = 0; i < f.elementBytes; ++i) {
      record[static_cast<std::size_t>(at + i)] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
    }
    return;
  }
  ADD_FAILURE() << "no field " << name;
}

// Amounts a crafted file can hold but play never gives: a negative barrel
// lot once overflowed the bottling, and a condition above 100 % or a third
// state of a mark reaches screens and rules that count on their range. Each
// is refused and leaves the running game as it was; the values play does
// reach at the same ends load, negative cash among them.
TEST(SaveRecord, OnlyValuesThatPlayCanGiveAreLoaded) {
  GameState valid = filledState();
  valid.playerCount = 2;
  valid.currentPlayer = 2;
  valid.year = 1976;
  valid.month = 1;  // month index 13
  const Record good = packed(valid);
  struct Case {
    const char* field;
    int a, b;  // the element, in the record's index order
    int64_t value;
    bool loads;
  };
  const Case cases[] = {
      {"litres", 5, 1, INT32_MIN, false},
      {"litres", 5, 1, -1, false},
      {"litres", 5, 1, 0, true},
      {"litres", 5, 1, INT32_MAX, true},
      {"bottles", 2, 1, -1, false},
      {"storageSpace", 3, 1, -1, false},
      {"vineCount", 4, 2, -1, false},
      {"grapeKg", 1, 3, -1, false},
      {"machineExtraKg", 6, 4, -1, false},
      {"harvestMachines", 1, 1, -1, false},
      {"landOwned", 2, 1, -1, false},
      {"creditMonthsLeft", 1, 1, -1, false},
      {"warehouseWorkers", 1, 1, -1, false},
      {"warehouseWorkers", 1, 1, 101, false},
      {"warehouseWorkers", 1, 1, 100, true},
      {"harvestHelpers", 4, 1, 101, false},
      {"harvestHelpers", 4, 1, 0, true},
      {"vineyardCondition", 1, 1, 101, false},
      {"vineyardCondition", 1, 1, 100, true},
      {"vineyardCondition", 1, 1, 0, true},
      {"machineCondition", 2, 1, 255, false},
      {"ripePct", 3, 2, 101, false},
      {"overripePct", 3, 2, 101, false},
      {"mustAdulterationDegree", 1, 1, 101, false},
      {"adulterationDegree", 20, 4, 101, false},
      {"adulterationDegree", 20, 4, 100, true},
      {"exportDuty", 1, 1, 101, false},
      {"debitInterestRate", 1, 1, 200, false},
      {"creditInterestRate", 1, 1, 101, false},
      {"tradesWithUsa", 1, 1, 2, false},
      {"tradesWithEngland", 2, 1, 1, true},
      {"grapesReady", 1, 1, 2, false},
      {"grapesReady", 1, 1, -1, false},
      {"grapeNobleRot", 1, 1, 2, false},
      {"retailOpen", 4, 1, 2, false},
      {"nobleRot", 1, 1, 2, false},
      {"sparkling", 1, 1, 255, false},
      // No lot is older than the game: 13 months in January 1976, and a
      // competition invents lots of up to 44 months.
      {"ageMonths", 2, 1, -1, false},
      {"ageMonths", 2, 1, 13 + 44, true},
      {"ageMonths", 2, 1, 13 + 45, false},
      {"sparklingAgeMonths", 2, 1, 13, true},
      {"sparklingAgeMonths", 2, 1, 14, false},
      {"sparklingAgeMonths", 2, 1, -1, false},
      // Amounts of money and points that play reaches below zero.
      {"capital", 1, 1, INT32_MIN, true},
      {"creditAmount", 1, 1, -7, true},
      {"costFees", 1, 1, -100, true},
      {"score", 2, 1, -300, true},
      {"priceHome", 3, 1, -40, true},
  };
  for (const Case& c : cases) {
    Record record = good;
    putValue(record, c.field, c.a, c.b, c.value);
    GameState running = filledState();
    running.monthName[1] = "running";
    const Record before = packed(running);
    const std::string what = std::string(c.field) + " " + std::to_string(c.value);
    EXPECT_EQ(unpackSaveRecord(record, running), c.loads) << what;
    if (!c.loads) {
      EXPECT_TRUE(packed(running) == before) << what << ": the running game changed";
    }
    EXPECT_EQ(running.monthName[1], "running") << what;
  }
}

}  // namespace
