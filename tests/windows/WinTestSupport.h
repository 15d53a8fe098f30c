#pragma once

#include "tests/support/WholeFile.h"

#include <optional>
#include <string>

// What the Windows tests share: folders of their own, whole files and started programs.

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The Windows path, without a backslash at its end.
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// The file once it exists, waiting a few seconds at most.
std::optional<std::string> AwaitWholeFile(const std::string& path);

// Runs the command line in the folder and waits for it, a minute at most: its exit code, or
// nothing when it could not be started or did not end.
std::optional<unsigned long> RunProgram(const std::string& commandLine, const std::string& folder);

// The Windows path of a file of the build, on drive Z: as Wine shows this machine's files.
std::string BuiltProgram(const std::string& name);
