#include "save/save_record.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "save/save_buffer.h"

namespace {

// The state's element of one field; a and b are the record's indices.
#define AT(expr)                                                                \
  +[](GameState & g, [[maybe_unused]] int a, [[maybe_unused]] int b) -> auto& { \
    return expr;                                                                \
  }

// The cellar is held [p][l] in the state but saved [l][p].
#define LOT(member) AT(g.cellar[b][a].member)

// What play can give the numbers of the state. Conditions, shares and rates
// are percentages that every rule keeps within 0..100; marks are 0 or 1;
// counts, litres and kilograms never drop below 0; the job centre hires at
// most staffLimit of each kind of staff, and events only dismiss. Money may
// be negative, and points, prices and the dates of the schedules are taken
// as they are.
constexpr ValueRange percent{0, 100};
constexpr ValueRange flag{0, 1};
constexpr ValueRange count{0, std::numeric_limits<int32_t>::max()};
constexpr ValueRange staff{0, staffLimit};

constexpr SaveField fields[] = {
    {0, 1, 1, 1, "playerCount", AT(g.playerCount), {1, playerSlots}},
    {1, 1, 1, 1, "currentPlayer", AT(g.currentPlayer), {1, playerSlots}},
    // A game ends before its year reaches 2060.
    {2, 2, 1, 1, "year", AT(g.year), {1975, 2059}},
    {4, 2, 1, 1, "nextFederalCompetitionYear", AT(g.nextFederalCompetitionYear)},
    {6, 2, 1, 1, "month", AT(g.month), {1, 12}},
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
    {586, 1, 4, 1, "region", AT(g.region[a]), {1, regionCount}},
    {590, 1, 4, 1, "retailOpen", AT(g.retailOpen[a]), flag},
    {594, 2, 4, 1, "harvestHelpers", AT(g.harvestHelpers[a]), staff},
    {602, 2, 4, 1, "warehouseWorkers", AT(g.warehouseWorkers[a]), staff},
    {610, 4, 4, 1, "harvestHelperWage", AT(g.harvestHelperWage[a])},
    {626, 4, 4, 1, "warehouseWorkerWage", AT(g.warehouseWorkerWage[a])},
    {642, 4, 4, 1, "costWages", AT(g.costWages[a])},
    {658, 4, 4, 1, "creditLimit", AT(g.creditLimit[a])},
    {674, 4, 4, 1, "creditInterest", AT(g.creditInterest[a])},
    {690, 4, 4, 1, "creditRepayment", AT(g.creditRepayment[a])},
    {706, 4, 4, 1, "creditAmount", AT(g.creditAmount[a])},
    {722, 2, 4, 1, "creditMonthsLeft", AT(g.creditMonthsLeft[a]), count},
    {730, 1, 4, 1, "debitInterestRate", AT(g.debitInterestRate[a]), percent},
    {734, 1, 4, 1, "creditInterestRate", AT(g.creditInterestRate[a]), percent},
    {738, 1, 4, 1, "tradesWithEngland", AT(g.tradesWithEngland[a]), flag},
    {742, 1, 4, 1, "englandContractMonths", AT(g.englandContractMonths[a])},
    {746, 1, 4, 1, "tradesWithCanada", AT(g.tradesWithCanada[a]), flag},
    {750, 1, 4, 1, "canadaContractMonths", AT(g.canadaContractMonths[a])},
    {754, 1, 4, 1, "tradesWithUsa", AT(g.tradesWithUsa[a]), flag},
    {758, 1, 4, 1, "usaContractMonths", AT(g.usaContractMonths[a])},
    {762, 2, 4, 1, "costUsa", AT(g.costUsa[a])},
    {770, 2, 4, 1, "costCanada", AT(g.costCanada[a])},
    {778, 2, 4, 1, "costEngland", AT(g.costEngland[a])},
    {786, 4, 4, 1, "costTradePartners", AT(g.costTradePartners[a])},
    {802, 1, 4, 1, "exportDuty", AT(g.exportDuty[a]), percent},
    {806, 1, 4, 1, "fertiliseCount", AT(g.fertiliseCount[a])},
    {810, 2, 4, 1, "harvestMachines", AT(g.harvestMachines[a]), count},
    {818, 1, 4, 1, "machineCondition", AT(g.machineCondition[a]), percent},
    {822, 4, 4, 1, "bottles", AT(g.bottles[a]), count},
    {838, 256, 4, 1, "regionName", AT(g.regionName[a])},
    {1862, 2, 4, 1, "playerSex", AT(g.playerSex[a])},
    // Saved slot by slot, all twelve titles of a slot together.
    {1870, 256, 4, 12, "titleName", AT(g.titleName[b][a])},
    {14158, 1, 4, 1, "titleLevel", AT(g.titleLevel[a]), {1, titleLevels}},
    {14162, 2, 4, 1, "landOwned", AT(g.landOwned[a]), count},
    {14170, 4, 4, 1, "storageSpace", AT(g.storageSpace[a]), count},
    {14186, 1, 4, 1, "vineyardCondition", AT(g.vineyardCondition[a]), percent},
    {14190, 4, 6, 4, "vineCount", AT(g.vineCount[a][b]), count},
    {14286, 4, 6, 4, "grapesReady", AT(g.grapesReady[a][b]), flag},
    {14382, 4, 6, 4, "machineExtraKg", AT(g.machineExtraKg[a][b]), count},
    {14478, 2, 6, 4, "vinePrice", AT(g.vinePrice[a][b])},
    {14526, 1, 6, 4, "mustAdulterationKind", AT(g.mustAdulterationKind[a][b]), {0, 2}},
    {14550, 1, 6, 4, "mustAdulterationDegree", AT(g.mustAdulterationDegree[a][b]), percent},
    {14574, 4, 6, 4, "grapeKg", AT(g.grapeKg[a][b]), count},
    {14670, 1, 6, 4, "ripePct", AT(g.ripePct[a][b]), percent},
    {14694, 1, 6, 4, "overripePct", AT(g.overripePct[a][b]), percent},
    {14718, 1, 6, 4, "grapeHarvestKind", AT(g.grapeHarvestKind[a][b]), {0, harvestBoth}},
    {14742, 1, 6, 4, "grapeOechsle", AT(g.grapeOechsle[a][b])},
    {14766, 1, 6, 4, "grapeNobleRot", AT(g.grapeNobleRot[a][b]), flag},
    {14790, 1, 20, 4, "adulterationKind", LOT(adulterationKind), {0, 2}},
    {14870, 1, 20, 4, "adulterationDegree", LOT(adulterationDegree), percent},
    {14950, 1, 20, 4, "oechsle", LOT(oechsle)},
    {15030, 1, 20, 4, "qualityClass", LOT(qualityClass), {0, sekt}},
    {15110, 1, 20, 4, "colour", LOT(colour), {0, redWine}},
    {15190, 1, 20, 4, "nobleRot", LOT(nobleRot), flag},
    {15270, 2, 20, 4, "ageMonths", LOT(ageMonths), count},
    {15430, 4, 20, 4, "litres", LOT(litres), count},
    {15750, 1, 20, 4, "storageKind", LOT(storageKind), {0, inBarrel}},
    {15830, 1, 20, 4, "variety", LOT(variety), {0, varietyCount}},
    {15910, 1, 20, 4, "qualityPoints", LOT(qualityPoints)},
    {15990, 1, 20, 4, "harvestKind", LOT(harvestKind), {0, harvestBoth}},
    {16070, 1, 20, 4, "sparkling", LOT(sparkling), flag},
    {16150, 2, 20, 4, "sparklingAgeMonths", LOT(sparklingAgeMonths), count},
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
    {17606, 1, 4, 1, "weather", AT(g.weather[a]), {1, 20}},
};

#undef LOT
#undef AT

constexpr int fieldEnd(const SaveField& f) { return f.offset + f.elementBytes * f.outer * f.inner; }

// The table leaves no gap and ends exactly at the end of the record.
constexpr bool tableIsContiguous() {
  int next = 0;
  for (const SaveField& f : fields) {
    if (f.offset != next) return false;
    next = fieldEnd(f);
  }
  return next == saveRecordSize;
}
static_assert(tableIsContiguous());

void putLittleEndian(std::span<uint8_t> record, int at, int bytes, int64_t value) {
  for (int i = 0; i < bytes; ++i) {
    record[static_cast<std::size_t>(at + i)] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
  }
}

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
  if (bytes == 2) return static_cast<int16_t>(static_cast<uint16_t>(raw));
  return static_cast<int32_t>(raw);
}

