// The rules behind the statistics and the score table: which history slot
// is the latest, the counted-up shares, the heights of the chart's bars,
// the chart's month labels and the raise of low scores.
#pragma once

#include <array>
#include <cstdint>

constexpr int costCategories = 8;

// The history slot that holds the latest recorded month of slot p: the slot
// above the highest empty one (both totals 0), or 1 when none is empty.
int16_t latestHistorySlot(int p);

// The month's amounts of the eight cost categories of slot p, in screen
// order; the 16-bit instalment widened with its sign.
std::array<int64_t, costCategories> monthCosts(int p);

// part as a percentage of total, counted up: every share that is not whole
// becomes the next whole number (bump just below one half, then rounded
// halves away from zero). 0 for a total of 0 or less.
int32_t countedUpShare(int64_t part, int64_t total, double bump);
constexpr double costShareBump = 0.499999999;
constexpr double incomeShareBump = 0.4999999999;

// A month's amount in the twelve-month chart: one pixel per 500 DM, 0..160.
int chartBarHeight(int32_t amount);

// The month shown under history slot s (1 the latest) in month `month`.
int chartLabelMonth(int s, int month);

// Every score of 10 or less becomes 10, in all four slots.
void raiseLowScores();

// The screens with 3-D bars, and how far the side and top faces of their bars
// rise over their depth. Each screen fills the faces from points a few pixels
// beside and above the front face; the rise puts those points inside the
// faces they fill, also on the lowest bars.
enum class BarChart { costs, incomeExpenses, year, score };
int barFaceRise(BarChart chart);
