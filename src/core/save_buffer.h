// The save buffer: one block of the size of a save record, allocated at
// start-up and released at every end of the program.
#pragma once

#include <cstdint>

constexpr int saveRecordSize = 17610;

void allocateSaveBuffer();
void releaseSaveBuffer();
// The buffer; nullptr before allocation and after release.
uint8_t* saveBuffer();
