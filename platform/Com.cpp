/*
 * Keeps a count of initialisations per thread and lets CoCreateInstance make an object only while
 * that count is above 0; the class and aggregation checks follow, and the shell-link factory does
 * the rest.
 */
#include "Com.h"

#include "ShellLinkObject.h"

namespace {

thread_local int OleInitializations = 0;

} // namespace

HRESULT OleInitialize(LPVOID pvReserved)
{
    if (pvReserved)
        return E_INVALIDARG;
    return OleInitializations++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    // A surplus call is ignored, so the count stays at 0 or above.
    if (OleInitializations > 0)
        --OleInitializations;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (OleInitializations == 0)
        return CO_E_NOTINITIALIZED;
    if (rclsid != CLSID_ShellLink || (dwClsContext & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    return CreateShellLinkInstance(riid, ppv);
}
