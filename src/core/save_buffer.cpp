/*
 * Owns the save buffer; a new allocation is zero-filled and replaces the old.
 */
#include "core/save_buffer.h"

#include <memory>

namespace {
std::unique_ptr<uint8_t[]> buffer;
}

void allocateSaveBuffer() { buffer = std::make_unique<uint8_t[]>(saveRecordSize); }
void releaseSaveBuffer() { buffer.reset(); }
uint8_t* saveBuffer() { return buffer.get(); }
