#include "platform/host.h"

int main(int argc, char** argv) {
  parseCommandLine(argc, argv);
  startPlatform();
  endProcess(0);
}
