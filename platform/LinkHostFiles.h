#pragma once

#include "ShellLinkFile.h"

#include <string>

// Where the shell link finds the files that its Windows paths name on this machine. The drive
// rule here is the link's own until the one shared mapping of Windows paths replaces it:
// "X:\rest" is $LUMISTREL_DRIVES/x:/rest with "/" for "\"; any other path stays as it is.
// Without LUMISTREL_DRIVES the drives lie in ${XDG_DATA_HOME:-$HOME/.local/share}/Orvik/drives.
std::string LinkHostPath(const std::string& windowsPath);

// The attributes, times and size of the file a Windows path names; all 0 when it cannot be
// found.
LinkTargetData ReadLinkTargetData(const std::string& windowsPath);
