// What a screen called from a menu tells that menu.
#pragma once

// Show the menu again, or leave it for the menu (or the turn) that called
// it.
enum class MenuAfter { stay, leave };
