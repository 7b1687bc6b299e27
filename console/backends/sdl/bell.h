// The bell (Ctrl+G in a number input field): a short beep through SDL's audio. The audio
// subsystem starts at the first bell, so that a machine without a sound device starts
// the program all the same; where no device opens, the bell is silent.
#pragma once

namespace con {

class Bell {
 public:
  ~Bell();
  void Ring();  // window thread

 private:
  enum class State { Untried, Ready, Silent };
  State state_ = State::Untried;
};

}  // namespace con
