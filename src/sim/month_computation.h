// The shared month computation: weather, markets, prices, accounts, the grape
// year and the wear of vines and vineyards, for all four player slots.
#pragma once

// Runs once at the start of every month, before the first turn. It draws
// nothing; the month loop shows the notice around it.
void computeMonth();

// Its steps, in the order computeMonth runs them.
void startMonth();
void rollWeather();
void rollRetailOpen();
void settleAccounts();
void updateGrapes();
void ripenGrapes();
void loseVines();
void wearVineyard();
void setCrop();
