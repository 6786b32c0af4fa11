// PC speaker tones and delays, through the running backend.
#include "platform/sound.h"

#include "platform/platform_internal.h"

void sound(int hz) { activeBackend().toneOn(hz); }

void nosound() { activeBackend().toneOff(); }

namespace {
int bellsRung = 0;
}

void bell() {
  ++bellsRung;
  activeBackend().bell();
}

int bellCount() { return bellsRung; }

void delay(int ms) { activeBackend().wait(ms); }
