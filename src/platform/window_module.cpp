// Loads the window backend from its module, so that only a game in a window
// loads SDL and the libraries it needs; a headless game starts without them.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/backend.h"

#ifndef TALVEK_WINDOW_MODULE_DIR
#define TALVEK_WINDOW_MODULE_DIR "lib/talvek"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* moduleName = "talvek_window.so";
constexpr const char* entryPoint = "talvekMakeWindowBackend";

// Beside the program (the build), else in the library directory of the
// prefix the program is installed in: lib/talvek, or lib/games/talvek for a
// program in the prefix's games/ as the Debian package lays it out.
fs::path findModule(std::string& error) {
  std::error_code readError;
  const fs::path program = fs::read_symlink("/proc/self/exe", readError);
  if (readError) {
    error = "the program's own path is unknown (" + readError.message() + ")";
    return {};
  }
  const fs::path beside = program.parent_path() / moduleName;
  const fs::path installed =
      program.parent_path().parent_path() / TALVEK_WINDOW_MODULE_DIR / moduleName;
  const fs::path game =
      program.parent_path().parent_path() / "lib" / "games" / "talvek" / moduleName;
  std::error_code statusError;
  for (const fs::path& candidate : {beside, installed, game})
    if (fs::is_regular_file(candidate, statusError)) return candidate;
  error = "neither " + beside.string() + ", " + installed.string() + " nor " + game.string() +
          " exists";
  return {};
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() {
  std::string error;
  const fs::path module = findModule(error);
  if (!module.empty()) {
    // The module stays loaded to the end of the process.
    if (void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      using MakeBackend = Backend* (*)();
      if (const auto make = reinterpret_cast<MakeBackend>(dlsym(handle, entryPoint)))
        return std::unique_ptr<Backend>(make());
      error = module.string() + " has no " + entryPoint;
    } else {
      error = dlerror();
    }
  }
  std::fprintf(stderr, "talvek: the window module cannot be loaded: %s\n", error.c_str());
  return nullptr;
}
