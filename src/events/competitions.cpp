// Placeholders until the competitions land.
#include "events/competitions.h"

void runStateCompetition() {}
void runFederalCompetition() {}
