/*
 * Converts the game state to and from the fixed binary save record. One table gives each field's
 * place, width and counts together with an accessor into the state, and packing and unpacking both
 * walk this table, so a field is described once for both directions. Unpacking fills a copy of the
 * state, checks it and only then replaces the original. The two functions without arguments apply
 * this to the global state and the save buffer.
 */
#include "core/save_record.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/save_buffer.h"

namespace {

// The state's element of one field; a and b are the record's indices.
#define AT(expr)                                                                \
  +[](GameState & g, [[maybe_unused]] int a, [[maybe_unused]] int b) -> auto& { \
    return expr;                                                                \
  }

// The cellar is held [p][l] in the state but saved [l][p].
#define LOT(member) AT(g.cellar[b][a].member)

// The columns are offset, bytes per element, outer count, inner count, name and accessor. The row
// of registrationFee thus covers nine two-byte numbers, bytes 8 to 25, and the next row starts at
// 26. These numbers are the file format: changing a width or the order makes existing saves read
// wrongly. An accessor returns a reference, so the same one serves for reading and for writing,
// and the plus sign before the lambda turns it into a plain function pointer.
constexpr SaveField fields[] = {
    {0, 1, 1, 1, "playerCount", AT(g.playerCount)},
    {1, 1, 1, 1, "currentPlayer", AT(g.currentPlayer)},
    {2, 2, 1, 1, "year", AT(g.year)},
    {4, 2, 1, 1, "nextFederalCompetitionYear", AT(g.nextFederalCompetitionYear)},
    {6, 2, 1, 1, "month", AT(g.month)},
    {8, 2, 9, 1, "registrationFee", AT(g.registrationFee[a])},
    {26, 2, 4, 1, "nextAuctionMonth", AT(g.nextAuctionMonth[a])},
    {34, 1, 4, 1, "nextInspectionMonth", AT(g.nextInspectionMonth[a])},
    {38, 2, 4, 1, "score", AT(g.score[a])},
    {46, 2, 4, 1, "competitionPoints", AT(g.competitionPoints[a])},
    {54, 4, 4, 1, "incomeThisMonth", AT(g.incomeThisMonth[a])},
    {70, 4, 4, 1, "incomeOtherThisMonth", AT(g.incomeOtherThisMonth[a])},
    {86, 4, 4, 1, "costMaintenance", AT(g.costMaintenance[a])},
    {102, 4, 4, 1, "costAdvertising", AT(g.costAdvertising[a])},
    {118, 4, 4, 1, "costExportDuty", AT(g.costExportDuty[a])},
    {134, 4, 4, 1, "costInvestment", AT(g.costInvestment[a])},
    {150, 4, 4, 1, "costFees", AT(g.costFees[a])},
    {166, 4, 12, 4, "historyExpenses", AT(g.historyExpenses[a][b])},
    {358, 4, 12, 4, "historyIncome", AT(g.historyIncome[a][b])},
    {550, 9, 4, 1, "playerName", AT(g.playerName[a])},
    {586, 1, 4, 1, "region", AT(g.region[a])},
    {590, 1, 4, 1, "retailOpen", AT(g.retailOpen[a])},
    {594, 2, 4, 1, "harvestHelpers", AT(g.harvestHelpers[a])},
    {602, 2, 4, 1, "warehouseWorkers", AT(g.warehouseWorkers[a])},
    {610, 4, 4, 1, "harvestHelperWage", AT(g.harvestHelperWage[a])},
    {626, 4, 4, 1, "warehouseWorkerWage", AT(g.warehouseWorkerWage[a])},
    {642, 4, 4, 1, "costWages", AT(g.costWages[a])},
    {658, 4, 4, 1, "creditLimit", AT(g.creditLimit[a])},
    {674, 4, 4, 1, "creditInterest", AT(g.creditInterest[a])},
    {690, 4, 4, 1, "creditRepayment", AT(g.creditRepayment[a])},
    {706, 4, 4, 1, "creditAmount", AT(g.creditAmount[a])},
    {722, 2, 4, 1, "creditMonthsLeft", AT(g.creditMonthsLeft[a])},
    {730, 1, 4, 1, "debitInterestRate", AT(g.debitInterestRate[a])},
    {734, 1, 4, 1, "creditInterestRate", AT(g.creditInterestRate[a])},
    {738, 1, 4, 1, "tradesWithEngland", AT(g.tradesWithEngland[a])},
    {742, 1, 4, 1, "englandContractMonths", AT(g.englandContractMonths[a])},
    {746, 1, 4, 1, "tradesWithCanada", AT(g.tradesWithCanada[a])},
    {750, 1, 4, 1, "canadaContractMonths", AT(g.canadaContractMonths[a])},
    {754, 1, 4, 1, "tradesWithUsa", AT(g.tradesWithUsa[a])},
    {758, 1, 4, 1, "usaContractMonths", AT(g.usaContractMonths[a])},
    {762, 2, 4, 1, "costUsa", AT(g.costUsa[a])},
    {770, 2, 4, 1, "costCanada", AT(g.costCanada[a])},
    {778, 2, 4, 1, "costEngland", AT(g.costEngland[a])},
    {786, 4, 4, 1, "costTradePartners", AT(g.costTradePartners[a])},
    {802, 1, 4, 1, "exportDuty", AT(g.exportDuty[a])},
    {806, 1, 4, 1, "fertiliseCount", AT(g.fertiliseCount[a])},
    {810, 2, 4, 1, "harvestMachines", AT(g.harvestMachines[a])},
    {818, 1, 4, 1, "machineCondition", AT(g.machineCondition[a])},
    {822, 4, 4, 1, "bottles", AT(g.bottles[a])},
    {838, 256, 4, 1, "regionName", AT(g.regionName[a])},
    {1862, 2, 4, 1, "playerSex", AT(g.playerSex[a])},
    // Saved slot by slot, all twelve titles of a slot together.
    {1870, 256, 4, 12, "titleName", AT(g.titleName[b][a])},
    {14158, 1, 4, 1, "titleLevel", AT(g.titleLevel[a])},
    {14162, 2, 4, 1, "landOwned", AT(g.landOwned[a])},
    {14170, 4, 4, 1, "storageSpace", AT(g.storageSpace[a])},
    {14186, 1, 4, 1, "vineyardCondition", AT(g.vineyardCondition[a])},
    {14190, 4, 6, 4, "vineCount", AT(g.vineCount[a][b])},
    {14286, 4, 6, 4, "grapesReady", AT(g.grapesReady[a][b])},
    {14382, 4, 6, 4, "machineExtraKg", AT(g.machineExtraKg[a][b])},
    {14478, 2, 6, 4, "vinePrice", AT(g.vinePrice[a][b])},
    {14526, 1, 6, 4, "mustAdulterationKind", AT(g.mustAdulterationKind[a][b])},
    {14550, 1, 6, 4, "mustAdulterationDegree", AT(g.mustAdulterationDegree[a][b])},
    {14574, 4, 6, 4, "grapeKg", AT(g.grapeKg[a][b])},
    {14670, 1, 6, 4, "ripePct", AT(g.ripePct[a][b])},
    {14694, 1, 6, 4, "overripePct", AT(g.overripePct[a][b])},
    {14718, 1, 6, 4, "grapeHarvestKind", AT(g.grapeHarvestKind[a][b])},
    {14742, 1, 6, 4, "grapeOechsle", AT(g.grapeOechsle[a][b])},
    {14766, 1, 6, 4, "grapeNobleRot", AT(g.grapeNobleRot[a][b])},
    {14790, 1, 20, 4, "adulterationKind", LOT(adulterationKind)},
    {14870, 1, 20, 4, "adulterationDegree", LOT(adulterationDegree)},
    {14950, 1, 20, 4, "oechsle", LOT(oechsle)},
    {15030, 1, 20, 4, "qualityClass", LOT(qualityClass)},
    {15110, 1, 20, 4, "colour", LOT(colour)},
    {15190, 1, 20, 4, "nobleRot", LOT(nobleRot)},
    {15270, 2, 20, 4, "ageMonths", LOT(ageMonths)},
    {15430, 4, 20, 4, "litres", LOT(litres)},
    {15750, 1, 20, 4, "storageKind", LOT(storageKind)},
    {15830, 1, 20, 4, "variety", LOT(variety)},
    {15910, 1, 20, 4, "qualityPoints", LOT(qualityPoints)},
    {15990, 1, 20, 4, "harvestKind", LOT(harvestKind)},
    {16070, 1, 20, 4, "sparkling", LOT(sparkling)},
    {16150, 2, 20, 4, "sparklingAgeMonths", LOT(sparklingAgeMonths)},
    {16310, 2, 20, 4, "priceRegion[1]", LOT(priceRegion[1])},
    {16470, 2, 20, 4, "priceRegion[2]", LOT(priceRegion[2])},
    {16630, 2, 20, 4, "priceRegion[3]", LOT(priceRegion[3])},
    {16790, 2, 20, 4, "priceRegion[4]", LOT(priceRegion[4])},
    // The record keeps the export prices in the order England, USA, Kanada.
    {16950, 2, 20, 4, "priceExport[England]", LOT(priceExport[england])},
    {17110, 2, 20, 4, "priceExport[USA]", LOT(priceExport[usa])},
    {17270, 2, 20, 4, "priceExport[Kanada]", LOT(priceExport[kanada])},
    {17430, 2, 20, 4, "priceHome", LOT(priceHome)},
    {17590, 4, 4, 1, "capital", AT(g.capital[a])},
    {17606, 1, 4, 1, "weather", AT(g.weather[a])},
};

#undef LOT
#undef AT

// The first byte after the field: for litres 15430 + 4 * 20 * 4 = 15750, where storageKind begins.
constexpr int fieldEnd(const SaveField& f) { return f.offset + f.elementBytes * f.outer * f.inner; }

// The table leaves no gap and ends exactly at the end of the record.
constexpr bool tableIsContiguous() {
  int next = 0;
  for (const SaveField& f : fields) {
    // Rows have to stand in the order of their offsets; a gap and an overlap both fail this test.
    if (f.offset != next) return false;
    next = fieldEnd(f);
  }
  return next == saveRecordSize;
}
// Checked while compiling, so a mistyped offset, width or count stops the build instead of
// shifting the fields of a save. The last row, weather, ends at 17606 + 4 = 17610.
static_assert(tableIsContiguous());

// Writes the lowest byte first whatever the byte order of the machine, so saves can move between
// machines: 1994 is 0x07CA and is stored as CA 07. Bits above the field's width are dropped.
void putLittleEndian(std::span<uint8_t> record, int at, int bytes, int64_t value) {
  for (int i = 0; i < bytes; ++i) {
    record[static_cast<std::size_t>(at + i)] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
  }
}

// Gives the bare bits without regard to a sign, which signedValue settles afterwards. The field
// may have at most four bytes, as the result has 32 bits.
uint32_t getLittleEndian(std::span<const uint8_t> record, int at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= static_cast<uint32_t>(record[static_cast<std::size_t>(at + i)]) << (8 * i);
  }
  return value;
}

