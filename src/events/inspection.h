// The wine inspection of gs.currentPlayer.
#pragma once

void runWineInspection();
