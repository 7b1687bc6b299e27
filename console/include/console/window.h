// The SDL 1.2 window backend: runs a program's main routine on a model thread of its own
// while the calling thread becomes the window thread. Returns the exit code (100 when
// SDL cannot start).
#pragma once

#include <functional>

namespace con {

int RunInWindow(const std::function<void()>& mainRoutine, const char* dataList);

}  // namespace con
