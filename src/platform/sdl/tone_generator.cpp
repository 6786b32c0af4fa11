/*
 * Plays one square wave at a time through an SDL audio device. The public calls only change a few
 * shared fields under the device lock; the callback, on SDL's audio thread, reads them for each
 * sample and ends the tone itself. A stop is therefore a request, carried out once the tone's
 * minimum number of samples has been played.
 */
#include "platform/sdl/tone_generator.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
constexpr int16_t amplitude = 2500;

// Sends the standard error to /dev/null while it lives: the audio library and
// the sound systems under it write their errors there directly.
class QuietStandardError {
 public:
  QuietStandardError() {
    // Text buffered before the switch still belongs on the real standard error.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    // Flushed while still redirected, so that buffered complaints vanish too.
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

bool ToneGenerator::open() {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = rate_;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = &ToneGenerator::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the rate may differ from what was asked; SDL converts the rest, so fill can count on
  // 16-bit mono.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    // Without a device the subsystem would keep a thread watching for one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Tone lengths and pitch are computed from the device's real rate. The device starts out paused,
  // so these fields need no lock yet.
  rate_ = obtained.freq;
  sounding_ = false;
  stopPending_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void ToneGenerator::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

bool ToneGenerator::silent() {
  if (device_ == 0) return true;
  SDL_LockAudioDevice(device_);
  const bool quiet = !sounding_;
  SDL_UnlockAudioDevice(device_);
  return quiet;
}

// Replaces whatever tone is sounding. The phase is left alone, so a change of pitch continues the
// wave where it was.
void ToneGenerator::begin(int hz, int minimumSamples, bool stopAfterMinimum) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  hz_ = std::max(hz, 1);
  sounding_ = true;
  stopPending_ = stopAfterMinimum;
  minimumSamplesLeft_ = minimumSamples;
  SDL_UnlockAudioDevice(device_);
}

// At 44100 Hz the 5 ms minimum is 220 samples.
void ToneGenerator::start(int hz) { begin(hz, rate_ * minimumMs / 1000, false); }

void ToneGenerator::beep(int hz, int ms) { begin(hz, rate_ * ms / 1000, true); }

void ToneGenerator::stop() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  stopPending_ = true;
  SDL_UnlockAudioDevice(device_);
}

// SDL holds the device lock during the callback, so the fields are read here without locking.
void ToneGenerator::fill(void* self, Uint8* stream, int bytes) {
  auto& tone = *static_cast<ToneGenerator*>(self);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = bytes / static_cast<int>(sizeof(int16_t));
  for (int i = 0; i < count; ++i) {
    if (tone.sounding_ && tone.stopPending_ && tone.minimumSamplesLeft_ <= 0)
      tone.sounding_ = false;
    if (!tone.sounding_) {
      samples[i] = 0;
      continue;
    }
    --tone.minimumSamplesLeft_;
    // The phase is the position within one wave, from 0 to 1: 441 Hz at a rate of 44100 adds 0.01
    // per sample, giving 50 samples high and 50 low.
    tone.phase_ += static_cast<double>(tone.hz_) / tone.rate_;
    if (tone.phase_ >= 1.0) tone.phase_ -= 1.0;
    samples[i] = tone.phase_ < 0.5 ? amplitude : static_cast<int16_t>(-amplitude);
  }
}
