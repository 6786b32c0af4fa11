#include "turn/remove_player.h"

#include "state/game_state.h"

namespace {

// Every value of one slot that moves with its player: identity, estate,
// staff, bank and trade, the money of the month and the history, the
// vineyard and the cellar. Region-indexed values and the prices of the
// month stay where they are.
void copySlot(int from, int to) {
  auto move = [&](auto& table) { table[to] = table[from]; };
  move(gs.playerName);
  move(gs.playerSex);
  move(gs.region);
  move(gs.titleLevel);
  move(gs.score);
  move(gs.capital);
  move(gs.landOwned);
  move(gs.storageSpace);
  move(gs.bottles);
  move(gs.vineyardCondition);
  move(gs.harvestMachines);
  move(gs.machineCondition);
  move(gs.fertiliseCount);
  move(gs.warehouseWorkers);
  move(gs.harvestHelpers);
  move(gs.warehouseWorkerWage);
  move(gs.harvestHelperWage);
  move(gs.creditLimit);
  move(gs.creditAmount);
  move(gs.creditMonthsLeft);
  move(gs.creditRepayment);
  move(gs.creditInterest);
  move(gs.debitInterestRate);
  move(gs.creditInterestRate);
  move(gs.tradesWithEngland);
  move(gs.tradesWithCanada);
  move(gs.tradesWithUsa);
  move(gs.englandContractMonths);
  move(gs.canadaContractMonths);
  move(gs.usaContractMonths);
  move(gs.costEngland);
  move(gs.costCanada);
  move(gs.costUsa);
  move(gs.exportDuty);
  move(gs.nextInspectionMonth);
  move(gs.competitionPoints);
  move(gs.incomeThisMonth);
  move(gs.incomeOtherThisMonth);
  move(gs.costMaintenance);
  move(gs.costWages);
  move(gs.costTradePartners);
  move(gs.costAdvertising);
  move(gs.costExportDuty);
  move(gs.costInvestment);
  move(gs.costFees);
  move(gs.cellar);
  auto moveInner = [&](auto& table) {
    for (auto& row : table) row[to] = row[from];
  };
  moveInner(gs.historyExpenses);
  moveInner(gs.historyIncome);
  moveInner(gs.titleName);
  moveInner(gs.vineCount);
  moveInner(gs.grapeKg);
  moveInner(gs.grapesReady);
  moveInner(gs.machineExtraKg);
  moveInner(gs.ripePct);
  moveInner(gs.overripePct);
  moveInner(gs.grapeOechsle);
  moveInner(gs.grapeNobleRot);
  moveInner(gs.grapeHarvestKind);
  moveInner(gs.mustAdulterationKind);
  moveInner(gs.mustAdulterationDegree);
}

std::string computerName(int slot) { return "SPIELER" + std::to_string(slot); }

}  // namespace

Leaving removePlayer() {
  const int p = gs.currentPlayer;
  const int n = gs.playerCount;
  gs.playerCount = static_cast<int16_t>(n - 1);
  if (p == n) {
    gs.playerName[n] = computerName(n);
    return Leaving::lastPlayer;
  }
  int16_t rememberedScore = 0;
  uint8_t rememberedRegion = 0;
  for (int k = p; k <= n - 1; ++k) {
    rememberedScore = gs.score[k];
    rememberedRegion = gs.region[k];
    copySlot(k + 1, k);
  }
  // The freed slot keeps the copy of the player who moved down from it, but
  // takes the score and region remembered last: those of slot n - 1 before
  // the move.
  gs.playerName[n] = computerName(n);
  gs.score[n] = rememberedScore;
  gs.region[n] = rememberedRegion;
  return Leaving::nextMovedDown;
}
