/*
 * Keeps one heap block for the whole program and lends it out as spans.
 */
#include "save/save_buffer.h"

#include <memory>

namespace {
std::unique_ptr<uint8_t[]> buffer;
}  // namespace

void allocateSaveBuffer() {
  if (!buffer) buffer = std::make_unique<uint8_t[]>(saveBufferSize);
}

// Spans handed out earlier dangle after this.
void releaseSaveBuffer() { buffer.reset(); }

std::span<uint8_t> saveBuffer() {
  if (!buffer) return {};
  return {buffer.get(), saveBufferSize};
}
