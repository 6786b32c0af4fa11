// Placeholder main menu: a single item that ends the turn.
#include "core/main_menu.h"

#include "core/game_state.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/toolkit.h"

void showMainMenu() {
  clearWorkArea();
  setcolor(run.textColour);
  outtextxy(scaleX(80), 100, "Runde beenden"_cp);
  run.menuCursor = MenuCursor{80, 100, 15, 1, 0};
  chooseMenuItem();
}
