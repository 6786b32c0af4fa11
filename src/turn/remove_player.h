// A player leaving the game.
#pragma once

// Removes gs.currentPlayer from the game; the following players move down.
void removePlayer();
