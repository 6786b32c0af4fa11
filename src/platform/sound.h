// PC speaker tones and delays.
#pragma once

// Starts a square wave; a tone that is stopped at once still lasts a few
// milliseconds, so that a click is audible on a fast machine.
void sound(int hz);
void nosound();
void bell();
// Waits ms milliseconds; the window stays responsive. Headless: no wait.
void delay(int ms);
