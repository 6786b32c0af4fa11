// Placeholders until sabotage lands.
#include "town/sabotage.h"

void computerPoisonsWine() {}
void computerDevastatesVineyard() {}
void computerForgesCellarBook() {}
