// The image of a saved game: one table of its fields drives packing,
// unpacking and the checks of a loaded record. The bytes are written one by
// one in little-endian order, so the layout never depends on how the
// compiler lays out the state.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <variant>

#include "state/game_state.h"

constexpr int saveRecordSize = 17610;

// The state's element [a][b] of a field, in the record's index order.
using SaveFieldAccess =
    std::variant<uint8_t& (*)(GameState&, int, int), int16_t& (*)(GameState&, int, int),
                 int32_t& (*)(GameState&, int, int), std::string& (*)(GameState&, int, int)>;

// The values that play can give a number of the state, both ends included.
struct ValueRange {
  int32_t low = std::numeric_limits<int32_t>::min();
  int32_t high = std::numeric_limits<int32_t>::max();
};

// One field of the record: elements [a 1..outer][b 1..inner], the first index
// outermost, each elementBytes wide. Where the record's width differs from
// the state's, the element is converted (see packSaveRecord). A string field
// holds a length byte and elementBytes - 1 characters. A loaded number
// outside range (after the conversion) refuses the record.
struct SaveField {
  int offset;
  int elementBytes;
  int outer;
  int inner;
  const char* name;
  SaveFieldAccess at;
  ValueRange range = {};
};

// The fields of the record in their order, for the tests.
std::span<const SaveField> saveFields();

// Writes the saved values of state into record (saveRecordSize bytes).
// playerCount and currentPlayer keep their low 8 bits, registrationFee its
// low 16; creditInterest and creditRepayment are widened with their sign.
void packSaveRecord(const GameState& state, std::span<uint8_t> record);

// Reads record into state when every value is one that play can give it:
// each field in its range, the current player one of the players and no lot
// older than the game; otherwise returns false and leaves state exactly as
// it was. Money, prices, points and dates of the schedules are taken as they
// are.
bool unpackSaveRecord(std::span<const uint8_t> record, GameState& state);

// The whole-state forms over the save buffer of the running program.
void packSaveRecord();
bool unpackSaveRecord();
