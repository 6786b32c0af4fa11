// The town menu with the bank, the job centre, trade, the town hall and the underworld.
#pragma once

void showTownMenu();
