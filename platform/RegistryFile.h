#pragma once

#include "Registry.h"

#include <functional>
#include <memory>
#include <string>

// Tells the user something the store did on its own: where it moved a damaged file.
using RegistryNotice = std::function<void(const std::string& text)>;

// The registry store of a machine without a system registry: a folder of REGEDIT4 files, one
// per root. A damaged file is moved aside whole the first time it is read, the notice says
// where, and the root starts empty.
std::unique_ptr<RegistryBackend> MakeFileRegistryBackend(std::string folder, RegistryNotice notice);

// $LUMISTREL_REGISTRY, or ${XDG_CONFIG_HOME:-$HOME/.config}/Orvik/registry.
std::string SystemRegistryFolder();
