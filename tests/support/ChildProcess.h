#pragma once
// Work done in a child process that ends the way a killed program does: at once, without running
// destructors or exit handlers, leaving behind what it made as it was.
#include <functional>

// Runs `body` in a forked child that then ends with the body's result as its exit code (the body
// may also end it earlier with _exit). The child's exit code; -1 when it did not exit normally.
int ExitCodeOfChild(const std::function<int()>& body);
