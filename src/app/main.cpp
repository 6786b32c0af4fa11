/*
 * Hands control through a fixed start-up order to runProgram, which does not return.
 */
#include <string>

#include "app/program.h"
#include "platform/host.h"
#include "save/autosave.h"

int main(int argc, char** argv) {
  parseCommandLine(argc, argv);
  const std::string executablePath = argc > 0 ? argv[0] : "";
  prepareResume(executablePath);
  startPlatform();
  runProgram(executablePath);
}
