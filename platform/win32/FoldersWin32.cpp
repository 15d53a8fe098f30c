// The folder routines on the system's own calls; their result codes are the system's errors.
#include "platform/Folders.h"

#include "platform/WinApi.h"

#include <filesystem>
#include <system_error>

int CreateFolder(const std::string& path)
{
    return CreateDirectoryA(path.c_str(), nullptr) ? 0 : static_cast<int>(GetLastError());
}

int RemoveFolder(const std::string& path)
{
    return RemoveDirectoryA(path.c_str()) ? 0 : static_cast<int>(GetLastError());
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}
