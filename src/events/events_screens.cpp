/*
 * Small helpers shared by the event screens: centred text, a traced pause and a player's heading.
 */
#include "events/events_screens.h"

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "ui/toolkit.h"

void drawCentred(int16_t y, const std::string& text) {
  settextjustify(centreText, topText);
  outtextxy(scaleX(320), y, text);
  settextjustify(leftText, topText);
}

void pauseFor(int ms) {
  if (traceWanted()) traceLine("pause " + std::to_string(ms));
  delay(ms);
}

// Nothing is put between the two, so a blank must come from the title.
std::string titleAndName(int p) { return gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p]; }
