// The ten save files: where they live, their names, the number field of the
// dialogs, and reading and writing them safely.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// "SPIEL" + digit + ".TVK"; without a digit "SPIEL.TVK".
std::string saveFileName(std::optional<int> digit);

// The game directory when it can be written and is not the installed game's,
// else the player's own data directory ($XDG_DATA_HOME/talvek or
// ~/.local/share/talvek), created on demand; empty when there is neither
// (no writable game directory, and neither HOME nor XDG_DATA_HOME).
std::string saveDirectory();

// The player's own data directory ($XDG_DATA_HOME/talvek, else
// ~/.local/share/talvek), created on demand; empty without either. The
// automatic save lives here, whichever game directory the program found.
std::string playerDataDirectory();

// The places the load dialog reads: the save directory first, then the game
// directory (unless it is the installed game's) and the player's data
// directory, each once and only where it exists. A game directory that
// became read-only keeps its saves loadable.
std::vector<std::string> loadDirectories();

// The number field after its check: a value above 9 makes the field "9 "
// and asks for it again; otherwise the field becomes the digit followed by a
// blank, and two blanks give no number at all.
struct SaveNumber {
  bool tooLarge = false;
  std::optional<int> digit;
  std::string field;
};
SaveNumber checkSaveNumber(const std::string& field);

// What the listing shows of one slot.
struct SaveSlotEntry {
  enum Kind { missing, file, directory } kind = missing;
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;  // local file time
};
SaveSlotEntry inspectSaveSlot(const std::string& path);

// The failures of the dialogs, as the player reads them.
enum class SaveFileResult { ok, cannotOpen, readWriteError };
const char* failureText(SaveFileResult result);

// Whether a save waits until its bytes and its name are on the disk, so that
// it outlives a power loss, or leaves that to the system's own writing back
// (the replace is as whole either way when the program is killed).
enum class SaveFlush { toDisk, byTheSystem };

// Packs the state and writes it to a temporary file beside path, flushed to
// the disk unless flush says otherwise, which then replaces path; a failure
// leaves an old file intact.
// The one way every save is written. The first save of the program into a
// directory removes the temporary files of saves that never finished there
// (a save of this program never leaves one). A new file gets the mode of
// any new file (0666 less the umask), a replaced one keeps its mode; a
// read-only save is not replaced (cannotOpen).
SaveFileResult writeSaveFile(const std::string& path);
// The same with a record packed already (saveRecordSize bytes).
SaveFileResult writeSaveFile(const std::string& path, std::span<const uint8_t> record,
                             SaveFlush flush = SaveFlush::toDisk);
// Reads one record into the save buffer and unpacks it. Only a regular file
// is opened (a FIFO, device or socket is cannotOpen, at once). A short,
// unreadable or damaged record leaves the state as it was.
SaveFileResult readSaveFile(const std::string& path);
