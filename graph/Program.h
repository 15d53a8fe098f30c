#pragma once

#include <string>
#include <vector>

// The program's entry: creates the five windows, runs the message loop until the main
// window closes, and destroys them. Arguments are the command line without the program.
int ProgramMain(const std::vector<std::string>& arguments);

// The steps of the entry on their own, for tests.
void CreateWindows(const std::vector<std::string>& arguments);
void DestroyWindows();