// The record's bytes read as a signed value of their own width.
int32_t signedValue(uint32_t raw, int bytes) {
  if (bytes == 1) return static_cast<int32_t>(raw);  // bytes are unsigned
  // The step through int16_t restores the sign: the bytes FE FF arrive as 65534 and become -2.
  if (bytes == 2) return static_cast<int16_t>(static_cast<uint16_t>(raw));
  return static_cast<int32_t>(raw);
}

// A number of the state in a field of the record: narrower fields keep the
// low bytes, wider ones the value with its sign.
template <typename T>
void packNumber(std::span<uint8_t> record, int at, int bytes, T value) {
  // Widening to 64 bits first carries the sign into every byte written: an int16_t of -5 in a
  // four-byte field becomes FB FF FF FF.
  putLittleEndian(record, at, bytes, static_cast<int64_t>(value));
}

// Back from the record: the record's value, sign-extended where it is
// signed, then cut to the state's width.
template <typename T>
T unpackNumber(std::span<const uint8_t> record, int at, int bytes) {
  return static_cast<T>(signedValue(getLittleEndian(record, at, bytes), bytes));
}

// A string field is a length byte followed by the characters. The nine bytes of playerName hold at
// most eight characters, and a longer text is cut without notice. The length is counted in bytes.
void packString(std::span<uint8_t> record, int at, int bytes, const std::string& text) {
  const int maxLength = bytes - 1;
  const int length = std::min(static_cast<int>(text.size()), maxLength);
  // The characters, then zeros to the end of the field.
  uint8_t* to = record.data() + at;
  to[0] = static_cast<uint8_t>(length);
  std::memcpy(to + 1, text.data(), static_cast<std::size_t>(length));
  // The buffer is used again for later saves; without the zeros, the end of a longer earlier text
  // would remain in the record behind a shorter one.
  std::memset(to + 1 + length, 0, static_cast<std::size_t>(maxLength - length));
}

