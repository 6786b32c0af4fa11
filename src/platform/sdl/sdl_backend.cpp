// The window backend: the screen in a resizable window with crisp pixels,
// the keyboard with DOS codes, the mouse as mickeys, and the speaker.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/platform_internal.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/tone_generator.h"
#include "platform/sdl/window_layout.h"

namespace {

constexpr int bellHz = 800;
constexpr int bellMs = 120;
// How long the window title names a screenshot just saved.
constexpr Uint64 titleNoticeMs = 3000;
// The audio device is closed after this long without a tone, so that its
// thread does not keep the idle game awake; the next tone opens it again.
constexpr Uint64 audioIdleMs = 5000;
constexpr const char* windowTitle = "Talvek";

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
  void toneOn(int hz) override {
    if (openAudio()) tone_.start(hz);
  }
  void toneOff() override { tone_.stop(); }
  void bell() override {
    if (openAudio()) tone_.beep(bellHz, bellMs);
  }
  void shutdown() override;

 private:
  void show(bool force);
  SDL_Rect screenRect(int width, int height) const;
  bool pointAt(int windowX, int windowY);
  bool handle(const SDL_Event& event);
  bool handleKey(const SDL_KeyboardEvent& key);
  void toggleFullscreen();
  void writeScreenshot();
  void fitToDesktop();
  bool openAudio();
  // Waits for one event until the next timed job is due; true with an event.
  bool waitEvent(SDL_Event& event, Uint64 until);
  void runTimedJobs();
  void watchQuitSignals();
  static int quitSignalWatch(void* stopFd);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  RgbImage shown_;
  ToneGenerator tone_;
  bool audioFailed_ = false;
  Uint64 lastToneTicks_ = 0;
  int screenshotNumber_ = 0;
  Uint64 titleResetTicks_ = 0;
  // The frame the default window was sized for, while the window manager's
  // borders are not known yet; empty once fitted or with --scale.
  PixelSize fitFrame_;
  PixelSize fittedSize_;
  // A quit signal wakes the event wait through a quit event that this
  // thread pushes; the stop pipe ends the thread.
  SDL_Thread* signalWatcher_ = nullptr;
  int stopPipe_[2] = {-1, -1};
};

// The usable area of the first display (without task bars), or nothing.
SDL_Rect usableArea() {
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) return SDL_Rect{0, 0, 0, 0};
  return area;
}

// The window starts at the scale asked for, or as large as fits the desktop,
// showing the screen in 4:3 (or with square pixels).
bool SdlBackend::start() {
  // A 640 x 350 screen scaled up at each wait needs no graphics driver: the
  // software renderer starts faster and keeps the program small (a GL driver
  // alone maps some 100 MB). The environment variables still choose others.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The host catches SIGTERM, SIGHUP and SIGINT itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  const PixelSize frame{screen.width > 0 ? screen.width : 640,
                        screen.height > 0 ? screen.height : 400};
  // First sized without borders; fitToDesktop corrects it once the window
  // manager has framed the window.
  const PixelSize size =
      options.scale > 0
          ? scaledWindowSize(frame, options.aspect, options.scale)
          : defaultWindowSize(frame, options.aspect, {usableArea().w, usableArea().h}, {});
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "talvek: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, minimumWindowSize.width, minimumWindowSize.height);
  if (options.scale <= 0) {
    fitFrame_ = frame;
    fittedSize_ = size;
    fitToDesktop();
  }
  // The game marks what the pointer stands on, so the desktop's own pointer
  // is shown over the window.
  SDL_ShowCursor(SDL_ENABLE);
  SDL_StartTextInput();
  // The audio device is opened by the first tone.
  audioFailed_ = options.mute;
  watchQuitSignals();
  show(true);
  return true;
}

void SdlBackend::watchQuitSignals() {
  if (quitSignalFd() < 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) return;
  signalWatcher_ = SDL_CreateThread(quitSignalWatch, "talvek-signals",
                                    reinterpret_cast<void*>(static_cast<intptr_t>(stopPipe_[0])));
}

