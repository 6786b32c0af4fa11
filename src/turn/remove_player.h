// A player leaving the game.
#pragma once

// Whether the player of the turn left the game, and who took the slot: the
// next player, who moved down with all after him (so the slot number plays
// next), or, when the last player left, the computer.
enum class Leaving { none, nextMovedDown, lastPlayer };

// Removes gs.currentPlayer from the game; the following players move down.
// Returns nextMovedDown or lastPlayer.
Leaving removePlayer();
