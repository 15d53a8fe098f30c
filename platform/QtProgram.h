#pragma once

#include <functional>

// A program's start-up on Qt: sets up the process, makes the application object with the
// Fusion style and installs the Qt dialog service, then runs Program and returns its result.
int RunQtProgram(int& argc, char** argv, const std::function<int()>& program);
