// The global game state: every value of a running game, with its width and
// its 1-based indices. Every screen and computation reads and writes it
// directly through `gs` (the game) and `run` (the running program).
#pragma once

#include <cstdint>
#include <string>

#include "state/one_based.h"

constexpr int playerSlots = 4;
constexpr int varietyCount = 6;
constexpr int regionCount = 4;
constexpr int lotSlots = 20;
constexpr int historySlots = 12;
constexpr int titleLevels = 12;
constexpr int exportCountries = 3;
constexpr int advertisingMedia = 7;
// The most staff of one kind an estate can hire at the job centre.
constexpr int16_t staffLimit = 100;

// GrapeVariety
enum : int {
  riesling = 1,
  muellerThurgau = 2,
  silvaner = 3,
  burgunder = 4,
  portugieser = 5,
  trollinger = 6
};
// GrowingRegion
enum : int { rheinpfalz = 1, rheinhessen = 2, wuerttemberg = 3, franken = 4 };
// ExportCountry
enum : int { england = 1, kanada = 2, usa = 3 };
// QualityClass
enum : int {
  unregistered = 0,
  tafelwein = 1,
  qualitaetswein = 2,
  kabinett = 3,
  spaetlese = 4,
  auslese = 5,
  beerenauslese = 6,
  trockenbeerenauslese = 7,
  eiswein = 8,
  federweisser = 9,
  sekt = 10
};
// WineColour, StorageKind, HarvestKind
enum : int { whiteWine = 1, redWine = 2 };
enum : int { inBottle = 1, inBarrel = 2 };
enum : int { harvestRipe = 1, harvestOverripe = 2, harvestBoth = 3 };

// One lot of the cellar book. A cleared slot has every field 0.
struct WineLot {
  int32_t litres = 0;
  uint8_t variety = 0;
  uint8_t qualityClass = 0;
  uint8_t colour = 0;
  uint8_t storageKind = 0;
  int16_t ageMonths = 0;
  uint8_t sparkling = 0;
  int16_t sparklingAgeMonths = 0;
  uint8_t oechsle = 0;
  uint8_t harvestKind = 0;
  uint8_t nobleRot = 0;
  uint8_t qualityPoints = 0;
  uint8_t adulterationKind = 0;
  uint8_t adulterationDegree = 0;
  int16_t priceHome = 0;
  OneBased<int16_t, regionCount> priceRegion;
  OneBased<int16_t, exportCountries> priceExport;
  bool operator==(const WineLot&) const = default;
};

template <typename T>
using PerPlayer = OneBased<T, playerSlots>;
template <typename T>
using PerRegion = OneBased<T, regionCount>;
// [v][p]
template <typename T>
using PerVarietyPlayer = OneBased2<T, varietyCount, playerSlots>;

struct GameState {
  // 1. Calendar and turn
  int16_t playerCount = 0;
  int16_t currentPlayer = 0;
  int16_t year = 0;
  int16_t month = 0;
  int16_t nextFederalCompetitionYear = 0;
  uint8_t newGame = 0;
  uint8_t gameReady = 0;

  // 2. Identity, estate and staff
  PerPlayer<std::string> playerName;  // string[8]
  PerPlayer<std::string> playerSex;   // string[1]
  PerPlayer<uint8_t> region;
  PerPlayer<uint8_t> titleLevel;
  PerPlayer<int16_t> score;
  PerPlayer<int32_t> capital;
  PerPlayer<int16_t> landOwned;
  PerPlayer<int32_t> storageSpace;
  PerPlayer<int32_t> bottles;
  PerPlayer<uint8_t> vineyardCondition;
  PerPlayer<int16_t> harvestMachines;
  PerPlayer<uint8_t> machineCondition;
  PerPlayer<uint8_t> fertiliseCount;
  PerPlayer<int16_t> warehouseWorkers;
  PerPlayer<int16_t> harvestHelpers;
  PerPlayer<int32_t> warehouseWorkerWage;
  PerPlayer<int32_t> harvestHelperWage;

  // 3. Bank, trade and schedules
  PerPlayer<int32_t> creditLimit;
  PerPlayer<int32_t> creditAmount;
  PerPlayer<int16_t> creditMonthsLeft;
  PerPlayer<int16_t> creditRepayment;
  PerPlayer<int16_t> creditInterest;
  PerPlayer<uint8_t> debitInterestRate;
  PerPlayer<uint8_t> creditInterestRate;
  PerPlayer<uint8_t> tradesWithEngland;
  PerPlayer<uint8_t> tradesWithCanada;
  PerPlayer<uint8_t> tradesWithUsa;
  PerPlayer<uint8_t> englandContractMonths;
  PerPlayer<uint8_t> canadaContractMonths;
  PerPlayer<uint8_t> usaContractMonths;
  PerPlayer<int16_t> costEngland;
  PerPlayer<int16_t> costCanada;
  PerPlayer<int16_t> costUsa;
  PerPlayer<uint8_t> exportDuty;
  PerRegion<int16_t> nextAuctionMonth;  // indexed by region
  PerPlayer<uint8_t> nextInspectionMonth;
  PerPlayer<int16_t> competitionPoints;

