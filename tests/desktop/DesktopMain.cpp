#include "XSession.h"

#include "platform/NumberText.h"
#include "platform/Printer.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("QStandardPaths:"))
        return;
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

// The tests of what only a real X display shows: frames, a window manager, the running loop.
// With --bare the display has no window manager. Listing the tests (--gtest_list_tests, which
// the build does to find them) runs none, and starts neither a display nor the application.
int main(int argc, char** argv)
{
    bool bare = false;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bare") == 0)
            bare = true;
        if (std::strncmp(argv[i], "--gtest_list_tests", std::strlen("--gtest_list_tests")) == 0)
            listing = true;
    }
    if (listing) {
        testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    std::unique_ptr<XSession> session;
    try {
        session = std::make_unique<XSession>(!bare);
    } catch (const std::exception& error) {
        fprintf(stderr, "no X session: %s\n", error.what());
        return 1;
    }
    SetSession(session.get());
    qInstallMessageHandler(FilterMessages);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication application(argc, argv);
        QApplication::setStyle("Fusion");
        testing::InitGoogleTest(&argc, argv);
        SetDecimalSeparator('.');
        UseQtPrinter();
        result = RUN_ALL_TESTS();
    }
    SetSession(nullptr);
    return result;
}
