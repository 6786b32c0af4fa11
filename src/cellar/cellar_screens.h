// The winery: pressing, Sekt, adulteration and the cellar book.
#pragma once

#include "ui/menu_after.h"

// The winery menu of the current player, called by the main menu; returns
// on "Zurück" with the main menu to be shown again.
MenuAfter showWineryMenu();

// Its screens, for player p.
void pressGrapes(int p);
void makeSekt(int p);
void showAdulterationMenu(int p);
void sugarMust(int p);
void waterMust(int p);
// A lot picked from the list for blending, or 0.
int chooseBarrelWine(int p);
void blendBarrelWines(int p);
