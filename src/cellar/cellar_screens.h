// The cellar's screens: the winery (pressing, Sekt, adulteration), the
// warehouse (bottles, barrel space, bottling), the cellar book, the
// registration office and the wine sales. Their rules are in pressing.h,
// adulteration.h, bottling.h, cellar_book.h, registration.h and sales.h.
#pragma once

#include <cstdint>
#include <string>

#include "ui/menu_after.h"

struct WineLot;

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

// The warehouse menu of the current player, called by the main menu; returns
// on "Zurück" with the main menu to be shown again.
MenuAfter showWarehouse();

// Its services, for player p.
void buyBottles(int p);
void buyStorage(int p);
void bottleWine(int p);

// The cellar book and the lists of lots the screens share. The name of the lot's quality class
// ("Tafelwein" .. "Sekt"); empty for a class outside the table.
std::string lotClassName(const WineLot& lot);
// The grape-variety menu at (x, y) with spacing s: 1..6 a variety, 7 back.
int chooseVariety(int16_t x, int16_t y, int16_t s);
// The column header and the twenty rows of player p's cellar.
void drawLotList(int p);
// Every attribute of lot l of player p.
void showLotDetail(int p, int l);
// The cellar book screen of player p.
void showCellarBook(int p);

// The registration office and the sales of player p.
void showRegistrationOffice(int p);
void showRetailSale(int p);
void showWholesaleSale(int p);
