/*
 * Runs ProbeMain in a window and returns RunInWindow's result as exit code.
 */
#include "probe_routine.h"
#include "window.h"

int main() { return con::RunInWindow(&window_testing::ProbeMain, ""); }
