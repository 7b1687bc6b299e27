/*
 * Makes the probe routine a program with a real window.
 */
#include "probe_routine.h"
#include "console/window.h"

int main() { return con::RunInWindow(&window_testing::ProbeMain, ""); }
