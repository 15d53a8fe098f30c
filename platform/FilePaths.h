#pragma once

#include <string>

// The full path of a file name given against the current folder. A path that names its
// drive or root already ("/home/...", "C:\...", "\\server\...") is returned as it stands.
std::string ExpandFileName(const std::string& path);

