#pragma once

#include "Extended.h"

// The arithmetic raises no traps; instead a computation is bracketed by these two calls
// and an invalid operation, a division by zero or an overflow that happened inside it
// becomes EInvalidOp, EZeroDivide or EOverflow. Underflow and inexact results stay quiet.
void ClearFloatErrors();
void RaiseFloatErrors();

// Raises the pending error, if any, once Value has been computed. Returns Value.
inline Extended Checked(Extended value)
{
    // Keeps the compiler from testing the flags before the value exists.
    asm volatile("" : : "m"(value));
    RaiseFloatErrors();
    return value;
}

// Runs f() between ClearFloatErrors and RaiseFloatErrors and returns its result.
template <class F>
auto FloatChecked(F&& f)
{
    ClearFloatErrors();
    auto result = f();
    asm volatile("" : : "m"(result));
    RaiseFloatErrors();
    return result;
}
