// The statistics' screens: the continue menu at the end of a turn and the
// screens it leads to, the money statistics, the twelve-month chart and the
// score. Their rules are in statistics.h.
#pragma once

// Returns when the player chooses "Weiter". The last human player of a
// month may also save the game here.
void showContinueMenu();
void showStatisticsMenu();
// "Ausgabenstatistik": the eight cost categories of the month and their shares.
void showCostStatistics();
// "Einnahmen- und Ausgabenstatistik": the latest month's two totals.
void showIncomeExpenseStatistics();
// "Jahresstatistik": the twelve months of the history.
void showYearChart();
// "Der Spielstand" of all four slots; raises every score of 10 or less to 10.
void showScore();
