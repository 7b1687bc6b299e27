/*
 * Plays a short square-wave beep through an SDL audio callback. The first Ring opens the device;
 * after that a ring merely sets a counter of samples, which the callback counts down on SDL's
 * audio thread, writing silence once it reaches zero.
 */
#include "bell.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace con {

namespace {

constexpr int kRate = 22050;
constexpr int kToneHz = 800;
constexpr int kBeepSamples = kRate / 8;  // 125 ms
constexpr int16_t kAmplitude = 6000;

// Samples of beep still to play; the audio thread counts it down.
std::atomic<int> g_remaining{0};
int g_phase = 0;  // audio thread only

void FillAudio(void*, Uint8* stream, int length) {
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  const int samples = length / static_cast<int>(sizeof(int16_t));
  // Whole samples per wave: 22050 / 800 gives 27, of which 13 are high and 14 low, so the tone is
  // nearer 817 Hz.
  const int period = kRate / kToneHz;
  for (int i = 0; i < samples; ++i) {
    int16_t v = 0;
    if (g_remaining.load(std::memory_order_relaxed) > 0) {
      g_remaining.fetch_sub(1, std::memory_order_relaxed);
      v = (g_phase < period / 2) ? kAmplitude : static_cast<int16_t>(-kAmplitude);
      g_phase = (g_phase + 1) % period;
    }
    out[i] = v;
  }
}

}  // namespace

void Bell::Ring() {
  if (state_ == State::Untried) {
    // Set before the attempts, so that an early return leaves the bell silent and the device is
    // not tried again.
    state_ = State::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = FillAudio;
    if (SDL_OpenAudio(&want, nullptr) < 0) {  // SDL converts to what the device takes
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    SDL_PauseAudio(0);
    state_ = State::Ready;
  }
  // Stores rather than adds: a ring during a beep restarts its length instead of queueing another.
  if (state_ == State::Ready) g_remaining.store(kBeepSamples);
}

Bell::~Bell() {
  if (state_ == State::Ready) {
    SDL_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace con
