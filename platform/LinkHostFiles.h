#pragma once

#include "ShellLinkFile.h"

#include <string>

// The attributes, times and size of the file a Windows path names; all 0 when it cannot be
// found.
LinkTargetData ReadLinkTargetData(const std::string& windowsPath);
