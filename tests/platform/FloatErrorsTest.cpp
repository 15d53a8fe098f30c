/*
 * Checks that floating-point faults turn into the program's exceptions, both for a computation run
 * inside FloatChecked and for a finished value handed to Checked. Underflow and inexact results
 * pass silently. The processor's fault flags stay set until cleared, so the tests also cover one
 * computation following another.
 */
#include "platform/Exceptions.h"
#include "platform/FloatErrors.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Values the compiler cannot fold, so the arithmetic happens at run time.
volatile Extended Zero = 0;
volatile Extended One = 1;
volatile Extended Largest = LDBL_MAX;
volatile Extended Smallest = LDBL_MIN;

TEST(FloatErrors, EachFaultBecomesItsException)
{
    EXPECT_THROW(FloatChecked([] { return Zero / Zero; }), EInvalidOp);
    EXPECT_THROW(FloatChecked([] { return One / Zero; }), EZeroDivide);
    EXPECT_THROW(FloatChecked([] { return Largest * 2; }), EOverflow);
}

TEST(FloatErrors, UnderflowAndInexactAreQuiet)
{
    EXPECT_NO_THROW(FloatChecked([] { return Smallest * Smallest; }));
    EXPECT_NO_THROW(FloatChecked([] { return One / 3; }));
}

TEST(FloatErrors, MessagesAndFlagsCleared)
{
    try {
        FloatChecked([] { return Largest * 2; });
        FAIL();
    } catch (const EOverflow& error) {
        EXPECT_EQ(error.Message(), "Floating point overflow");
    }
    // Follows an overflow that was just thrown: had its flag stayed set, this harmless sum would
    // throw too.
    EXPECT_NO_THROW(FloatChecked([] { return One + One; }));
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EDivByZero().Message(), "Division by zero");
}

TEST(FloatErrors, CheckedAfterAComputation)
{
    // Clears whatever earlier arithmetic raised, so Checked reports on the addition that follows
    // and nothing older.
    ClearFloatErrors();
    const Extended sum = Largest + Largest;
    EXPECT_THROW(Checked(sum), EOverflow);
}

} // namespace
