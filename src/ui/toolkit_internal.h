// Pieces shared by the menu, the digit wheel and the line editor.
#pragma once

// The key click: a 3600 Hz tone that lasts as long as the redraw between
// startClick and stopClick. Both do nothing with the beeper off.
void startClick();
void stopClick();
// The short 500 Hz tone that confirms a menu item or a number.
void confirmTone();
