// The dialogs that save the game into one of the ten save files and load it
// from one.
#pragma once

// Saves the running game; the state is left as it was.
void showSaveDialog();
// Leaves gs.gameReady 1 and gs.newGame 0 when a game was loaded; gameReady 0
// and newGame 1 when not.
void showLoadDialog();
// For the tests only: with TALVEK_STATE_DUMP set, appends "EVENT HEX", the
// saved values of the state as the record's bytes, to that file.
void dumpStateForTests(const char* event);
