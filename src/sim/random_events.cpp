// Placeholder: no random events yet.
#include "sim/random_events.h"

void runRandomEvents() {}
