#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

QClipboard& SystemClipboard()
{
    return *QGuiApplication::clipboard();
}

struct RoundTripCase {
    const char* name;
    std::string text;
};

TEST(Clipboard, TextRoundTrips)
{
    const std::vector<RoundTripCase> cases = {
        {"plain", "1\t2\r\n3\t4\r\n"},
        {"Latin-1 characters", "\xC4\xE9\xFF\xA0\xB5 x"},
        {"empty", ""},
        {"long", std::string(200000, '7')},
    };
    for (const RoundTripCase& c : cases) {
        SetClipboardText(c.text);
        EXPECT_EQ(ClipboardText().value_or("(none)"), c.text) << c.name;
    }
}

TEST(Clipboard, EightBitTextsAreLatin1ForOtherPrograms)
{
    SetClipboardText("caf\xE9");
    EXPECT_EQ(SystemClipboard().text(), QString::fromUtf8("caf\xC3\xA9"));
    SystemClipboard().setText(QString::fromUtf8("\xC3\xBC" "ber"));
    EXPECT_EQ(ClipboardText(), "\xFC" "ber");
}

TEST(Clipboard, ANulEndsTheText)
{
    SetClipboardText("ab\0cd"s);
    EXPECT_EQ(ClipboardText(), "ab");
    EXPECT_EQ(SystemClipboard().text(), "ab");
    SystemClipboard().setText(QString("12") + QChar(0) + QString("34"));
    EXPECT_EQ(ClipboardText(), "12");
}

TEST(Clipboard, NoTextAtAll)
{
    SystemClipboard().clear();
    EXPECT_EQ(ClipboardText(), std::nullopt);
    auto* data = new QMimeData;
    data->setData("application/x-other", QByteArray("1\t2"));
    SystemClipboard().setMimeData(data);
    EXPECT_EQ(ClipboardText(), std::nullopt);
}

TEST(Clipboard, WritingReplacesTheWholeContent)
{
    auto* data = new QMimeData;
    data->setText("old");
    data->setHtml("<b>old</b>");
    data->setData("application/x-other", QByteArray("old"));
    SystemClipboard().setMimeData(data);
    SetClipboardText("new");
    const QMimeData* now = SystemClipboard().mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasHtml());
    EXPECT_FALSE(now->hasFormat("application/x-other"));
    EXPECT_EQ(ClipboardText(), "new");
}

} // namespace
