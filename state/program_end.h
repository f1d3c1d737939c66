// The end of the program: the finaliser that releases the global state runs exactly once,
// however the program ends (the message loop ends, or a handler ends the program at once,
// even before the loop has started).
#pragma once

#include <functional>

namespace lanvorn {

// Releases every text and array of the global state.
void freeGlobals();

// Registers the finaliser; it runs once at the latest when the process ends normally.
void registerFinaliser(void (*finaliser)());
// Runs the registered finaliser unless it has run already.
void runFinaliser();

// Ends the program with an exit code: the finaliser runs (once), then the process ends without
// returning. A test may install its own handler, which is called instead and may return; the
// caller must then stop what it was doing.
void endProgram(int exitCode);

using EndHandler = std::function<void(int exitCode)>;
// Installs a handler in place of the real end; an empty one restores it. Returns the previous one.
EndHandler setEndHandler(EndHandler handler);

}  // namespace lanvorn
