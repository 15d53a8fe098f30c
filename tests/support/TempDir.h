#pragma once

#include "WholeFile.h"

#include <string>
#include <vector>

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};


// The paths of the files below a folder, relative to it and sorted; folders are not listed.
std::vector<std::string> FilesBelow(const std::string& folder);
// The same with the folders; nothing when the folder does not exist.
std::vector<std::string> EntriesBelow(const std::string& folder);
