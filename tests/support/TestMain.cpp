#include "platform/NumberText.h"
#include "platform/Printer.h"

#include <QApplication>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// The offscreen platform warns about window features it lacks; the rest gets through.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("This plugin does not support"))
        return;
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(FilterMessages);
    // Fonts, images, printers and windows need the application object; tests run offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    SetDecimalSeparator('.');
    UseQtPrinter();
    return RUN_ALL_TESTS();
}
