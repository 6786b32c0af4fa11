#include "save/game_directory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host.h"

#ifndef TALVEK_DATA_DIR
#define TALVEK_DATA_DIR "/usr/local/share/talvek"
#endif

namespace fs = std::filesystem;

std::vector<std::string> gameDirectory;
std::string gameDirectoryName;
std::string installedGameDirectory;

namespace {

constexpr int searchDepth = 3;

bool matchesName(const std::string& entry, const std::string& name) {
  return entry.compare(0, 6, name, 0, 6) == 0;
}

void addFound(std::vector<std::string>& found, const fs::path& dir) {
  if (static_cast<int>(found.size()) >= maxGameDirectories) return;
  const std::string text = dir.lexically_normal().string();
  if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
}

}  // namespace

void searchDirectories(const std::string& startDir, const std::string& name,
                       std::vector<std::string>& found, int maxDepth) {
  if (maxDepth <= 0) return;
  std::error_code error;
  std::vector<fs::path> subdirectories;
  for (fs::directory_iterator it(startDir, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (entry.empty() || entry[0] == '.') continue;
    std::error_code statusError;
    if (it->is_symlink(statusError) || !it->is_directory(statusError)) continue;
    subdirectories.push_back(it->path());
  }
  // Directory order differs between file systems; sorted, the search is the
  // same everywhere.
  std::sort(subdirectories.begin(), subdirectories.end());
  for (const fs::path& dir : subdirectories) {
    if (matchesName(dir.filename().string(), name)) {
      addFound(found, dir);
    } else {
      searchDirectories(dir.string(), name, found, maxDepth - 1);
    }
  }
}

void findGameDirectory(const std::string& executablePath) {
  gameDirectoryName = "TALVEK";
  gameDirectory.clear();
  installedGameDirectory.clear();
  std::string chosen = hostOptions().gameDir;
  if (chosen.empty()) {
    if (const char* fromEnvironment = std::getenv("TALVEK_DIR")) chosen = fromEnvironment;
  }
  if (!chosen.empty()) addFound(gameDirectory, chosen);

  // The game reads and writes only the first directory found: a chosen one
  // needs no search of the tree below the current directory, which can be
  // large (a home directory).
  std::error_code error;
  if (chosen.empty()) {
    const fs::path current = fs::current_path(error);
    if (!error) searchDirectories(current.string(), gameDirectoryName, gameDirectory, searchDepth);
  }

  if (gameDirectory.empty() && !executablePath.empty()) {
    const fs::path beside = fs::absolute(executablePath, error).parent_path() / gameDirectoryName;
    if (!error && fs::is_directory(beside, error)) addFound(gameDirectory, beside);
  }
  // An installed game keeps its pictures in share/talvek beside bin/. A
  // program started through PATH has no directory in its name, so the
  // running executable is asked first.
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error && !executablePath.empty())
    program = fs::weakly_canonical(fs::absolute(executablePath, error), error);
  if (!error && !program.empty()) {
    const fs::path shared = program.parent_path().parent_path() / "share" / "talvek";
    if (fs::is_directory(shared, error)) {
      addFound(gameDirectory, shared);
      installedGameDirectory = shared.lexically_normal().string();
    }
  }
  const fs::path installed = TALVEK_DATA_DIR;
  if (fs::is_directory(installed, error)) {
    addFound(gameDirectory, installed);
    if (installedGameDirectory.empty())
      installedGameDirectory = installed.lexically_normal().string();
  }
}