bool unpackString(std::span<const uint8_t> record, int at, int bytes, std::string& text) {
  const int length = record[static_cast<std::size_t>(at)];
  // A length that does not fit the field would take in bytes of the following fields. With
  // playerName 8 passes and 9 is refused; in a field of 256 bytes every value of the length byte
  // fits.
  if (length > bytes - 1) return false;
  text.assign(reinterpret_cast<const char*>(record.data()) + at + 1,
              static_cast<std::size_t>(length));
  return true;
}

// Both limits belong to the range.
bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// Every value that selects a table entry or a text, and the calendar that
// the end checks of the month loop rely on.
bool valuesAreInRange(const GameState& s) {
  if (!inRange(s.playerCount, 1, playerSlots)) return false;
  // The limit is the playerCount tested just before: in a game for two, a currentPlayer of 3 is
  // refused although the slot exists.
  if (!inRange(s.currentPlayer, 1, s.playerCount)) return false;
  if (!inRange(s.year, 1975, 2059) || !inRange(s.month, 1, 12)) return false;
  // The slots beyond playerCount are checked as well, so an unused slot also needs a valid region
  // and title level for the record to be accepted.
  for (int p = 1; p <= playerSlots; ++p) {
    if (!inRange(s.region[p], 1, regionCount)) return false;
    if (!inRange(s.titleLevel[p], 1, titleLevels)) return false;
    for (int v = 1; v <= varietyCount; ++v) {
      if (!inRange(s.grapeHarvestKind[v][p], 0, harvestBoth)) return false;
      if (!inRange(s.mustAdulterationKind[v][p], 0, 2)) return false;
    }
    for (int l = 1; l <= lotSlots; ++l) {
      const WineLot& lot = s.cellar[p][l];
      // All values of a lot may be 0, unlike region and title level, which start at 1.
      if (!inRange(lot.variety, 0, varietyCount) || !inRange(lot.qualityClass, 0, sekt) ||
          !inRange(lot.colour, 0, redWine) || !inRange(lot.storageKind, 0, inBarrel) ||
          !inRange(lot.harvestKind, 0, harvestBoth) || !inRange(lot.adulterationKind, 0, 2)) {
        return false;
      }
    }
  }
  // The weather is held by region, not by player, and 0 is not a valid value.
  for (int r = 1; r <= regionCount; ++r) {
    if (!inRange(s.weather[r], 1, 20)) return false;
  }
  return true;
}

}  // namespace

