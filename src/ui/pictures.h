// Pictures, palettes and game disks.
#pragma once

#include <cstdint>
#include <string>

void setPalette(int16_t k);
// Shows cached picture n with its top left corner at (x, y); x is scaled.
void showPicture(int16_t x, int16_t y, int16_t n);
void showFullPicture(int16_t n);

void ensureProgramDisk();
void ensurePictureDisk(int16_t n);
void ensureFullPictureDisk(int16_t n);
int16_t identifyDisk(const std::string& drive);

// 1: showPicture draws; 0: it only loads (the preload at start-up).
extern uint8_t drawPictures;

// Picture files are read below this game directory.
void setPictureRoot(const std::string& gameDir);

// Creates the picture cache with up to `slots` slots (start-up).
void createPictureCache(int slots);
