#pragma once

#include "WinTypes.h"

// The entry of a program without a console, which the program defines: its instance, the
// previous instance (always null), the command line after the program's name and the show
// command. Its result is the process's exit code.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

using WinMainEntry = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// The program's start-up: runs Entry with the program's instance, the arguments after the
// program's name joined by blanks (each with a blank or tab, or empty, in double quotes) and
// SW_SHOWDEFAULT, and returns its result.
int RunWinMain(WinMainEntry entry, int argc, char** argv);