// A record that is too short is left untouched and the caller is not told, so its size has to be
// checked beforehand, as writeSaveFile does.
void packSaveRecord(const GameState& state, std::span<uint8_t> record) {
  if (record.size() < static_cast<std::size_t>(saveRecordSize)) return;
  // The accessors hand out references; packing only reads through them.
  auto& source = const_cast<GameState&>(state);
  for (const SaveField& f : fields) {
    for (int a = 1; a <= f.outer; ++a) {
      for (int b = 1; b <= f.inner; ++b) {
        // The state counts its indices from 1, the record from 0, and b runs fastest. Title 3 of
        // slot 2 has a = 2 and b = 3, so it lies at 1870 + (1 * 12 + 2) * 256 = 5454.
        const int at = f.offset + ((a - 1) * f.inner + (b - 1)) * f.elementBytes;
        // visit hands over the accessor with its own type, so the lambda is compiled once for each
        // type of element in the table and the choice between string and number is made at compile
        // time.
        std::visit(
            [&](auto get) {
              const auto& value = get(source, a, b);
              // value is a const reference; without decay_t its type would never equal
              // std::string.
              if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                packString(record, at, f.elementBytes, value);
              } else {
                packNumber(record, at, f.elementBytes, value);
              }
            },
            f.at);
      }
    }
  }
}

bool unpackSaveRecord(std::span<const uint8_t> record, GameState& state) {
  if (record.size() < static_cast<std::size_t>(saveRecordSize)) return false;
  // Beginning with a copy lets members that have no field in the record keep their present values,
  // and a failure halfway through leaves the caller's state as it was.
  GameState loaded = state;
  for (const SaveField& f : fields) {
    for (int a = 1; a <= f.outer; ++a) {
      for (int b = 1; b <= f.inner; ++b) {
        // This has to remain the same calculation as in packSaveRecord, or elements come back in
        // the wrong places while their values may still pass the range check.
        const int at = f.offset + ((a - 1) * f.inner + (b - 1)) * f.elementBytes;
        const bool ok = std::visit(
            [&](auto get) {
              auto& value = get(loaded, a, b);
              using T = std::decay_t<decltype(value)>;
              if constexpr (std::is_same_v<T, std::string>) {
                return unpackString(record, at, f.elementBytes, value);
              } else {
                value = unpackNumber<T>(record, at, f.elementBytes);
                return true;
              }
            },
            f.at);
        // Only a string can fail here. Numbers are judged together after the loop, because the
        // limit of one can depend on another, as that of currentPlayer does on playerCount.
        if (!ok) return false;
      }
    }
  }
  if (!valuesAreInRange(loaded)) return false;
  state = std::move(loaded);
  return true;
}

void packSaveRecord() { packSaveRecord(gs, saveBuffer()); }

// On false gs is unchanged, so a running game can go on after a refused file.
bool unpackSaveRecord() { return unpackSaveRecord(saveBuffer(), gs); }
