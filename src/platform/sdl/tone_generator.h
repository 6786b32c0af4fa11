// The PC speaker: a square wave from an SDL audio callback.
#pragma once

#include <SDL.h>

class ToneGenerator {
 public:
  // False when no audio device can be opened; the game then stays silent.
  // What the audio library prints meanwhile is kept off the terminal.
  bool open();
  // Closes the device and the audio subsystem with its threads.
  void close();
  bool isOpen() const { return device_ != 0; }
  // True when no tone sounds or is due to sound.
  bool silent();
  void start(int hz);
  // A tone stopped right after its start still sounds minimumMs.
  void stop();
  // A tone of its own length that needs no stop.
  void beep(int hz, int ms);

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  void begin(int hz, int minimumSamples, bool stopAfterMinimum);

  static constexpr int minimumMs = 5;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  // Shared with the callback, changed only under the device lock.
  int hz_ = 0;
  bool sounding_ = false;
  bool stopPending_ = false;
  int minimumSamplesLeft_ = 0;
  double phase_ = 0.0;
};
