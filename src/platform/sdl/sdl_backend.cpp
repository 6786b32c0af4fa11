// The window backend: the screen in a resizable window with crisp pixels,
// the keyboard with DOS codes, the mouse as mickeys, and the speaker.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/platform_internal.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/tone_generator.h"

namespace {

// One host pixel of mouse travel; with the menus' 1500 mickeys per 8 pixels
// a menu step takes about 19 host pixels.
constexpr int mickeysPerHostPixel = 10;
constexpr int bellHz = 800;
constexpr int bellMs = 120;

// Without a display SDL falls back to drivers that show nothing; a game
// waiting there for keys would hang unseen. Asked for by name, they are used.
bool invisibleVideoDriver() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

class SdlBackend : public Backend {
 public:
  bool start();
  void present() override { show(false); }
  void waitHostInput() override;
  void pollHostInput() override;
  void wait(int ms) override;
  void toneOn(int hz) override { tone_.start(hz); }
  void toneOff() override { tone_.stop(); }
  void bell() override { tone_.beep(bellHz, bellMs); }
  void shutdown() override;

 private:
  void show(bool force);
  SDL_Rect screenRect(int width, int height) const;
  bool handle(const SDL_Event& event);
  bool handleKey(const SDL_KeyboardEvent& key);
  void toggleFullscreen();
  void writeScreenshot();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  RgbImage shown_;
  ToneGenerator tone_;
  bool audio_ = false;
  int screenshotNumber_ = 0;
};

// The window starts at the scale asked for, showing the screen in 4:3 (or
// with square pixels).
bool SdlBackend::start() {
  // A 640 x 350 screen scaled up at each wait needs no graphics driver: the
  // software renderer starts faster and keeps the program small (a GL driver
  // alone maps some 100 MB). The environment variables still choose others.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "talvek: %s\n", SDL_GetError());
    return false;
  }
  if (invisibleVideoDriver()) {
    std::fprintf(stderr, "talvek: no display found\n");
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const HostOptions& options = hostOptions();
  RgbImage screen = shownScreen();
  const int width = screen.width > 0 ? screen.width : 640;
  const int height = options.aspect ? width * 3 / 4 : (screen.height > 0 ? screen.height : 400);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Talvek", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width * options.scale, height * options.scale, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "talvek: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_StartTextInput();
  audio_ = !options.mute && tone_.open();
  show(true);
  return true;
}

SDL_Rect SdlBackend::screenRect(int width, int height) const {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const int aspectWidth = hostOptions().aspect ? 4 : width;
  const int aspectHeight = hostOptions().aspect ? 3 : height;
  // The largest rectangle of the aspect that fits, centred (letterboxed).
  int shownWidth = outputWidth;
  int shownHeight = outputWidth * aspectHeight / aspectWidth;
  if (shownHeight > outputHeight) {
    shownHeight = outputHeight;
    shownWidth = outputHeight * aspectWidth / aspectHeight;
  }
  return {(outputWidth - shownWidth) / 2, (outputHeight - shownHeight) / 2, shownWidth,
          shownHeight};
}

// Draws the screen when it changed since it was last shown, or when the
// window needs it (exposed, resized).
void SdlBackend::show(bool force) {
  RgbImage screen = shownScreen();
  if (!force && screen.width == shown_.width && screen.height == shown_.height &&
      screen.rgb == shown_.rgb)
    return;
  shown_ = std::move(screen);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (shown_.width > 0 && shown_.height > 0 &&
      shown_.rgb.size() >=
          static_cast<size_t>(shown_.width) * static_cast<size_t>(shown_.height) * 3) {
    if (!texture_ || textureWidth_ != shown_.width || textureHeight_ != shown_.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   shown_.width, shown_.height);
      textureWidth_ = shown_.width;
      textureHeight_ = shown_.height;
    }
    if (texture_) {
      SDL_UpdateTexture(texture_, nullptr, shown_.rgb.data(), shown_.width * 3);
      const SDL_Rect target = screenRect(shown_.width, shown_.height);
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
  }
  SDL_RenderPresent(renderer_);
}

// Sleeps until an event brings input for the game.
void SdlBackend::waitHostInput() {
  for (;;) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) continue;
    bool input = handle(event);
    while (SDL_PollEvent(&event)) input = handle(event) || input;
    if (input) return;
  }
}

void SdlBackend::pollHostInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

// A delay shows the frame and keeps the window answering until its end;
// keys typed meanwhile wait in the queue, as on the PC.
void SdlBackend::wait(int ms) {
  show(false);
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
  for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now))) handle(event);
  }
}

void SdlBackend::shutdown() {
  if (audio_) tone_.close();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

// True when the event gave the game input. Real keys and mouse input are
// ignored while scripted input is left.
bool SdlBackend::handle(const SDL_Event& event) {
  const bool accepted = !scriptedInputLeft();
  switch (event.type) {
    case SDL_QUIT:
      requestQuit();
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        show(true);
      return false;
    case SDL_KEYDOWN:
      return handleKey(event.key);
    case SDL_TEXTINPUT: {
      const std::string codes = dosCodesOfText(event.text.text);
      if (!accepted) return false;
      for (const char c : codes) pushKey(static_cast<uint8_t>(c));
      return !codes.empty();
    }
    case SDL_MOUSEMOTION:
      if (!accepted) return false;
      addMouseMotion(event.motion.xrel * mickeysPerHostPixel,
                     event.motion.yrel * mickeysPerHostPixel);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!accepted || event.button.button != SDL_BUTTON_LEFT) return false;
      setLeftButtonHeld(event.type == SDL_MOUSEBUTTONDOWN);
      if (event.type == SDL_MOUSEBUTTONDOWN) addLeftPress();
      return event.type == SDL_MOUSEBUTTONDOWN;
    default:
      return false;
  }
}

// Alt+Enter and F11 switch full screen, F12 saves a screenshot; other keys
// without text go to the game. True when the game got a key.
bool SdlBackend::handleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_F11 ||
      ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
    if (!key.repeat) toggleFullscreen();
    return false;
  }
  if (sym == SDLK_F12) {
    if (!key.repeat) writeScreenshot();
    return false;
  }
  if (scriptedInputLeft()) return false;
  const std::string codes = dosCodesOfKey(key.keysym);
  for (const char c : codes) pushKey(static_cast<uint8_t>(c));
  return !codes.empty();
}

void SdlBackend::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  show(true);
}

// talvek-0001.png, talvek-0002.png, ... in the current directory; existing
// files are not overwritten.
void SdlBackend::writeScreenshot() {
  char name[32];
  do {
    std::snprintf(name, sizeof name, "talvek-%04d.png", ++screenshotNumber_);
  } while (std::filesystem::exists(name));
  if (!writePng(name, shownScreen())) std::fprintf(stderr, "talvek: cannot write %s\n", name);
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->start()) {
    backend->shutdown();
    return nullptr;
  }
  return backend;
}
