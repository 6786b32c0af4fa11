// The buffer that holds the image of a saved game while it is read or
// written. It is allocated at start-up and released at every program end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr std::size_t saveBufferSize = 17610;

void allocateSaveBuffer();
void releaseSaveBuffer();
// The buffer's bytes; empty while it is not allocated.
std::span<uint8_t> saveBuffer();
