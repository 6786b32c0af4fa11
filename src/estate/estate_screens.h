// The estate's screens: the vineyard and its planting, the harvest, the shed
// with its machines and fertiliser. Their rules are in vineyard.h, harvest.h
// and shed.h.
#pragma once

#include <cstdint>

#include "ui/menu_after.h"

// The vineyard.
// The vineyard screen and its menu; on "Zurück" the main menu is shown
// again.
MenuAfter showVineyard();
// The planting screen for variety v; back to the vineyard menu, or to the
// main menu when the first purchase is refused for the cash.
MenuAfter plantVines(int v);
// The overview of all varieties of the current player; back to the vineyard
// menu.
MenuAfter showVineyardInfo();
// The picture of variety v this month (0: no vines).
int16_t chooseVineyardPicture(int v);

// The harvest.
// The first screen: the variety, the month's weather, " Trauben lesen" or
// " Zurück"; true for " Trauben lesen". A variety without vines shows
// "Keine Reben !" instead, and the answer given last on this screen stands
// (run.harvestChoice keeps it from visit to visit).
bool showWeatherAndGrapes(int v);
// What to read, when the player chose to read (toRead) and the grapes can be
// read; comes back to the vineyard menu.
MenuAfter readGrapes(int v, bool toRead);

// The shed.
// The shed menu; on "Zurück" the main menu is shown again.
MenuAfter showShed();
// The shed's screens; each comes back to the shed menu.
MenuAfter tradeHarvestMachines();
MenuAfter maintainHarvestMachines();
MenuAfter showEstateInfo();
MenuAfter fertiliseVineyard();
