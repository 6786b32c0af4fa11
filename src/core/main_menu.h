// The main menu of a turn and the house.
#pragma once

void showMainMenu();
