/*
 * Runs the forest model in a window and returns the runtime's exit code.
 */
#include "sylvanor.h"
#include "window.h"

int main() { return con::RunInWindow(&sylvanor::RunForestModel, sylvanor::kParameterList); }
