// The warehouse: bottles, barrel space and bottling.
#pragma once

// The warehouse menu of the current player, called by the main menu; returns
// with the main menu to be shown again.
void showWarehouse();

// Its services, for player p.
void buyBottles(int p);
void buyStorage(int p);
void bottleWine(int p);
