// The mailbox between the model thread and the window thread, with a real second thread
// in place of the window thread (run under ThreadSanitizer too). Every wait has a deadline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "window_mailbox.h"

namespace con {
namespace {

using namespace std::chrono_literals;
constexpr auto kDeadline = 20s;

// Runs `f` on a thread of its own, as the model thread would.
template <class F>
auto OnModelThread(F f) {
  return std::async(std::launch::async, f);
}

// The window thread's passes, until `done` holds or the deadline passes.
template <class Pass, class Done>
bool Passes(Pass pass, Done done) {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    pass();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(WindowMailbox, AModeChangeWaitsForAPassAndKeepsTheWindowOffThePagesUntilItEnds) {
  WindowMailbox mailbox;
  std::atomic<int> phase{0};
  auto model = OnModelThread([&] {
    mailbox.BeginModeChange();
    phase = 1;  // the window thread has acknowledged: the pages are the model's
    mailbox.EndModeChange();
  });
  // Until a pass has collected the change, the model thread waits.
  ASSERT_EQ(model.wait_for(50ms), std::future_status::timeout);
  EXPECT_EQ(phase.load(), 0);
  WindowMailbox::Post post = mailbox.Collect();
  EXPECT_TRUE(post.modeChanging);
  ASSERT_EQ(model.wait_for(kDeadline), std::future_status::ready);
  EXPECT_EQ(phase.load(), 1);
  EXPECT_FALSE(mailbox.Collect().modeChanging);
}

TEST(WindowMailbox, TitleBellsAndTheEndArriveAtTheNextPass) {
  WindowMailbox mailbox;
  mailbox.PostTitle("first");
  mailbox.PostTitle("second");
  mailbox.PostBell();
  mailbox.PostBell();
  WindowMailbox::Post post = mailbox.Collect();
  EXPECT_EQ(post.title.value_or(""), "second");
  EXPECT_EQ(post.bells, 2u);
  EXPECT_FALSE(post.finished);
  post = mailbox.Collect();
  EXPECT_FALSE(post.title.has_value());
  EXPECT_EQ(post.bells, 0u);
  mailbox.PostFinished();
  EXPECT_TRUE(mailbox.Collect().finished);
  EXPECT_TRUE(mailbox.WaitFinished(0ms));
}

TEST(WindowMailbox, ADialogIsAnsweredOnceWithItsOwnAnswer) {
  WindowMailbox mailbox;
  for (bool answer : {true, false}) {
    auto model = OnModelThread([&] { return mailbox.Ask({DialogRequest::Kind::YesNo, "c", "t"}, [] { return false; }); });
    WindowMailbox::Post post;
    ASSERT_TRUE(Passes([&] { post = mailbox.Collect(); }, [&] { return post.dialog.has_value(); }));
    EXPECT_EQ(post.dialog->caption, "c");
    EXPECT_FALSE(mailbox.Collect().dialog.has_value()) << "a dialog is handed over once";
    mailbox.Answer(post.dialogId - 1, !answer);  // an answer to an earlier dialog counts for nothing
    ASSERT_EQ(model.wait_for(50ms), std::future_status::timeout);
    mailbox.Answer(post.dialogId, answer);
    ASSERT_EQ(model.wait_for(kDeadline), std::future_status::ready);
    EXPECT_EQ(model.get(), answer);
  }
}

TEST(WindowMailbox, AStopEndsTheWaitForAnAnswerAndWithdrawsTheDialog) {
  WindowMailbox mailbox;
  std::atomic<bool> stop{false};
  auto model = OnModelThread([&] { return mailbox.Ask({DialogRequest::Kind::YesNo, "c", "t"}, [&] { return stop.load(); }); });
  ASSERT_EQ(model.wait_for(50ms), std::future_status::timeout);
  stop = true;
  mailbox.Deliver();  // the window thread delivers after every stop
  ASSERT_EQ(model.wait_for(kDeadline), std::future_status::ready);
  EXPECT_FALSE(model.get());
  EXPECT_FALSE(mailbox.Collect().dialog.has_value()) << "a withdrawn dialog is still handed over";
  // Asked with a stop already requested: no dialog at all.
  EXPECT_FALSE(mailbox.Ask({DialogRequest::Kind::Ok, "c", "t"}, [] { return true; }));
  EXPECT_FALSE(mailbox.Collect().dialog.has_value());
}

TEST(WindowMailbox, AWaitForADeliveryEndsWithTheNextDeliveryAndNoLaterOneIsLost) {
  WindowMailbox mailbox;
  mailbox.Deliver();  // before the wait: the wait returns at once
  auto first = OnModelThread([&] { mailbox.WaitForDelivery(); });
  ASSERT_EQ(first.wait_for(kDeadline), std::future_status::ready);
  auto second = OnModelThread([&] { mailbox.WaitForDelivery(); });
  ASSERT_EQ(second.wait_for(50ms), std::future_status::timeout);
  mailbox.Deliver();
  ASSERT_EQ(second.wait_for(kDeadline), std::future_status::ready);
  // With a timeout and nothing delivered, the wait ends by itself.
  auto timed = OnModelThread([&] { mailbox.WaitForDelivery(10ms); });
  EXPECT_EQ(timed.wait_for(kDeadline), std::future_status::ready);
}

TEST(WindowMailbox, OnceAbandonedNoWaitOfTheModelThreadBlocks) {
  WindowMailbox mailbox;
  auto waiting = OnModelThread([&] { mailbox.WaitForDelivery(); });
  auto asking = OnModelThread([&] { return mailbox.Ask({DialogRequest::Kind::YesNo, "c", "t"}, [] { return false; }); });
  ASSERT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
  mailbox.Abandon();
  ASSERT_EQ(waiting.wait_for(kDeadline), std::future_status::ready);
  ASSERT_EQ(asking.wait_for(kDeadline), std::future_status::ready);
  EXPECT_FALSE(asking.get());
  auto later = OnModelThread([&] {
    mailbox.BeginModeChange();
    mailbox.EndModeChange();
    mailbox.WaitForDelivery();
    return mailbox.Ask({DialogRequest::Kind::Ok, "c", "t"}, [] { return false; });
  });
  ASSERT_EQ(later.wait_for(kDeadline), std::future_status::ready);
  EXPECT_FALSE(later.get());
}

}  // namespace
}  // namespace con
