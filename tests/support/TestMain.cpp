#include "platform/NumberText.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Fonts, images, printers and windows need the application object; tests run offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    SetDecimalSeparator('.');
    return RUN_ALL_TESTS();
}
