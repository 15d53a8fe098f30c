/*
 * Makes a uniquely named folder for the lifetime of one object and lists what lies below a folder
 * as sorted relative paths. Both listings take the error of a missing folder into a code, so it
 * gives an empty list.
 */
#include "TempDir.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumistrel-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (!entry->is_directory())
            files.push_back(std::filesystem::relative(entry->path(), folder).string());
    }
    // Directory iteration has no set order; sorting makes the lists comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> EntriesBelow(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}