// A number of the state in a field of the record: narrower fields keep the
// low bytes, wider ones the value with its sign.
template <typename T>
void packNumber(std::span<uint8_t> record, int at, int bytes, T value) {
  putLittleEndian(record, at, bytes, static_cast<int64_t>(value));
}

// Back from the record: the record's value, sign-extended where it is
// signed, then cut to the state's width.
template <typename T>
T unpackNumber(std::span<const uint8_t> record, int at, int bytes) {
  return static_cast<T>(signedValue(getLittleEndian(record, at, bytes), bytes));
}

void packString(std::span<uint8_t> record, int at, int bytes, const std::string& text) {
  const int maxLength = bytes - 1;
  const int length = std::min(static_cast<int>(text.size()), maxLength);
  // The characters, then zeros to the end of the field.
  uint8_t* to = record.data() + at;
  to[0] = static_cast<uint8_t>(length);
  std::memcpy(to + 1, text.data(), static_cast<std::size_t>(length));
  std::memset(to + 1 + length, 0, static_cast<std::size_t>(maxLength - length));
}

bool unpackString(std::span<const uint8_t> record, int at, int bytes, std::string& text) {
  const int length = record[static_cast<std::size_t>(at)];
  if (length > bytes - 1) return false;
  text.assign(reinterpret_cast<const char*>(record.data()) + at + 1,
              static_cast<std::size_t>(length));
  return true;
}

