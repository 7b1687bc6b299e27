/*
 * Passes state between two threads under one mutex: the model thread posts and sleeps on changed_,
 * while the window thread polls with Collect and wakes it. Titles overwrite each other, bells add
 * up, and a dialog is matched to its answer by id. Once Abandon has set its flag, the model
 * thread's waits no longer block.
 */
#include "window_mailbox.h"

namespace con {

using Lock = std::unique_lock<std::mutex>;

void WindowMailbox::PostTitle(const std::string& title) {
  Lock lock(mutex_);
  title_ = title;
  titlePending_ = true;
}

void WindowMailbox::PostBell() {
  Lock lock(mutex_);
  ++bells_;
}

void WindowMailbox::BeginModeChange() {
  Lock lock(mutex_);
  modeChanging_ = true;
  modeAcknowledged_ = false;
  changed_.wait(lock, [&] { return modeAcknowledged_ || abandoned_; });
}

void WindowMailbox::EndModeChange() {
  Lock lock(mutex_);
  // Needs no notify: the window thread does not sleep on changed_ for this but reads the flag at
  // its next Collect.
  modeChanging_ = false;
}

bool WindowMailbox::AskFor(const DialogRequest& request) {
  Lock lock(mutex_);
  if (abandoned_) return false;
  dialog_ = request;
  ++dialogId_;
  return true;
}

bool WindowMailbox::Answered(bool* yes) const {
  // AskFor raises dialogId_ first, so an old answer cannot match: with dialog 1 answered, asking
  // again compares 1 with 2.
  if (answeredId_ != dialogId_) return false;
  *yes = answer_;
  return true;
}

void WindowMailbox::WaitForDelivery() {
  Lock lock(mutex_);
  // Comparing counters keeps a delivery made before the wait: 5 against 4 seen returns at once.
  changed_.wait(lock, [&] { return deliveries_ != deliveriesSeen_ || abandoned_; });
  deliveriesSeen_ = deliveries_;
}

void WindowMailbox::WaitForDelivery(std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return deliveries_ != deliveriesSeen_ || abandoned_; });
  deliveriesSeen_ = deliveries_;
}

void WindowMailbox::PostFinished() {
  {
    Lock lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
}

WindowMailbox::Post WindowMailbox::Collect() {
  Post post;
  bool acknowledged = false;
  {
    Lock lock(mutex_);
    if (titlePending_) {
      post.title = title_;
      titlePending_ = false;
    }
    post.bells = bells_;
    bells_ = 0;
    post.modeChanging = modeChanging_;
    if (modeChanging_ && !modeAcknowledged_) {
      // The caller draws nothing from here until the change has ended.
      modeAcknowledged_ = acknowledged = true;
    }
    if (dialog_) {
      post.dialog = std::move(dialog_);
      // A moved-from optional still holds a value; without the reset the next pass would take the
      // dialog again.
      dialog_.reset();
      post.dialogId = dialogId_;
    }
    post.finished = finished_;
  }
  if (acknowledged) changed_.notify_all();
  return post;
}

void WindowMailbox::Answer(uint64_t dialogId, bool yes) {
  {
    Lock lock(mutex_);
    if (dialogId != dialogId_) return;  // a dialog that was withdrawn meanwhile
    answeredId_ = dialogId;
    answer_ = yes;
  }
  changed_.notify_all();
}

void WindowMailbox::Deliver() {
  {
    Lock lock(mutex_);
    ++deliveries_;
  }
  changed_.notify_all();
}

void WindowMailbox::Abandon() {
  {
    Lock lock(mutex_);
    abandoned_ = true;
  }
  changed_.notify_all();
}

bool WindowMailbox::WaitFinished(std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return finished_; });
}

}  // namespace con
