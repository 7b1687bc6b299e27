/*
 * Hands the model routine and its number list to RunInWindow, whose result becomes the exit code.
 */
#include "sylvanor.h"
#include "console/window.h"

int main() { return con::RunInWindow(&sylvanor::RunForestModel, sylvanor::kParameterList); }
