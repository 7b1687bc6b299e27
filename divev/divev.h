// divev: the day-by-day forecast of Chernobyl Cs-137 in a forest soil.
#pragma once

namespace divev {

// The main routine, started by the console runtime on the model thread. Never returns.
void MainRoutine();
// The embedded parameter list: 15 layer shares and 17 chart labels.
extern const char kParameterList[];

}  // namespace divev
