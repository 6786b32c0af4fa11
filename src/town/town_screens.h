// The town's screens: the town menu with the bank, the job centre, the
// advertising office, the wine trade, the town hall and the underworld, and
// the computer competitors' sabotage. Their rules are in bank.h,
// job_centre.h, advertising.h and sabotage.h.
#pragma once

#include "ui/menu_after.h"

// The town menu; comes back to the main menu on "Zum Weingut".
MenuAfter showTownMenu();

// The offices of the current player.
void showBank();
void showAdvertisingOffice();
// The job centre of the current player; returns on "Zurück".
void showJobCentre();

// The three player actions of gs.currentPlayer against slot v, with their
// screens, and the town-menu item that leads to them.
void poisonBarrelWines(int v);
void devastateVineyard(int v);
void forgeCellarBook(int v);
void showSabotage();

// Sabotage by the computer competitors against gs.currentPlayer.
void computerPoisonsWine();
void computerDevastatesVineyard();
void computerForgesCellarBook();
