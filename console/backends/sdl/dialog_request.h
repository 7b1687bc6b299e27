// A message box that the model thread asks the window thread to show.
#pragma once

#include <string>

namespace con {

struct DialogRequest {
  enum class Kind { YesNo, Ok };
  Kind kind = Kind::YesNo;
  std::string caption;
  std::string text;  // lines split at '\n'
};

}  // namespace con
