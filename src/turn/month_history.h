// The money history of the months, kept per player.
#pragma once

// Stores the month's money totals of gs.currentPlayer in the history.
void recordMonthHistory();
