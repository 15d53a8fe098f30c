/*
 * Shows an OK box through the dialog service and turns an Exception from it into a zero result
 * with the last error set.
 */
#include "WinUser.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "WinErrors.h"

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    if (type != MB_OK) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    try {
        Dialogs().SystemMessageBox(caption ? caption : "Error", text ? text : "");
    } catch (const Exception&) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    return IDOK;
}
