/*
 * Runs the model in the window backend, whose result becomes the process exit code.
 */
#include "divev.h"
#include "console/window.h"

int main() { return con::RunInWindow(&divev::MainRoutine, divev::kParameterList); }
