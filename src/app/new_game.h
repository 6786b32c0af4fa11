// New game set-up: new or saved game, players, names, regions.
#pragma once

#include <string>

// "Ein neues Spiel?": a new game (gs.newGame 1) or a loaded one (0).
void askNewGame();
// Number of players, salutations and names.
void enterPlayers();
// Titles, region, month, weather and cellar-book names.
void buildNameTables();
// The region of every human player, with "Korrekt ?".
void chooseRegions();
// The preview of the region menu: the picture of the marked region (0 the
// first).
void previewRegion(int marked);
// A name is cut after its first blank, which it keeps: "ANNA    " becomes
// "ANNA ", an eight-letter name stays whole.
std::string cutAtFirstBlank(const std::string& name);
