#include "platform/NumberText.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetDecimalSeparator('.');
    return RUN_ALL_TESTS();
}
