// The keyboard ring: 16 two-byte slots (character, scan code), 15 of them usable. One
// thread pushes (the window thread, or the script player), one thread pops (the model
// thread). A key that arrives while the ring is full is dropped.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace con {

struct Key {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scanCode = 0;
};

class KeyRing {
 public:
  static constexpr unsigned kSlots = 16;

  // Producer side. Returns false (and drops the key) when the ring is full.
  bool Push(Key key) {
    unsigned head = head_.load(std::memory_order_relaxed);
    unsigned next = (head + 1) % kSlots;
    if (next == tail_.load(std::memory_order_acquire)) return false;
    slots_[head].store(static_cast<uint16_t>(key.character | (key.scanCode << 8)),
                       std::memory_order_relaxed);
    head_.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side. Returns false when the ring is empty.
  bool Pop(Key& key) {
    unsigned tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    uint16_t v = slots_[tail].load(std::memory_order_relaxed);
    tail_.store((tail + 1) % kSlots, std::memory_order_release);
    key.character = static_cast<uint8_t>(v & 0xFF);
    key.scanCode = static_cast<uint8_t>(v >> 8);
    return true;
  }

  bool Empty() const {
    return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
  }

  // Consumer side: drops every waiting key.
  void Discard() {
    Key k;
    while (Pop(k)) {
    }
  }

 private:
  std::array<std::atomic<uint16_t>, kSlots> slots_{};
  std::atomic<unsigned> head_{0};  // next slot to write
  std::atomic<unsigned> tail_{0};  // next slot to read
};

}  // namespace con
