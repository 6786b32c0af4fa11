// The continue menu at the end of a turn: statistics, score, saving.
#pragma once

void showContinueMenu();
