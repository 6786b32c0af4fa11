// Placeholder until the toolkit lands.
#include "ui/toolkit.h"

int16_t scaleX(int16_t x) { return x; }
void clearWorkArea() {}
void drawScreenFrame() {}
void chooseMenuItem() {}
void chooseMenuItemWithPreview(void (*)()) {}
void handleEscape() {}
int32_t enterNumberWheel(int16_t, int16_t, int16_t, int16_t) { return 0; }
void enterText(std::string&, int16_t, int16_t, int16_t, int16_t&, int16_t, char) {}
void showTextField(int16_t, int16_t, int16_t, const std::string&) {}
void nextTextField(int16_t) {}
void leaveMenuLoop() {}
void waitForEnter() {}
