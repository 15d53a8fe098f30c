// On Windows a Windows path is the system's own path.
#include "platform/WindowsPaths.h"

std::string HostPath(const std::string& path)
{
    return path;
}

std::string WindowsPath(const std::string& hostPath)
{
    return hostPath;
}
