#pragma once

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

// The whole content of a file, and a file written with exactly the given bytes.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The paths of the files below a folder, relative to it and sorted; folders are not listed.
std::vector<std::string> FilesBelow(const std::string& folder);
// The same with the folders; nothing when the folder does not exist.
std::vector<std::string> EntriesBelow(const std::string& folder);
