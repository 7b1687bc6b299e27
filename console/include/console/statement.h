// Statement boundaries. A program marks the end of each statement with END_STATEMENT:
// an error raised in the statement opens its dialog there, and a stop request or the
// Pause key is honoured there.
#pragma once

namespace con {

void EndStatement(int line);

}  // namespace con

// Ends a program statement; the line identifies it in the error dialog.
#define END_STATEMENT() ::con::EndStatement(__LINE__)
