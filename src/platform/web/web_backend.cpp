// The browser backend: the screen drawn into a canvas through the current
// palette, keyboard and mouse events from the page, tones through Web Audio,
// and the game's blocking waits turned into browser waits, so that the page
// stays responsive and nothing spins while the game waits.
#include <emscripten.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform_internal.h"

namespace {

constexpr int bellHz = 800;
constexpr int bellMs = 120;

// The page keeps a queue of events; these read it and wait for it.
// The frame goes to the canvas as it keeps its pixels, red, green, blue and
// opacity, so that the page copies it in one go.
EM_JS(void, webPresent, (const uint8_t* rgba, int width, int height), {
  Module.talvekPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_ASYNC_JS(void, webWaitForEvent, (), { await Module.talvekPage.nextEvent(); });
EM_JS(int, webEventCount, (), { return Module.talvekPage.events.length; });
// Writes the next event as "kind\tvalue" into the buffer; the length written.
EM_JS(int, webTakeEvent, (char* buffer, int size),
      { return stringToUTF8(Module.talvekPage.takeEvent(), buffer, size); });
EM_JS(void, webTone, (int hz), { Module.talvekPage.tone(hz); });
EM_JS(void, webSyncFiles, (), { Module.talvekPage.syncFiles(); });
// The program ends: the page says so and stops taking input.
EM_JS(void, webEnded, (), { Module.talvekPage.ended(); });

struct NamedKey {
  std::string_view name;  // KeyboardEvent.key
  int code;               // below 0: extended, 0 and then -code
};
constexpr std::array namedKeys{
    NamedKey{"Enter", 13},
    NamedKey{"Escape", 27},
    NamedKey{"Backspace", 8},
    NamedKey{"Tab", 9},
    NamedKey{"ArrowUp", -scan::up},
    NamedKey{"ArrowDown", -scan::down},
    NamedKey{"ArrowLeft", -scan::left},
    NamedKey{"ArrowRight", -scan::right},
    NamedKey{"Home", -scan::home},
    NamedKey{"End", -scan::end},
    NamedKey{"Insert", -scan::insert},
    NamedKey{"Delete", -scan::del},
    NamedKey{"F1", -59},
    NamedKey{"F2", -60},
    NamedKey{"F3", -61},
    NamedKey{"F4", -62},
    NamedKey{"F5", -63},
    NamedKey{"F6", -64},
    NamedKey{"F7", -65},
    NamedKey{"F8", -66},
    NamedKey{"F9", -67},
    NamedKey{"F10", -68},
};

void pushCode(int code) {
  if (code < 0) {
    pushKey(0);
    pushKey(static_cast<uint8_t>(-code));
  } else {
    pushKey(static_cast<uint8_t>(code));
  }
}

// A key of the page: a named key, or the character it types in code page 437.
void pushPageKey(std::string_view key) {
  for (const NamedKey& entry : namedKeys) {
    if (entry.name == key) {
      pushCode(entry.code);
      return;
    }
  }
  size_t pos = 0;
  const long codePoint = nextCodePoint(key, pos);
  if (codePoint < 0 || pos != key.size()) return;
  const int code = cp437FromCodePoint(static_cast<char32_t>(codePoint));
  if (code > 0) pushKey(static_cast<uint8_t>(code));
}

// Moves the page's events into the key queue and the mouse driver. While
// scripted input is left, the player's own input is ignored, as in the window.
void drainEvents() {
  std::array<char, 256> buffer{};
  while (webEventCount() > 0) {
    const int length = webTakeEvent(buffer.data(), static_cast<int>(buffer.size()));
    const std::string_view event(buffer.data(), static_cast<size_t>(length));
    const size_t tab = event.find('\t');
    if (tab == std::string_view::npos || scriptedInputLeft()) continue;
    const std::string_view kind = event.substr(0, tab);
    const std::string_view value = event.substr(tab + 1);
    if (kind == "key") {
      pushPageKey(value);
    } else if (kind == "move") {
      const size_t blank = value.find(' ');
      if (blank == std::string_view::npos) continue;
      addMouseMotion(std::stoi(std::string(value.substr(0, blank))),
                     std::stoi(std::string(value.substr(blank + 1))));
    } else if (kind == "point") {
      const size_t blank = value.find(' ');
      if (blank == std::string_view::npos) continue;
      addPointerPosition(std::stoi(std::string(value.substr(0, blank))),
                         std::stoi(std::string(value.substr(blank + 1))));
    } else if (kind == "wheel") {
      addWheelSteps(std::stoi(std::string(value)));
    } else if (kind == "press") {
      addLeftPress();
      setLeftButtonHeld(true);
    } else if (kind == "release") {
      setLeftButtonHeld(false);
    } else if (kind == "quit") {
      requestQuit();
    }
  }
}

class WebBackend : public Backend {
 public:
  void present() override {
    shownScreenRgba(frame_);
    webPresent(reinterpret_cast<const uint8_t*>(frame_.pixels.data()), frame_.width, frame_.height);
    // A save written during the turn reaches the browser's storage here.
    webSyncFiles();
  }
  void waitHostInput() override {
    while (webEventCount() == 0) webWaitForEvent();
    drainEvents();
  }
  void pollHostInput() override { drainEvents(); }
  void wait(int ms) override {
    present();
    emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms : 0));
  }
  void toneOn(int hz) override { webTone(hz); }
  void toneOff() override { webTone(0); }
  void bell() override {
    webTone(bellHz);
    emscripten_sleep(bellMs);
    webTone(0);
  }
  void shutdown() override {
    webTone(0);
    webSyncFiles();
    webEnded();
  }

 private:
  RgbaFrame frame_;  // the frame last shown, as the canvas takes it
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend() { return std::make_unique<WebBackend>(); }
