// What the tests that play in a real window share: a virtual display of the
// test's own, and the start of the session script that plays there.
#pragma once

#include <string>

// A virtual display of the command's own (SIZE as WxH), started and ended
// around it; the command starts once the display answers.
inline std::string onVirtualDisplay(const std::string& size = "1280x1024") {
  return std::string("sh ") + TALVEK_SOURCE_DIR + "/tests/virtual_display.sh " + size;
}

// The start of a session script. `await CHECK...` runs CHECK every 0.1 s
// until it holds; all waits share one deadline of 240 s, and a wait gives up
// (logged in session.log, the game ($game) and the title spy ($spy) ended,
// exit 1) at the deadline or as soon as a started game has ended. A sanitizer
// build's leak report keeps its list of suppressions to itself.
constexpr const char* sessionPrelude = R"sh(
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
deadline=$(($(date +%s) + 240))
game=
spy=
await() {
  until "$@"; do
    if [ "$(date +%s)" -ge $deadline ] || { [ -n "$game" ] && ! kill -0 $game 2> /dev/null; }; then
      echo "gave up waiting for: $*" >> session.log
      kill $game $spy 2> /dev/null
      exit 1
    fi
    sleep 0.1
  done
}
)sh";
