// Program statements. A statement ends where the full expression that holds its console
// calls ends: every console operation takes an EndOfStatement as its last, defaulted
// argument, and that temporary lives until then. There, a runtime error raised by the
// statement opens its dialog; until then the statement's remaining console operations do
// nothing. A statement that makes several console calls in a row runs them inside
// con::Statement. Stop requests and the Pause key are honoured at every console operation
// and wherever a model loop calls HonourStopAndPause.
#pragma once

#include <utility>

namespace con {

namespace detail {
// The first runtime error of the statement now running, 0 when none (model thread only).
extern int statementError;
// The con::Statement bodies now running (model thread only): while one runs, the end of
// each of its calls is not the end of the statement.
extern int openStatements;
// The error dialog of the statement on `line`, unless it is part of a longer one.
void EndFailedStatement(int line);
}  // namespace detail

class EndOfStatement {
 public:
  // `line` identifies the statement in the error dialog: the line of the call.
  EndOfStatement(int line = __builtin_LINE()) : line_(line) {}
  // Opens the error dialog of a statement that raised one; No (or a stop meanwhile)
  // ends the program from here. Does nothing while the program is already ending.
  ~EndOfStatement() noexcept(false) {
    if (detail::statementError != 0) detail::EndFailedStatement(line_);
  }
  EndOfStatement(const EndOfStatement&) = delete;
  EndOfStatement& operator=(const EndOfStatement&) = delete;

 private:
  int line_;
};

// Runs `body`, a statement of several console calls, as one statement: an error in one of
// them cancels the rest, and its dialog opens once the body has run.
template <class Body>
void Statement(Body&& body, const EndOfStatement& = {}) {
  ++detail::openStatements;
  std::forward<Body>(body)();
  --detail::openStatements;
}

// A stop request ends the program here, and the Pause key waits here for the next key. For
// model loops that make no console call in a pass.
void HonourStopAndPause();

}  // namespace con
