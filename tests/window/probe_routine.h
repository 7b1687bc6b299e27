// A small program on the console for the window tests: it waits in the text mode before
// it sets a title, waits for any key, counts until q is typed (a loop that Pause can
// suspend) and ends with the critical error box.
#pragma once

namespace window_testing {

void ProbeMain();

}  // namespace window_testing
