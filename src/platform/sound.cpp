// Placeholder until tones land.
#include "platform/sound.h"

void sound(int) {}
void nosound() {}
void bell() {}
void delay(int) {}
