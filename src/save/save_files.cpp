#include "save/save_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "save/game_directory.h"
#include "save/save_buffer.h"
#include "save/save_record.h"

namespace fs = std::filesystem;

namespace {

bool isWritableDirectory(const std::string& dir) {
  std::error_code error;
  return !dir.empty() && fs::is_directory(dir, error) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// $XDG_DATA_HOME/talvek, else ~/.local/share/talvek; empty without either.
std::string userDataDirectory(bool create) {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    return "";
  }
  const fs::path dir = base / "talvek";
  std::error_code error;
  if (create) fs::create_directories(dir, error);
  return dir.string();
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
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
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

constexpr std::size_t temporarySuffixLength = 6;

bool isTemporaryName(const std::string& name) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isAlnum = [&](char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  // A numbered save's, or the automatic save's (AUTOSAVE.TVK).
  std::size_t at = 5;
  if (name.compare(0, 8, "AUTOSAVE") == 0) {
    at = 8;
  } else if (name.compare(0, at, "SPIEL") != 0) {
    return false;
  } else if (at < name.size() && isDigit(name[at])) {
    ++at;
  }
  if (name.compare(at, 5, ".TVK.") != 0) return false;
  at += 5;
  if (name.size() != at + temporarySuffixLength) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at), name.end(), isAlnum);
}

// A save's temporary file is locked while it is written; one that can be
// locked belongs to a save that never finished (the program was killed).
// Once a directory is clean, a save of this program leaves nothing there (its
// file gets its name or is removed), so each directory is looked at once a
// run; a save killed in another run meanwhile is cleared by the next run.
void removeStaleTemporaryFiles(const std::string& dir) {
  static std::set<std::string> cleared;
  if (cleared.contains(dir)) return;
  std::error_code error;
  fs::directory_iterator it(dir, error);
  if (error) return;
  cleared.insert(dir);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!isTemporaryName(name)) continue;
    const std::string path = it->path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
}

// A new file beside path, named path + "." + six letters or digits, created
// as the program creates any new file: its mode is 0666 less the umask.
int createTemporaryFile(const std::string& path, std::string& temporary) {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 draw{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path + ".";
    for (std::size_t i = 0; i < temporarySuffixLength; ++i) temporary += letters[pick(draw)];
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The finished temporary file takes the save's name, atomically: a reader
// and a killed program see the old file or the new one, never a part. A save
// left to the system's writing back swaps names with the old file instead of
// renaming over it, and removes the old one under the temporary name: ext4
// pushes a file to the disk at once when a rename replaces another (for the
// sake of programs that never flush), which is what that save chose not to
// wait for. A file system that cannot swap gets the rename.
bool giveTheSaveItsName(const std::string& temporary, const std::string& path, bool swap) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  if (swap) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
      ::unlink(temporary.c_str());
      return true;
    }
  }
#else
  (void)swap;
#endif
  return ::rename(temporary.c_str(), path.c_str()) == 0;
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
  return userDataDirectory(true);
}

std::vector<std::string> loadDirectories() {
  std::vector<std::string> places;
  const auto add = [&](const std::string& dir) {
    std::error_code error;
    if (dir.empty() || !fs::is_directory(dir, error)) return;
    for (const std::string& known : places) {
      if (known == dir || fs::equivalent(known, dir, error)) return;
    }
    places.push_back(dir);
  };
  add(saveDirectory());
  if (!gameDirectory.empty() && gameDirectory.front() != installedGameDirectory) {
    add(gameDirectory.front());
  }
  add(userDataDirectory(false));
  return places;
}

std::string playerDataDirectory() { return userDataDirectory(true); }

SaveNumber checkSaveNumber(const std::string& field) {
  std::string f = field;
  f.resize(2, ' ');
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  SaveNumber result;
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
  packSaveRecord();
  return writeSaveFile(path, saveBuffer());
}

SaveFileResult writeSaveFile(const std::string& path, std::span<const uint8_t> record,
                             SaveFlush flush) {
  if (record.size() != saveBufferSize) return SaveFileResult::readWriteError;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return SaveFileResult::cannotOpen;
  // A save the player made read-only is kept, as a write-protected disk
  // keeps it; any other keeps its mode in the file that replaces it.
  const bool replacing = exists && S_ISREG(old.st_mode);
  if (replacing && ((old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    return SaveFileResult::cannotOpen;
  }
  const fs::path file(path);
  const std::string dir = file.parent_path().empty() ? "." : file.parent_path().string();
  removeStaleTemporaryFiles(dir);
  std::string temporary;
  const int fd = createTemporaryFile(path, temporary);
  if (fd < 0) return SaveFileResult::cannotOpen;
  // The lock marks the file as being written until it has its name.
  ::flock(fd, LOCK_EX | LOCK_NB);
  const int lockFd = ::dup(fd);
  bool ok = writeAll(fd, record.data(), record.size());
  if (replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0 && ok;
  const bool flushed = flush == SaveFlush::toDisk;
  if (flushed) ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = giveTheSaveItsName(temporary, path, replacing && !flushed);
  if (!ok) ::unlink(temporary.c_str());
  if (lockFd >= 0) ::close(lockFd);
  if (!ok) return SaveFileResult::readWriteError;
  if (!flushed) return SaveFileResult::ok;
  // The new name itself reaches the disk with its directory.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return SaveFileResult::ok;
}

SaveFileResult readSaveFile(const std::string& path) {
  if (saveBuffer().size() != saveBufferSize) return SaveFileResult::readWriteError;
  // Without O_NONBLOCK a FIFO of that name would wait for a writer for good;
  // only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SaveFileResult::cannotOpen;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return SaveFileResult::cannotOpen;
  }
  const auto record = saveBuffer();
  bool ok = readAll(fd, record.data(), record.size());
  ok = ::close(fd) == 0 && ok;
  if (!ok) return SaveFileResult::readWriteError;
  return unpackSaveRecord() ? SaveFileResult::ok : SaveFileResult::readWriteError;
}
