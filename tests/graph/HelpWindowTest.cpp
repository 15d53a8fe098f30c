/*
 * Checks the help window's guide against the memo that shows it: lines laid out by hand must stay
 * on one line, and the font must be bold and as large as that allows, up to 10 points. The fixture
 * creates the windows and switches from the graph to the help window first, so the widths come
 * from a memo that has been shown. Both tests take their lines from the same filter and measure
 * them against the same text width.
 */
#include "graph/Graph.h"
#include "graph/Help.h"
#include "graph/Windows.h"
#include "tests/support/WindowsFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>

namespace {

class HelpWindow : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
        SwitchWindow(*f1graph, *f5help);
    }

    // The lines the guide's layout sets, as against its paragraphs, which wrap: everything up
    // to the row of asterisks, and every line after an empty one (the section titles).
    static std::vector<QTextBlock> SetLines(const QTextDocument& guide)
    {
        std::vector<QTextBlock> lines;
        bool inContents = true;
        bool afterEmpty = true;
        for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            if (!text.isEmpty() && (inContents || afterEmpty))
                lines.push_back(block);
            // The flag drops after the push, so the row of asterisks itself still counts as a set
            // line.
            if (text.startsWith('*'))
                inContents = false;
            afterEmpty = text.isEmpty();
        }
        return lines;
    }

    qreal TextWidth() const
    {
        TMemo& memo = *f5help->Memo1;
        return memo.viewport()->width() - 2 * memo.document()->documentMargin();
    }
};

TEST_F(HelpWindow, EveryLineTheGuideSetsFitsTheMemo)
{
    TMemo& memo = *f5help->Memo1;
    const std::vector<QTextBlock> lines = SetLines(*memo.document());
    // Contents: the heading, 12 titles, "ADVANCED OPTIONS", the asterisks; then 12 titles and the heading again.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines.front().text(), "CONTENTS");
    const QFontMetricsF metrics(memo.font());
    for (const QTextBlock& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line.text()), TextWidth()) << line.text().toStdString();
        // Asking for the bounding rectangle makes Qt lay the block out; before that its layout may
        // hold no lines to count.
        memo.document()->documentLayout()->blockBoundingRect(line);
        EXPECT_EQ(line.layout()->lineCount(), 1) << line.text().toStdString();
    }
}

TEST_F(HelpWindow, TheMemoFontIsBoldAndTheLargestThatFits)
{
    const QFont font = f5help->Memo1->font();
    EXPECT_TRUE(QFontInfo(font).bold());
    ASSERT_LE(font.pointSize(), 10);
    // Ten points is the ceiling, so there is no larger size to try.
    if (font.pointSize() == 10)
        return;
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 1);
    const QFontMetricsF metrics(larger);
    qreal widest = 0;
    for (const QTextBlock& line : SetLines(*f5help->Memo1->document()))
        widest = std::max(widest, metrics.horizontalAdvance(line.text()));
    EXPECT_GT(widest, TextWidth());
}

} // namespace
