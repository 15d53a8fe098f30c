#pragma once

#include <optional>
#include <string>
#include <vector>

// What the argument reporter (tests/support/reporter/) saw when it was started.
struct ArgumentReport {
    std::string Folder;
    // After the program's name.
    std::vector<std::string> Arguments;
};

// A copy of the reporter at the host path Program, with the folders above it; runnable unless
// told otherwise.
void PlaceReporter(const std::string& program, bool runnable = true);

// The report of the reporter at Program, waited for a few seconds; nothing when none came.
std::optional<ArgumentReport> AwaitReport(const std::string& program);

// Waits a few seconds for the file to exist.
bool AwaitFile(const std::string& path);
