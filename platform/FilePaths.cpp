/*
 * Makes a relative file name full by joining it to the current folder and resolving its dots as
 * text.
 */
#include "FilePaths.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

bool IsFullPath(const std::string& path)
{
    // An empty path counts as full, so it comes back empty.
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':'
           && (path[2] == '\\' || path[2] == '/');
}

} // namespace

std::string ExpandFileName(const std::string& path)
{
    if (IsFullPath(path))
        return path;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return path;
    return (folder / path).lexically_normal().string();
}
