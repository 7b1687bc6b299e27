// The keyboard ring under a real producer thread: keys come out in the order they went
// in, a key is dropped only when all 15 usable slots are taken, and no slot is lost
// however often the ring wraps.
#include "key_ring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace con {
namespace {

Key KeyOf(uint32_t n) { return Key{static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF)}; }
uint32_t NumberOf(Key k) { return static_cast<uint32_t>(k.character) | (static_cast<uint32_t>(k.scanCode) << 8); }

TEST(KeyRing, HoldsFifteenKeysAndDropsTheRest) {
  KeyRing ring;
  for (uint32_t i = 0; i < 15; ++i) EXPECT_TRUE(ring.Push(KeyOf(i))) << i;
  for (uint32_t i = 15; i < 20; ++i) EXPECT_FALSE(ring.Push(KeyOf(i))) << i;
  Key k;
  for (uint32_t i = 0; i < 15; ++i) {
    ASSERT_TRUE(ring.Pop(k));
    EXPECT_EQ(NumberOf(k), i);
  }
  EXPECT_FALSE(ring.Pop(k));
  EXPECT_TRUE(ring.Empty());
}

// Wrapping many times at every fill level: each freed slot can be used again, so the
// capacity stays 15 and the order holds.
TEST(KeyRing, KeepsItsSlotsAcrossWraps) {
  KeyRing ring;
  uint32_t in = 0, out = 0;
  Key k;
  for (int round = 0; round < 200; ++round) {
    const int fill = round % 16;  // 0..15 keys waiting
    while (in - out < static_cast<uint32_t>(fill)) ASSERT_TRUE(ring.Push(KeyOf(in++)));
    if (fill == 15) {
      EXPECT_FALSE(ring.Push(KeyOf(99999)));
    } else {
      EXPECT_TRUE(ring.Push(KeyOf(in++)));
    }
    while (ring.Pop(k)) ASSERT_EQ(NumberOf(k), out++ & 0xFFFF);
    ASSERT_EQ(in, out);
  }
}

TEST(KeyRing, DiscardEmptiesItAndTheSlotsComeBack) {
  KeyRing ring;
  for (uint32_t i = 0; i < 10; ++i) ring.Push(KeyOf(i));
  ring.Discard();
  EXPECT_TRUE(ring.Empty());
  for (uint32_t i = 0; i < 15; ++i) EXPECT_TRUE(ring.Push(KeyOf(100 + i)));
  EXPECT_FALSE(ring.Push(KeyOf(200)));
  Key k;
  ASSERT_TRUE(ring.Pop(k));
  EXPECT_EQ(NumberOf(k), 100u);
}

// The consumer pops only when the producer tells it how many, so the producer knows the
// exact fill at every push: a push must fail exactly when 15 keys are waiting. The
// handshake is on separate atomics; the ring itself is shared between two threads.
TEST(KeyRing, DropsExactlyWhenFullWithAConsumerThread) {
  KeyRing ring;
  std::atomic<int> grant{0};   // pops the consumer may still do
  std::atomic<bool> stop{false};
  std::vector<uint32_t> popped;
  std::thread consumer([&] {
    Key k;
    while (!stop.load(std::memory_order_acquire)) {
      if (grant.load(std::memory_order_acquire) > 0) {
        if (ring.Pop(k)) {
          popped.push_back(NumberOf(k));
          grant.fetch_sub(1, std::memory_order_acq_rel);
        }
      } else {
        std::this_thread::yield();
      }
    }
  });
  std::mt19937 rng(1234);
  std::vector<uint32_t> accepted;
  uint32_t next = 0;
  int waiting = 0, drops = 0;
  for (int step = 0; step < 20000; ++step) {
    if (rng() % 3 != 0) {
      const bool ok = ring.Push(KeyOf(next));
      ASSERT_EQ(ok, waiting < 15) << "step " << step << ", " << waiting << " waiting";
      if (ok) {
        accepted.push_back(next & 0xFFFF);
        ++waiting;
      } else {
        ++drops;
      }
      ++next;
    } else if (waiting > 0) {
      const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(waiting));
      grant.store(n, std::memory_order_release);
      while (grant.load(std::memory_order_acquire) != 0) std::this_thread::yield();
      waiting -= n;
    }
  }
  grant.store(waiting, std::memory_order_release);
  while (grant.load(std::memory_order_acquire) != 0) std::this_thread::yield();
  stop.store(true, std::memory_order_release);
  consumer.join();
  EXPECT_GT(drops, 0);  // the schedule does fill the ring
  EXPECT_EQ(popped, accepted);
}

// Free running, no other synchronisation than the ring: a fast producer against a
// consumer that pops in bursts. Every key that was accepted comes out once, in order; a
// producer that retries on a full ring loses nothing at all.
void FreeRun(bool retry, std::vector<uint32_t>& accepted, std::vector<uint32_t>& popped) {
  constexpr uint32_t kKeys = 100000;
  KeyRing ring;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (uint32_t i = 0; i < kKeys; ++i) {
      if (ring.Push(KeyOf(i))) {
        accepted.push_back(i & 0xFFFF);
      } else if (retry) {
        while (!ring.Push(KeyOf(i))) std::this_thread::yield();
        accepted.push_back(i & 0xFFFF);
      }
    }
    done.store(true, std::memory_order_release);
  });
  std::minstd_rand rng(77);
  Key k;
  for (;;) {
    const bool finished = done.load(std::memory_order_acquire);
    int burst = static_cast<int>(rng() % 20);
    while (burst-- > 0 && ring.Pop(k)) popped.push_back(NumberOf(k));
    if (rng() % 4 == 0) std::this_thread::yield();
    if (finished && ring.Empty()) break;
  }
  producer.join();
}

TEST(KeyRing, FreeRunningKeepsOrderAndLosesNoAcceptedKey) {
  std::vector<uint32_t> accepted, popped;
  FreeRun(false, accepted, popped);
  EXPECT_EQ(popped, accepted);
  EXPECT_FALSE(accepted.empty());
}

TEST(KeyRing, FreeRunningWithRetryDeliversEveryKey) {
  std::vector<uint32_t> accepted, popped;
  FreeRun(true, accepted, popped);
  ASSERT_EQ(popped.size(), 100000u);
  for (uint32_t i = 0; i < popped.size(); ++i) ASSERT_EQ(popped[i], i & 0xFFFF) << i;
}

}  // namespace
}  // namespace con
