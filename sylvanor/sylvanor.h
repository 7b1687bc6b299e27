// sylvanor: the year-by-year forecast of C-14 in the pools of a deciduous forest.
#pragma once

namespace sylvanor {

// The main routine, started by the console runtime on the model thread. Never returns.
void RunForestModel();
// The embedded parameter list: 35 numbers.
extern const char kParameterList[];

}  // namespace sylvanor
