// The prices, rates, wages and fees of a month and the selling prices of every
// wine lot.
#pragma once

// Draws every monthly price of all four players and prices all their lots.
// Runs after the month's weather and retail markets are known.
void updateMonthlyPrices();