  // 4. Money of the month and history ([s][p])
  PerPlayer<int32_t> incomeThisMonth;
  PerPlayer<int32_t> incomeOtherThisMonth;
  PerPlayer<int32_t> costMaintenance;
  PerPlayer<int32_t> costWages;
  PerPlayer<int32_t> costTradePartners;
  PerPlayer<int32_t> costAdvertising;
  PerPlayer<int32_t> costExportDuty;
  PerPlayer<int32_t> costInvestment;
  PerPlayer<int32_t> costFees;
  OneBased2<int32_t, historySlots, playerSlots> historyExpenses;
  OneBased2<int32_t, historySlots, playerSlots> historyIncome;

  // 5. Per player slot and grape variety ([v][p])
  PerVarietyPlayer<int32_t> vineCount;
  PerVarietyPlayer<int32_t> grapeKg;
  PerVarietyPlayer<int32_t> grapesReady;
  PerVarietyPlayer<int32_t> machineExtraKg;
  PerVarietyPlayer<uint8_t> ripePct;
  PerVarietyPlayer<uint8_t> overripePct;
  PerVarietyPlayer<uint8_t> grapeOechsle;
  PerVarietyPlayer<uint8_t> grapeNobleRot;
  PerVarietyPlayer<uint8_t> grapeHarvestKind;
  PerVarietyPlayer<uint8_t> mustAdulterationKind;
  PerVarietyPlayer<uint8_t> mustAdulterationDegree;

  // 6. Per variety and region ([v][r]); per region
  OneBased2<int16_t, varietyCount, regionCount> vinePrice;
  PerRegion<uint8_t> weather;
  PerRegion<uint8_t> retailOpen;

  // 7. Cellar: cellar[p][l]
  OneBased2<WineLot, playerSlots, lotSlots> cellar;

  // 8. Values of the month set by the month computation
  OneBased<int32_t, 9> registrationFee;  // saved as 16 bits
  int16_t illegalFeePerDegree = 0;
  int16_t waterCostPerPercent = 0;
  int16_t sugarCostPerPercent = 0;
  int16_t sektCostPer100 = 0;
  PerPlayer<int16_t> bottlePricePer10;
  PerPlayer<int32_t> storagePricePerLitre;
  PerPlayer<int32_t> machineBuyPrice;
  PerPlayer<int32_t> machineSellPrice;
  PerPlayer<int16_t> maintenancePricePerPct;
  PerPlayer<int16_t> fertiliserPricePerPct;
  OneBased2<int32_t, advertisingMedia, playerSlots> adPrice;       // [k][p]
  OneBased2<uint8_t, advertisingMedia, playerSlots> advertBooked;  // [k][p]
  PerPlayer<uint8_t> poisonOrdered;
  PerPlayer<uint8_t> devastationOrdered;
  PerPlayer<uint8_t> forgeryOrdered;
  int16_t advertisingRaiseThisTurn = 0;
  // England, Kanada, USA, then regions 1..4; kept from lot to lot and month
  // to month.
  OneBased<int32_t, 7> priceSurcharge;

  // Marks of the turn used by the main loop and the shed.
  uint8_t fertilisedThisTurn = 0;
  int16_t auctionRegion = 0;

  // 9. Name tables (code page 437)
  OneBased2<std::string, titleLevels, playerSlots> titleName;  // [t][p]
  PerRegion<std::string> regionName;
  OneBased<std::string, 12> monthName;
  OneBased<std::string, 20> weatherText;
  OneBased<std::string, 21> lotNameTable;

  bool operator==(const GameState&) const = default;
};

// The values of the running program outside the screen (ui/screen_state.h
// holds those); never saved.
struct RunValues {
  uint8_t driveBFlag = 0;
  // The last answer on the harvest screen (1.0 " Trauben lesen", 2.0
  // " Zurück"), kept from visit to visit: a variety without vines leaves it
  // as it was.
  double harvestChoice = 0.0;
  std::string lastSaveNumber;  // string[2]
};

extern GameState gs;
extern RunValues run;

// (year - 1975) * 12 + month; January 1975 is 1.
int16_t monthIndex();

// The trading contract of player p with `country` (england, kanada, usa):
// its flag (1 while it runs) and the months it has left. The bank signs it,
// the sales abroad ask for it.
struct TradingContract {
  uint8_t& flag;
  uint8_t& months;
};
TradingContract tradingContractOf(int p, int country);
bool hasTradingContract(int p, int country);

// Minimum must weights [r][v][c], c = 1..8 (Tafelwein .. Eiswein).
extern const int16_t minimumOechsle[regionCount][varietyCount][8];
inline int16_t minimumOechsleFor(int r, int v, int c) {
  return minimumOechsle[r - 1][v - 1][c - 1];
}
