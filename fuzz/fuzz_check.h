// A check of the fuzz targets: kept in every build type, it names the
// condition and aborts, which libFuzzer reports as a crash with its input.
// The message goes to standard output: scripts/fuzz.sh closes standard error
// of the targets, where the parser reports every malformed token.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::printf("%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::fflush(stdout);                                                      \
      std::abort();                                                             \
    }                                                                           \
  } while (false)
