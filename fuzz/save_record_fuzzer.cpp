// The save loader on any bytes, as a record and as a save file: a refused
// record leaves the state exactly as it was, an accepted one packs back into
// a record that loads to the same state, and the file gives what the record
// gives.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "save/save_buffer.h"
#include "save/save_files.h"
#include "save/save_record.h"
#include "state/game_state.h"

namespace {

// A running game to load over: values a loaded record would replace, and a
// text the record does not hold.
GameState runningGame() {
  GameState g;
  g.playerCount = 2;
  g.currentPlayer = 1;
  g.year = 1980;
  g.month = 5;
  g.playerName[1] = "Anna";
  g.capital[2] = 123456;
  g.cellar[1][3].litres = 700;
  g.monthName[1] = "Januar";
  return g;
}

std::string scratchFile() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("talvek-fuzz-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / "SPIEL0.TVK").string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const GameState running = runningGame();
  static const std::string path = scratchFile();
  const std::span<const uint8_t> bytes(data, size);

  GameState state = running;
  const bool loaded = unpackSaveRecord(bytes, state);
  if (size < static_cast<size_t>(saveRecordSize)) FUZZ_CHECK(!loaded);
  if (!loaded) {
    FUZZ_CHECK(state == running);
  } else {
    std::vector<uint8_t> again(saveRecordSize);
    packSaveRecord(state, again);
    GameState reloaded = running;
    FUZZ_CHECK(unpackSaveRecord(again, reloaded));
    FUZZ_CHECK(reloaded == state);
  }

  // The same bytes as a save file, read into the running program's state.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
  FUZZ_CHECK(std::fclose(file) == 0);
  allocateSaveBuffer();
  gs = running;
  const SaveFileResult result = readSaveFile(path);
  FUZZ_CHECK((result == SaveFileResult::ok) == loaded);
  FUZZ_CHECK(gs == (loaded ? state : running));
  return 0;
}
