#pragma once

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A drives folder of its own (LUMISTREL_DRIVES), which does not exist until a test makes it.
class DrivesTest : public testing::Test {
protected:
    // The host path of a place below the drives folder, such as "c:/Orvik".
    std::string OnDrives(const std::string& below) const { return below.empty() ? drives : drives + "/" + below; }
    void MakeFolder(const std::string& below) const { std::filesystem::create_directories(OnDrives(below)); }

    TempDir dir;
    const std::string drives = std::filesystem::canonical(dir.Path()).string() + "/drives";
    ScopedEnv variable{"LUMISTREL_DRIVES", drives};
};

// The process's current folder for the scope's lifetime.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

// A path of this machine as drive Z: shows it.
inline std::string OnDriveZ(const std::string& hostPath)
{
    std::string path = "Z:" + hostPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}
