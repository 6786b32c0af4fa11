/*
 * Parses the options, then starts the platform and the game.
 */
#include "core/program.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  parseCommandLine(argc, argv);
  startPlatform();
  runProgram(argc > 0 ? argv[0] : "");
}
