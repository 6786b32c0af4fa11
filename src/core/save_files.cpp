/*
 * Chooses the directory for saves, names and describes the save slots, and moves the game between
 * disk and memory. Writing packs the state into the shared save buffer and sends that to a
 * temporary file, which then takes the target's name; reading fills the same buffer and unpacks
 * it. Both refuse to start unless the buffer already has its full size.
 */
#include "core/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/game_directory.h"
#include "core/save_buffer.h"
#include "core/save_record.h"

namespace fs = std::filesystem;

namespace {

// Write permission alone is not enough: creating or renaming an entry in a directory also needs
// the search permission.
bool isWritableDirectory(const std::string& dir) {
  std::error_code error;
  return !dir.empty() && fs::is_directory(dir, error) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string userDataDirectory() {
  fs::path base;
  // A relative XDG_DATA_HOME is ignored, as the XDG specification asks; it would make the place of
  // the saves depend on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    return "";
  }
  const fs::path dir = base / "talvek";
  std::error_code error;
  fs::create_directories(dir, error);
  return dir.string();
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool readAll(int fd, uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file, so a file shorter than the record fails; bytes beyond
    // size are not looked at.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

std::string saveFileName(std::optional<int> digit) {
  return "SPIEL" + (digit ? std::to_string(*digit) : std::string()) + ".TVK";
}

std::string saveDirectory() {
  // An installed game's pictures directory is not the player's, even where
  // the player may write it (an installation into ~/.local, or a prefix of
  // their own): its saves go to the player's data directory.
  if (!gameDirectory.empty() && gameDirectory.front() != installedGameDirectory &&
      isWritableDirectory(gameDirectory.front())) {
    return gameDirectory.front();
  }
  return userDataDirectory();
}

std::string playerDataDirectory() { return userDataDirectory(); }

SaveNumber checkSaveNumber(const std::string& field) {
  std::string f = field;
  // Short input is padded so that both places can be indexed, even for an empty field.
  f.resize(2, ' ');
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  SaveNumber result;
  // "12" is too large and puts "9 " in the field, with no digit set.
  if (isDigit(f[0]) && f[0] != '0' && isDigit(f[1])) {
    result.tooLarge = true;
    result.field = "9 ";
    return result;
  }
  // One digit in either place, or a zero before it, is that digit.
  if (isDigit(f[1])) {
    result.digit = f[1] - '0';
  } else if (isDigit(f[0])) {
    result.digit = f[0] - '0';
  }
  // " 7", "7 " and "07" all become "7 "; without a digit the two characters stand as typed.
  result.field = result.digit ? std::string(1, static_cast<char>('0' + *result.digit)) + " " : f;
  return result;
}

SaveSlotEntry inspectSaveSlot(const std::string& path) {
  SaveSlotEntry entry;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return entry;
  entry.kind = S_ISDIR(info.st_mode) ? SaveSlotEntry::directory : SaveSlotEntry::file;
  std::tm local{};
  const std::time_t when = info.st_mtime;
  if (::localtime_r(&when, &local) != nullptr) {
    entry.day = local.tm_mday;
    // tm_mon counts from 0 and tm_year from 1900: March 1994 arrives as 2 and 94.
    entry.month = local.tm_mon + 1;
    entry.year = local.tm_year + 1900;
    entry.hour = local.tm_hour;
    entry.minute = local.tm_min;
  }
  return entry;
}

const char* failureText(SaveFileResult result) {
  switch (result) {
    case SaveFileResult::cannotOpen:
      return "Fataler Fehler!";
    case SaveFileResult::readWriteError:
      return "Schreib-/Lesefehler!";
    case SaveFileResult::ok:
      break;
  }
  return "";
}

SaveFileResult writeSaveFile(const std::string& path) {
  if (saveBuffer().size() != saveBufferSize) return SaveFileResult::readWriteError;
  if (isDirectory(path)) return SaveFileResult::cannotOpen;
  // The temporary file lies beside the target, because rename replaces a file in one step only
  // within a file system. Until then an earlier save stays whole.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return SaveFileResult::cannotOpen;
  packSaveRecord();
  const auto record = saveBuffer();
  bool ok = writeAll(fd, record.data(), record.size());
  // mkstemp creates the file readable by its owner only. Here and below the call stands before "&&
  // ok", so that the descriptor is closed even after an earlier step has failed.
  ok = ::fchmod(fd, 0644) == 0 && ok;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return SaveFileResult::readWriteError;
  }
  // The new name itself reaches the disk with its directory.
  const std::string dir = fs::path(path).parent_path().string();
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  // The save already has its name, so a directory that cannot be opened does not change the
  // result.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return SaveFileResult::ok;
}

SaveFileResult readSaveFile(const std::string& path) {
  if (saveBuffer().size() != saveBufferSize) return SaveFileResult::readWriteError;
  if (isDirectory(path)) return SaveFileResult::cannotOpen;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return SaveFileResult::cannotOpen;
  const auto record = saveBuffer();
  bool ok = readAll(fd, record.data(), record.size());
  ok = ::close(fd) == 0 && ok;
  if (!ok) return SaveFileResult::readWriteError;
  // A record that is complete but refused counts as a read error too; the game state is then
  // unchanged, though the buffer holds the refused bytes.
  return unpackSaveRecord() ? SaveFileResult::ok : SaveFileResult::readWriteError;
}
