// The state and federal wine competitions in March.
#pragma once

void runStateCompetition();
void runFederalCompetition();
