/*
 * Sends debug text to standard error; a null text writes nothing.
 */
#include "WinDebug.h"

#include "PosixFile.h"

#include <unistd.h>

void OutputDebugStringA(LPCSTR text)
{
    if (text)
        WriteAll(STDERR_FILENO, text);
}
