#pragma once

#include "ComInterfaces.h"

// The system's component object model as the shell links use it: the thread's initialisation
// and the creation of the shell-link object.

// Counted per thread: S_OK for the first call, S_FALSE for every further one; E_INVALIDARG
// unless pvReserved is nullptr. Each call is balanced by an OleUninitialize.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();

// A new object of the class as the interface asked for, holding one reference. Fails with
// CO_E_NOTINITIALIZED on a thread that has not initialised COM; *ppv is then nullptr.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
