// The one control channel between the model thread and the window thread: the title,
// bells, a screen-mode change and its acknowledgement, a dialog and its answer, and the
// end of the program, behind one mutex. The window thread empties it at every pass; the
// model thread sleeps on its condition variable while it waits for something. The hot
// paths stay outside: the keyboard ring and the screen pages carry their own atomics.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "dialog_request.h"

namespace con {

class WindowMailbox {
 public:
  // What the window thread takes out at one pass.
  struct Post {
    std::optional<std::string> title;      // the latest title, when it changed
    uint32_t bells = 0;                    // bells asked for since the last pass
    bool modeChanging = false;             // a screen-mode change is under way: draw nothing
    std::optional<DialogRequest> dialog;   // a dialog to open now
    uint64_t dialogId = 0;                 // to answer it with
    bool finished = false;                 // the model thread has ended
  };

  // --- model thread
  void PostTitle(const std::string& title);
  void PostBell();
  // Returns once the window thread has stopped drawing the pages (at its next pass), or
  // at once when the window is gone.
  void BeginModeChange();
  void EndModeChange();
  // Asks for the dialog and waits until it is answered (true: Yes); false, unanswered,
  // as soon as `stopped` returns true (it is looked at whenever the window thread
  // delivers something) or the window is gone.
  template <class Stopped>
  bool Ask(const DialogRequest& request, Stopped stopped);
  // Sleeps until the window thread delivers something (keys, a stop, the end of a pause)
  // or the window is gone; with a timeout, for that long at most.
  void WaitForDelivery();
  void WaitForDelivery(std::chrono::milliseconds timeout);
  void PostFinished();

  // --- window thread
  Post Collect();
  void Answer(uint64_t dialogId, bool yes);
  void Deliver();  // something for a waiting model thread arrived
  // The window can no longer be shown: every wait of the model thread returns now and
  // from now on.
  void Abandon();
  // True once the model thread has ended, false when `timeout` passes first.
  bool WaitFinished(std::chrono::milliseconds timeout);

 private:
  bool AskFor(const DialogRequest& request);  // posts; false when the window is gone
  bool Answered(bool* yes) const;             // under the lock

  std::mutex mutex_;
  std::condition_variable changed_;
  // All of the following guarded by mutex_.
  std::string title_;
  bool titlePending_ = false;
  uint32_t bells_ = 0;
  bool modeChanging_ = false;
  bool modeAcknowledged_ = false;
  std::optional<DialogRequest> dialog_;  // asked, not yet taken by the window thread
  uint64_t dialogId_ = 0;                // the latest dialog asked for
  uint64_t answeredId_ = 0;              // the latest dialog answered
  bool answer_ = false;
  uint64_t deliveries_ = 0;
  uint64_t deliveriesSeen_ = 0;  // by the model thread
  bool abandoned_ = false;
  bool finished_ = false;
};

template <class Stopped>
bool WindowMailbox::Ask(const DialogRequest& request, Stopped stopped) {
  if (stopped() || !AskFor(request)) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  bool yes = false;
  changed_.wait(lock, [&] { return Answered(&yes) || abandoned_ || stopped(); });
  dialog_.reset();  // withdrawn, if the window thread had not taken it yet
  return yes;
}

}  // namespace con
