// The main menu of a turn and the house.
#pragma once

#include <cstdint>

#include "turn/remove_player.h"
#include "ui/menu_after.h"

// The main menu; returns when the turn is over, telling whether the player
// left the game.
Leaving showMainMenu();

// The house's answer to the main menu: show it again, or leave it, which
// ends the turn; `leaving` tells whether the player left the game.
struct HouseAnswer {
  MenuAfter after = MenuAfter::stay;
  Leaving leaving = Leaving::none;
};
HouseAnswer showHouse();
