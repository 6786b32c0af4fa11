// The month loop: one pass is one turn of gs.currentPlayer.
#pragma once

#include "turn/remove_player.h"

// The starting values of every slot and the schedules of a new game.
void setUpNewGame();
// The turn itself (skipped on the first pass after loading). The first turn
// of a month starts the month: due auctions and the month computation, once
// per month even when the player in slot 1 leaves and the next moves down.
// Tells whether the player left the game.
Leaving playTurn();
// The end of a turn (every pass): inspection, computer sabotage, next player
// (the same slot number when the next player moved down into it), month and
// year.
void endTurn(Leaving leaving = Leaving::none);
// The end checks after every pass; true when the game is over. Shows the end
// picture of every computer slot at the score limit.
bool gameIsOver();
// The end of the game: the picture of the year 2060 unless a computer slot
// won, then back to the text screen and exit code 0.
[[noreturn]] void endGame();
[[noreturn]] void runMonthLoop();