// Sleeps until a quit signal came (a quit event for the game) or the
// backend shuts down.
int SdlBackend::quitSignalWatch(void* stopFd) {
  pollfd fds[2] = {{quitSignalFd(), POLLIN, 0},
                   {static_cast<int>(reinterpret_cast<intptr_t>(stopFd)), POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if (fds[1].revents != 0) return 0;
    if (fds[0].revents != 0) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return 0;
    }
  }
}

// Once the window manager tells its borders, the default window is made to
// fit the usable area with them, centred in it. Until then every window
// event tries again, as long as the player has not resized the window.
void SdlBackend::fitToDesktop() {
  if (fitFrame_.width == 0) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (PixelSize{width, height} != fittedSize_ ||
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    fitFrame_ = {};
    return;
  }
  WindowBorders borders;
  if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                               &borders.right) != 0 ||
      (borders.top == 0 && borders.left == 0 && borders.bottom == 0 && borders.right == 0))
    return;
  const SDL_Rect area = usableArea();
  const PixelSize size =
      defaultWindowSize(fitFrame_, hostOptions().aspect, {area.w, area.h}, borders);
  fitFrame_ = {};
  if (size == fittedSize_ || area.w == 0) return;
  SDL_SetWindowSize(window_, size.width, size.height);
  SDL_SetWindowPosition(
      window_, area.x + borders.left + (area.w - borders.left - borders.right - size.width) / 2,
      area.y + borders.top + (area.h - borders.top - borders.bottom - size.height) / 2);
}

// Opens the audio device for the first tone. Without one the game stays
// silent; the audio library's own complaints are kept off the terminal and
// one line says what happened.
bool SdlBackend::openAudio() {
  lastToneTicks_ = SDL_GetTicks64();
  if (tone_.isOpen()) return true;
  if (audioFailed_) return false;
  if (tone_.open()) return true;
  audioFailed_ = true;
  std::fprintf(stderr, "talvek: no sound device, playing without sound\n");
  return false;
}

SDL_Rect SdlBackend::screenRect(int width, int height) const {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PixelRect rect = pictureRect({width, height}, hostOptions().aspect, hostOptions().scaling,
                                     {outputWidth, outputHeight});
  return {rect.x, rect.y, rect.width, rect.height};
}

// The pointer at a point of the window, in the screen's pixels; false
// outside the picture.
bool SdlBackend::pointAt(int windowX, int windowY) {
  if (shown_.width <= 0 || shown_.height <= 0) return false;
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return false;
  // Window points to output pixels (they differ on a high-density display).
  const long long outputX = static_cast<long long>(windowX) * outputWidth / windowWidth;
  const long long outputY = static_cast<long long>(windowY) * outputHeight / windowHeight;
  const SDL_Rect target = screenRect(shown_.width, shown_.height);
  if (target.w <= 0 || target.h <= 0 || outputX < target.x || outputY < target.y ||
      outputX >= target.x + target.w || outputY >= target.y + target.h)
    return false;
  addPointerPosition(static_cast<int>((outputX - target.x) * shown_.width / target.w),
                     static_cast<int>((outputY - target.y) * shown_.height / target.h));
  return true;
}

// Draws the screen when it changed since it was last shown, or when the
// window needs it (exposed, resized). The picture is scaled here, by the
// chosen scaling, and shown pixel for pixel.
void SdlBackend::show(bool force) {
  RgbImage screen = shownScreen();
  if (!force && screen.width == shown_.width && screen.height == shown_.height &&
      screen.rgb == shown_.rgb)
    return;
  shown_ = std::move(screen);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target = screenRect(shown_.width, shown_.height);
  const RgbImage picture = windowImage(shown_, {target.w, target.h}, hostOptions().scaling);
  if (picture.width > 0 && picture.height > 0) {
    if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   picture.width, picture.height);
      textureWidth_ = picture.width;
      textureHeight_ = picture.height;
    }
    if (texture_) {
      SDL_UpdateTexture(texture_, nullptr, picture.rgb.data(), picture.width * 3);
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
  }
  SDL_RenderPresent(renderer_);
}

