// The screens of the month's simulation: the random events at the end of a
// human player's turn. Their rules are in random_events.h; the month's
// computation and prices draw nothing.
#pragma once

// The heading, and from 1976 on one draw of 1..60 and its event.
void runRandomEvents();
// The event of draw n (1..60) for gs.currentPlayer; most numbers are quiet.
void runRandomEvent(int n);
