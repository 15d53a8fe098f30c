#pragma once

#include "ComTypes.h"

// A new shell-link object as the interface asked for (IShellLinkA or IPersistFile), holding
// one reference; E_NOINTERFACE and nullptr for any other interface.
HRESULT CreateShellLinkInstance(REFIID riid, void** ppv);
