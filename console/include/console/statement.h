// Statement boundaries. A program marks the end of each statement with END_STATEMENT;
// the runtime's check there costs one relaxed load unless something is pending (an
// error raised in the statement, a stop request, the Pause key).
#pragma once

#include <atomic>
#include <cstdint>

namespace con {

extern std::atomic<uint32_t> g_pending;
void HandlePending(int line);

inline void EndStatement(int line) {
  if (__builtin_expect(g_pending.load(std::memory_order_relaxed) != 0, 0)) HandlePending(line);
}

}  // namespace con

// Ends a program statement; the line identifies it in the error dialog.
#define END_STATEMENT() ::con::EndStatement(__LINE__)
