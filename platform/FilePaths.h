#pragma once

#include <string>

// The full path of a file name given against the current folder. A path that names its
// drive or root already ("/home/...", "C:\...", "\\server\...") is returned as it stands.
std::string ExpandFileName(const std::string& path);

// The user's folder of a kind, by the XDG rule: the folder named by the environment variable
// XdgVariable ("XDG_CONFIG_HOME", "XDG_DATA_HOME") when it is set and not empty, otherwise
// HomeRelative (".config", ".local/share") in the home folder, which is $HOME or, without it,
// the one the user database names.
std::string XdgUserFolder(const char* xdgVariable, const std::string& homeRelative);
