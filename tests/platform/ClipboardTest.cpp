/*
 * Checks the program's clipboard functions against Qt's view of the same clipboard: one side
 * writes and the other reads, and the round trips use both functions together. Between them the
 * tests fix the text rules, which are Latin-1 bytes, CR LF ends on reading, an end at the first
 * NUL, and no value where there is no text. The clipboard is one object shared by the whole
 * process, so each test first puts its own content there. A QGuiApplication has to exist before
 * they run.
 */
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

struct LineEndCase {
    const char* name;
    std::string placed; // by another program
    std::string read;
};

// Other programs end their lines with LF alone; the text reads with CR LF line ends.
TEST(Clipboard, AnLFWithoutItsCRReadsAsCRLF)
{
    const std::vector<LineEndCase> cases = {
        {"LF lines", "1\t2\n3\t4\n", "1\t2\r\n3\t4\r\n"},
        {"CR LF lines unchanged", "1\t2\r\n3\t4\r\n", "1\t2\r\n3\t4\r\n"},
        {"mixed", "1\r\n2\n3\r4\n", "1\r\n2\r\n3\r4\r\n"},
        {"empty lines", "\n\n5\n", "\r\n\r\n5\r\n"},
        {"LF first", "\n7", "\r\n7"},
        {"CR CR LF keeps its one LF", "8\r\r\n9", "8\r\r\n9"},
        {"LF CR", "1\n\r2", "1\r\n\r2"},
        {"no line end", "1 2 3", "1 2 3"},
        {"up to a NUL", "1\n2"s + '\0' + "\n3", "1\r\n2"},
    };
    for (const LineEndCase& c : cases) {
        // The whole string is placed, including what follows a NUL, so it is the reading that cuts
        // "1\n2\0\n3" to "1\r\n2". Only the character before an LF decides: "\n\r" becomes
        // "\r\n\r", while "\r\r\n" stays as it is.
        SystemClipboard().setText(QString::fromLatin1(c.placed));
        EXPECT_EQ(ClipboardText().value_or("(none)"), c.read) << c.name;
    }
}

TEST(Clipboard, WritingKeepsTheLineEndsAsGiven)
{
    const std::vector<std::string> texts = {"1\r\n2\r\n", "1\n2", "1\r2\n\r"};
    for (const std::string& text : texts) {
        SetClipboardText(text);
        EXPECT_EQ(SystemClipboard().text().toLatin1().toStdString(), text);
    }
}

TEST(Clipboard, EightBitTextsAreLatin1ForOtherPrograms)
{
    SetClipboardText("caf\xE9");
    EXPECT_EQ(SystemClipboard().text(), QString::fromUtf8("caf\xC3\xA9"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and the b
    // and e of "ber" would count as such.
    SystemClipboard().setText(QString::fromUtf8("\xC3\xBC" "ber"));
    EXPECT_EQ(ClipboardText(), "\xFC" "ber");
}

TEST(Clipboard, ANulEndsTheText)
{
    // The s suffix keeps the full length of 5. A plain literal would already end at the NUL and
    // the test would prove nothing.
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
    // The clipboard takes ownership of the data object, so the test must not delete it.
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
    // Fetched anew after the write, because the object placed before belongs to the clipboard and
    // may be gone by now.
    const QMimeData* now = SystemClipboard().mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasHtml());
    EXPECT_FALSE(now->hasFormat("application/x-other"));
    EXPECT_EQ(ClipboardText(), "new");
}

} // namespace
