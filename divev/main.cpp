/*
 * Runs the model routine through the console window, whose result becomes the exit status.
 */
#include "divev.h"
#include "window.h"

int main() { return con::RunInWindow(&divev::MainRoutine, divev::kParameterList); }
