// What the model thread and the window thread share while a program runs in the window.
// Everything here is either atomic or guarded by its own small mutex; the screen pages
// and the keyboard ring (in the Runtime) carry their own atomics.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "runtime.h"

namespace con {

// A message box that the model thread asks the window thread to show.
struct DialogRequest {
  enum class Kind { YesNo, Ok };
  Kind kind = Kind::YesNo;
  std::string caption;
  std::string text;  // lines split at '\n'
};

struct WindowLink {
  // Published by the model thread once its runtime exists; the window draws nothing before.
  std::atomic<Runtime*> runtime{nullptr};
  std::atomic<bool> modelFinished{false};

  // Screen-mode change handshake. The model thread stores a new non-zero generation in
  // modeGate and waits until the window thread copies it into modeAck at a redraw pass
  // (from then on that thread draws nothing); storing 0 opens the gate again. One word
  // for the request keeps a stale view of an earlier change from acknowledging this one.
  std::atomic<uint32_t> modeGate{0};
  std::atomic<uint32_t> modeAck{0};
  uint32_t modeGeneration = 0;  // model thread only

  // The window title, handed over to the window thread.
  std::mutex titleMutex;
  std::string title;                   // guarded by titleMutex
  std::atomic<bool> titlePending{false};

  // The modal dialog. The model thread fills `dialog` and sets kRequested; the window
  // thread opens it (kOpen) and, once answered, stores the answer and kAnswered; the
  // model thread takes the answer and sets kNone.
  enum DialogState : int { kNone, kRequested, kOpen, kAnswered };
  std::mutex dialogMutex;
  DialogRequest dialog;                // guarded by dialogMutex
  std::atomic<int> dialogState{kNone};
  std::atomic<bool> dialogAnswer{false};

  // Bells asked for by the model thread; the window thread rings them.
  std::atomic<uint32_t> bells{0};

  // The model thread sleeps here while it waits; the window thread wakes it when it has
  // delivered something (keys, a stop, an answer, an acknowledged mode change), so that
  // a waiting program neither spins nor lags behind the keyboard.
  void Wake() {
    {
      std::lock_guard<std::mutex> lock(wakeMutex_);
      ++wakes_;
    }
    wake_.notify_one();
  }
  // Returns once woken since `seen` (updated), or after `timeout` at the latest.
  void Sleep(uint64_t& seen, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(wakeMutex_);
    wake_.wait_for(lock, timeout, [&] { return wakes_ != seen; });
    seen = wakes_;
  }

 private:
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  uint64_t wakes_ = 0;  // guarded by wakeMutex_
};

}  // namespace con