bool inRange(int32_t value, ValueRange range) { return value >= range.low && value <= range.high; }

// The values that depend on one another: the current player is one of the
// human players, and no lot has aged longer than the game has run. A lot
// ages once a month from 0 (pressed, bottled or made Sekt), or from at most
// 44 months when a competition invents it; its Sekt age starts at 0.
constexpr int oldestInventedLot = 44;

bool valuesAgree(const GameState& s) {
  if (s.currentPlayer > s.playerCount) return false;
  const int months = (s.year - 1975) * 12 + s.month;
  for (int p = 1; p <= playerSlots; ++p) {
    for (int l = 1; l <= lotSlots; ++l) {
      const WineLot& lot = s.cellar[p][l];
      if (lot.ageMonths > months + oldestInventedLot || lot.sparklingAgeMonths > months) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void packSaveRecord(const GameState& state, std::span<uint8_t> record) {
  if (record.size() < static_cast<std::size_t>(saveRecordSize)) return;
  // The accessors hand out references; packing only reads through them.
  auto& source = const_cast<GameState&>(state);
  for (const SaveField& f : fields) {
    for (int a = 1; a <= f.outer; ++a) {
      for (int b = 1; b <= f.inner; ++b) {
        const int at = f.offset + ((a - 1) * f.inner + (b - 1)) * f.elementBytes;
        std::visit(
            [&](auto get) {
              const auto& value = get(source, a, b);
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
  GameState loaded = state;
  for (const SaveField& f : fields) {
    for (int a = 1; a <= f.outer; ++a) {
      for (int b = 1; b <= f.inner; ++b) {
        const int at = f.offset + ((a - 1) * f.inner + (b - 1)) * f.elementBytes;
        const bool ok = std::visit(
            [&](auto get) {
              auto& value = get(loaded, a, b);
              using T = std::decay_t<decltype(value)>;
              if constexpr (std::is_same_v<T, std::string>) {
                return unpackString(record, at, f.elementBytes, value);
              } else {
                value = unpackNumber<T>(record, at, f.elementBytes);
                return inRange(value, f.range);
              }
            },
            f.at);
        if (!ok) return false;
      }
    }
  }
  if (!valuesAgree(loaded)) return false;
  state = std::move(loaded);
  return true;
}

std::span<const SaveField> saveFields() { return fields; }

void packSaveRecord() { packSaveRecord(gs, saveBuffer()); }

bool unpackSaveRecord() { return unpackSaveRecord(saveBuffer(), gs); }
