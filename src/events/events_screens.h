// The events' screens: the monthly report, the yearly accounts with
// bankruptcy and promotion, the wine inspection, the competitions and the
// vineyard auction, and the small pieces they share. Their rules are in
// monthly_report.h, yearly_accounts.h, inspection.h, competitions.h and
// auction.h.
#pragma once

#include <cstdint>
#include <string>

struct CompetitionEntries;

// Text centred at x 320 of the design space, top-aligned; the alignment is
// left again afterwards.
void drawCentred(int16_t y, const std::string& text);
// A pause of ms milliseconds: real in a window, no wall time headless, and a
// "pause ms" line in the trace either way.
void pauseFor(int ms);
// The heading of a player: title + name.
std::string titleAndName(int p);

// The report that opens each turn.
void showMonthlyReport();

// The yearly accounts, bankruptcy and promotion, for gs.currentPlayer.
void showYearlyAccounts();
void handleBankruptcy();
void checkPromotion();
void showPromotion();
[[noreturn]] void showFinalScreen();

// The whole inspection of gs.currentPlayer.
void runWineInspection();
void showSummons();
int askBribe();
void inspectCellar(int firstLot);
void showFarewell();

// The competitions in March.
void runStateCompetition();
void runFederalCompetition();
// The screens of one competition.
void announceCompetition(int p, bool federal, int eligibleLots);
int chooseCompetitionWine(int p, bool federal);
void presentEntries(const CompetitionEntries& entries);
void showCompetitionResults(const CompetitionEntries& entries);

// The auction of the region gs.auctionRegion.
void runVineyardAuction();