bool SdlBackend::waitEvent(SDL_Event& event, Uint64 until) {
  Uint64 due = until;
  if (titleResetTicks_ != 0) due = std::min(due, titleResetTicks_);
  if (tone_.isOpen()) due = std::min(due, lastToneTicks_ + audioIdleMs);
  if (due == UINT64_MAX) return SDL_WaitEvent(&event) != 0;
  const Uint64 now = SDL_GetTicks64();
  const bool got =
      due > now &&
      SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Uint64>(due - now, 60000))) != 0;
  runTimedJobs();
  return got;
}

// The window title's notice ends, an idle audio device is closed.
void SdlBackend::runTimedJobs() {
  const Uint64 now = SDL_GetTicks64();
  if (titleResetTicks_ != 0 && now >= titleResetTicks_) {
    SDL_SetWindowTitle(window_, windowTitle);
    titleResetTicks_ = 0;
  }
  if (tone_.isOpen() && now >= lastToneTicks_ + audioIdleMs) {
    if (tone_.silent())
      tone_.close();
    else
      lastToneTicks_ = now;  // a tone left on: look again later
  }
}

// Sleeps until an event brings input for the game.
void SdlBackend::waitHostInput() {
  for (;;) {
    SDL_Event event;
    if (!waitEvent(event, UINT64_MAX)) continue;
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
  while (SDL_GetTicks64() < deadline) {
    SDL_Event event;
    if (waitEvent(event, deadline)) handle(event);
  }
}

void SdlBackend::shutdown() {
  if (signalWatcher_) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &byte, 1);
    SDL_WaitThread(signalWatcher_, nullptr);
    signalWatcher_ = nullptr;
  }
  for (int& fd : stopPipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  tone_.close();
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
      quitOnSignal();  // ends the program when the quit came from a signal
      requestQuit();
    case SDL_WINDOWEVENT:
      fitToDesktop();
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
      return pointAt(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!accepted || event.button.button != SDL_BUTTON_LEFT) return false;
      // The click is where the button went down, wherever the last motion was.
      if (event.type == SDL_MOUSEBUTTONDOWN) pointAt(event.button.x, event.button.y);
      setLeftButtonHeld(event.type == SDL_MOUSEBUTTONDOWN);
      if (event.type == SDL_MOUSEBUTTONDOWN) addLeftPress();
      return event.type == SDL_MOUSEBUTTONDOWN;
    case SDL_MOUSEWHEEL: {
      if (!accepted) return false;
      const int steps =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      addWheelSteps(steps);
      return steps != 0;
    }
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

// talvek-0001.png, talvek-0002.png, ... in the current directory, the
// picture as the window shows it; existing files are not overwritten. The
// window title names the file for a moment.
void SdlBackend::writeScreenshot() {
  char name[32];
  for (;;) {
    std::snprintf(name, sizeof name, "talvek-%04d.png", ++screenshotNumber_);
    std::error_code error;
    // A directory that cannot be searched ends the search; the write then
    // fails and says so.
    if (!std::filesystem::exists(name, error) || error) break;
  }
  const RgbImage frame = shown_.width > 0 ? shown_ : shownScreen();
  const SDL_Rect target = screenRect(frame.width, frame.height);
  const PixelSize size = screenshotSize({frame.width, frame.height}, hostOptions().aspect,
                                        {target.w, target.h}, hostOptions().scaling);
  const bool written = writePng(name, windowImage(frame, size, hostOptions().scaling));
  if (!written) std::fprintf(stderr, "talvek: cannot write %s\n", name);
  const std::string title =
      std::string(windowTitle) + (written ? " - saved " : " - cannot save ") + name;
  SDL_SetWindowTitle(window_, title.c_str());
  titleResetTicks_ = SDL_GetTicks64() + titleNoticeMs;
}

}  // namespace

// The entry point of the window module (see makeSdlBackend); nullptr when no
// window can be opened.
extern "C" Backend* talvekMakeWindowBackend() {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->start()) {
    backend->shutdown();
    return nullptr;
  }
  return backend.release();
}
