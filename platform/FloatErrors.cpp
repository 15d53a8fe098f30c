/*
 * Turns the sticky floating-point status flags into exceptions.
 */
#include "FloatErrors.h"

#include "Exceptions.h"

#include <cfenv>

void ClearFloatErrors()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void RaiseFloatErrors()
{
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0)
        return;
    // Cleared before the throw, or the next check would report the same error again.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide();
    throw EOverflow();
}
