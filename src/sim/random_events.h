// The random events of a turn.
#pragma once

void runRandomEvents();
