// Placeholder until pictures land.
#include "ui/pictures.h"

uint8_t drawPictures = 1;

void setPalette(int16_t) {}
void showPicture(int16_t, int16_t, int16_t) {}
void showFullPicture(int16_t) {}
void ensureProgramDisk() {}
void ensurePictureDisk(int16_t) {}
void ensureFullPictureDisk(int16_t) {}
int16_t identifyDisk(const std::string&) { return -1; }
void createPictureCache(int) {}
void setPictureRoot(const std::string&) {}
