// Finding the game directory, the directory whose name begins with "TALVEK".
#pragma once

#include <string>
#include <vector>

constexpr int maxGameDirectories = 15;

// The directories found; entry 1 (front) is the game directory.
extern std::vector<std::string> gameDirectory;
extern std::string gameDirectoryName;
// The installed game's own directory of pictures (share/talvek beside the
// program, or the data directory it was built for) when one was found; empty
// otherwise. Its files belong to the installation, not to the player.
extern std::string installedGameDirectory;

// Adds to found every directory below startDir whose name begins with the
// first six characters of name, down to maxDepth levels, skipping hidden
// directories and symbolic links, never descending into a match; at most
// maxGameDirectories are kept.
void searchDirectories(const std::string& startDir, const std::string& name,
                       std::vector<std::string>& found, int maxDepth);

// The whole search: --game-dir or TALVEK_DIR first, else the tree below
// the current directory, else beside the executable; then the installed
// game's data directory (also named in installedGameDirectory).
void findGameDirectory(const std::string& executablePath);
