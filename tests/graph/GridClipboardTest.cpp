/*
 * Checks how text travels between the grid and the clipboard in both directions. The scan tests
 * choose a current cell, take a snapshot, paste, and compare the whole grid with that snapshot
 * plus the cells expected to change, so a stray write fails as well. PasteText is handed its text
 * directly, while Paste fetches it from the clipboard, and the two differ on a bare LF. The copy
 * tests compare the exact text built from the current cell, its column or the whole grid. The last
 * two tests send a copied grid back through a paste and show where its cells end up.
 */
#include "graph/GridClipboard.h"
#include "graph/dataC/NumberFormat.h"
#include "platform/Clipboard.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/SeparatorScope.h"

#include <QClipboard>
#include <QGuiApplication>

#include <map>
#include <utility>

namespace {

using case_name::PrintTo;

// Pasting starts at the current cell, and the copies of a cell or a column take their place from
// it, so tests call this first.
void SetCurrent(int col, int row)
{
    sgrid.SetCol(col);
    sgrid.SetRow(row);
}

void FillAllDataCells(const std::string& text)
{
    // Row 0 holds the headings and column 0 the row numbers, so the filling starts at 1 in both
    // directions.
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c <= 5; ++c)
            sgrid.SetCells(c, r, text);
}

class GridClipboard : public GridFixture {};

struct PasteCase {
    const char* name;
    // A std::string and not a char pointer, because one case carries a NUL inside its text.
    std::string text;
    int col, row;
    // Keyed by {column, row}. Cells not listed must keep what they held, so a skipped or refused
    // field is simply left out.
    CellMap written;
};

class GridClipboardPaste : public GridClipboard, public testing::WithParamInterface<PasteCase> {
public:
    static std::vector<PasteCase> Cases();
};

// The s suffix keeps the characters after the NUL in the case that has one; a plain literal would
// be cut there before PasteText saw it. The 8-bit case is split into several literals because a
// hex escape takes in every hex digit that follows, so the 2 after \xA0 would become part of the
// escape.
std::vector<PasteCase> GridClipboardPaste::Cases()
{
    using namespace std::string_literals;
    // A run of number characters takes a column even when refused: in "a.b 1-2 1e3 -4" the point
    // reads as 0 in column 1, 1-2 leaves column 2 as it was, and 1000 and -4 land in columns 3 and
    // 4. On the first line, TABs ahead of the first value take no column, but at the start of a
    // later line each one does, so "\t5\r\n\t\t6" puts 5 in column 1 and 6 in column 3. Between
    // values, each adjacent TAB after the first marks one empty field.
    return {
        {"adjacent TABs mark an empty field", "1\t2\t\t4\t5\r\n6\t7\r\n", 1, 1,
         {{{1, 1}, "1"}, {{2, 1}, "2"}, {{4, 1}, "4"}, {{5, 1}, "5"}, {{1, 2}, "6"}, {{2, 2}, "7"}}},
        {"values beyond column 5 dropped", "7\t8\t9\t10\r\n", 3, 10, {{{3, 10}, "7"}, {{4, 10}, "8"}, {{5, 10}, "9"}}},
        {"empty field, then beyond column 5", "1\t\t3\t4\t5\t6\r\n", 1, 1,
         {{{1, 1}, "1"}, {{3, 1}, "3"}, {{4, 1}, "4"}, {{5, 1}, "5"}}},
        {"four empty fields push the rest out", "1\t\t\t\t\t6\t7\r\n", 1, 1, {{{1, 1}, "1"}}},
        {"lead-in passes a TAB, a later line's TAB takes a column", "\t5\r\n\t\t6\r\n", 1, 1,
         {{{1, 1}, "5"}, {{3, 2}, "6"}}},
        {"a heading without digits takes a row", "X\tY\r\n1\t2\r\n", 1, 1, {{{1, 2}, "1"}, {{2, 2}, "2"}}},
        {"LF alone is a separator", "1\n2\n3\n", 1, 1, {{{1, 1}, "1"}, {{2, 1}, "2"}, {{3, 1}, "3"}}},
        {"refused runs take their column", "a.b 1-2 1e3 -4\r\n", 1, 1,
         {{{1, 1}, "0"}, {{3, 1}, "1000"}, {{4, 1}, "-4"}}},
        {"lines beyond the last row dropped", "1\r\n2\r\n3\r\n", 1, 39, {{{1, 39}, "1"}, {{1, 40}, "2"}}},
        // Further rows.
        {"empty text", "", 2, 5, {}},
        {"no number at all", "abc\tdef\r\nghi", 1, 1, {}},
        {"start column kept on every line", "1\t2\r\n3\t4\r\n", 3, 1,
         {{{3, 1}, "1"}, {{4, 1}, "2"}, {{3, 2}, "3"}, {{4, 2}, "4"}}},
        {"CR alone ends a line", "1\r2\r", 2, 1, {{{2, 1}, "1"}, {{2, 2}, "2"}}},
        {"a line end first leaves the row", "\r\n1\r\n", 1, 1, {{{1, 2}, "1"}}},
        {"blanks, commas and semicolons split values", "1,5;2 3\r\n", 1, 1,
         {{{1, 1}, "1"}, {{2, 1}, "5"}, {{3, 1}, "2"}, {{4, 1}, "3"}}},
        {"other text between values takes no column", "1\tabc\t3\r\n", 1, 1, {{{1, 1}, "1"}, {{2, 1}, "3"}}},
        {"text before a line's TAB", "1\r\nabc\t2\r\n", 1, 1, {{{1, 1}, "1"}, {{2, 2}, "2"}}},
        {"a lone sign takes its column", "-\t5\r\n", 1, 1, {{{2, 1}, "5"}}},
        {"headings with digits", "X\tY1\tY2-Red\r\n1\t2\t3\r\n", 1, 1,
         {{{1, 1}, "1"}, {{1, 2}, "1"}, {{2, 2}, "2"}, {{3, 2}, "3"}}},
        {"values in the number form", "3.14159265358979\t1.50\t2e9\t-2.5E10\t0.000000003\r\n", 1, 1,
         {{{1, 1}, "3.1415926535"}, {{2, 1}, "1.5"}, {{3, 1}, "2.000E+0009"}, {{4, 1}, "-2.500E+0010"},
          {{5, 1}, ".000000003"}}},
        {"a value beyond the Extended range is refused", "1e5000\t7\r\n", 1, 1, {{{2, 1}, "7"}}},
        {"a TAB pair at the end of text", "1\t\t", 1, 1, {{{1, 1}, "1"}}},
        {"a NUL ends the text", "1\t2\0\t3\r\n4"s, 1, 1, {{{1, 1}, "1"}, {{2, 1}, "2"}}},
        {"a run of separators without TAB pairs is one gap", "1 \t \t 2\r\n", 1, 1, {{{1, 1}, "1"}, {{2, 1}, "2"}}},
        {"8-bit characters are separators", "1\xA0" "2\xE9" "3\r\n", 1, 1,
         {{{1, 1}, "1"}, {{2, 1}, "2"}, {{3, 1}, "3"}}},
    };
}

TEST_P(GridClipboardPaste, ScansTheText)
{
    const PasteCase& c = GetParam();
    // With "old" everywhere, a paste that cleared a skipped field would be noticed; on a fresh
    // grid the cell would be empty either way.
    FillAllDataCells("old");
    SetCurrent(c.col, c.row);
    const Snapshot before = WholeGrid();
    PasteText(c.text);
    EXPECT_EQ(WholeGrid(), With(before, c.written)) << c.name;
    // The current cell stays where the paste began and does not follow the last value written.
    EXPECT_EQ(sgrid.Col(), c.col) << c.name;
    EXPECT_EQ(sgrid.Row(), c.row) << c.name;
    // The heading row and 40 data rows: a paste drops lines that do not fit instead of adding
    // rows. Three lines pasted at row 39 lose the third.
    EXPECT_EQ(sgrid.RowCount(), 41) << c.name;
}

INSTANTIATE_TEST_SUITE_P(GridClipboard, GridClipboardPaste, testing::ValuesIn(GridClipboardPaste::Cases()),
                         ByCaseName());

struct ForeignPasteCase {
    const char* name;
    std::string placed; // on the clipboard by another program
    CellMap written;
};

class GridClipboardForeignPaste : public GridClipboard, public testing::WithParamInterface<ForeignPasteCase> {};

// Here a bare LF ends a row: "1\n2" through Paste fills (1, 1) and (1, 2), while through PasteText
// it fills (1, 1) and (2, 1). An empty line still takes a row, so in the text editor case 2e3 goes
// to row 4 and row 3 is left alone.
const std::vector<ForeignPasteCase> ForeignPasteCases = {
    {"LF lines fill a row each", "1\t2\n3\t4\n", {{{1, 1}, "1"}, {{2, 1}, "2"}, {{1, 2}, "3"}, {{2, 2}, "4"}}},
    {"CR LF lines", "1\t2\r\n3\t4\r\n", {{{1, 1}, "1"}, {{2, 1}, "2"}, {{1, 2}, "3"}, {{2, 2}, "4"}}},
    {"mixed line ends", "1\n2\r\n3\r4\n5", {{{1, 1}, "1"}, {{1, 2}, "2"}, {{1, 3}, "3"}, {{1, 4}, "4"}, {{1, 5}, "5"}}},
    {"a column of a text editor", "0.5\n1.50\n\n2e3\n", {{{1, 1}, ".5"}, {{1, 2}, "1.5"}, {{1, 4}, "2000"}}},
    {"a heading line with LF", "X\tY\n1\t2\n", {{{1, 2}, "1"}, {{2, 2}, "2"}}},
    {"an empty field on a later LF line", "1\t2\n\t\t3\n", {{{1, 1}, "1"}, {{2, 1}, "2"}, {{3, 2}, "3"}}},
};

TEST_P(GridClipboardForeignPaste, OfTextFromOtherPrograms)
{
    const ForeignPasteCase& c = GetParam();
    SetCurrent(1, 1);
    const Snapshot before = WholeGrid();
    // The text is placed through Qt and not with SetClipboardText, so it reaches Paste with its
    // line ends as the case gives them.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.placed));
    Paste();
    EXPECT_EQ(WholeGrid(), With(before, c.written)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(GridClipboard, GridClipboardForeignPaste, testing::ValuesIn(ForeignPasteCases), ByCaseName());

// Pasted cells are read by the next clean-up with Val, which knows only ".".
TEST_F(GridClipboard, PastedDecimalsSurviveTheCleanUpInACommaLocale)
{
    // The comma holds for the paste and the clean-up alike. A cell written as "0,5" would be
    // refused by Val and cleared by CompactGrid, so pasted numbers have to keep the point.
    const SeparatorScope comma(',');
    SetClipboardText("0.5\t1.25\t-0.75\r\n3.14159265358979\t2e-3\r\n");
    SetCurrent(1, 1);
    Paste();
    // The expected texts are in the grid's number form: no zero before the point, and the long
    // value cut to 12 characters. It is not rounded, or its last digit would be 6.
    const std::vector<std::vector<std::string>> pasted = {{".5", "1.25", "-.75", "", ""}, {"3.1415926535", ".002", "", "", ""}};
    EXPECT_EQ(Rows(2), pasted);
    CompactGrid();
    EXPECT_EQ(Rows(2), pasted);
    EXPECT_EQ(NumRows, 2);
}

struct LimitCase {
    const char* name;
    std::string text;
    std::string first; // the text of cell (1, 1) afterwards
};

class GridClipboardPasteLimit : public GridClipboard, public testing::WithParamInterface<LimitCase> {};

// The blanks place each number against the limit of 99,998 characters. After 99,995 blanks three
// digits still fit, giving 123; after 99,993 five fit, giving 12345 without the 6. After 99,996
// only "1e" is left, which is no number, so the cell stays empty.
const std::vector<LimitCase> LimitCases = {
    {"a number cut at the limit is read as far as it goes", std::string(99995, ' ') + "12345\r\n", "123"},
    {"a number ending at the limit is read whole", std::string(99993, ' ') + "123456", "12345"},
    {"a cut exponent is refused", std::string(99996, ' ') + "1e5", ""},
    {"nothing past the limit", std::string(99998, ' ') + "\r\n7", ""},
};

TEST_P(GridClipboardPasteLimit, ReadsTheFirst99998Characters)
{
    const LimitCase& c = GetParam();
    PasteText(c.text);
    EXPECT_EQ(sgrid.Cells(1, 1), c.first) << c.name;
    // The 7 in the last case stands on a second line and would appear in row 2 if the scan ran on.
    for (int r = 2; r <= 40; ++r)
        ASSERT_EQ(sgrid.Cells(1, r), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(GridClipboard, GridClipboardPasteLimit, testing::ValuesIn(LimitCases), ByCaseName());

TEST_F(GridClipboard, PasteOfManyLinesStopsAtTheLimit)
{
    // 10-character lines: the limit falls inside line 10,000.
    while (sgrid.RowCount() - 1 < 10005)
        AddGridRows(10);
    std::string text;
    // The grid was first grown to at least 10,005 data rows, so row 10,001 stays empty because of
    // the limit and not for want of a row.
    for (int r = 0; r < 10005; ++r)
        text += "12345678\r\n";
    PasteText(text);
    EXPECT_EQ(sgrid.Cells(1, 9999), "12345678");
    EXPECT_EQ(sgrid.Cells(1, 10000), "12345678");
    EXPECT_EQ(sgrid.Cells(1, 10001), "");
}

TEST_F(GridClipboard, CopyColumn)
{
    // Row 37 lies above the current row and column 3 beside it; neither text may turn up in the
    // copy.
    sgrid.SetCells(2, 37, "skip");
    sgrid.SetCells(2, 38, " a 1");
    sgrid.SetCells(2, 40, "3.50");
    sgrid.SetCells(3, 39, "other column");
    SetCurrent(2, 38);
    // The empty cell in row 39 gives an empty line, which keeps the later values in step with
    // their rows.
    EXPECT_EQ(CopyColumnText(), " a 1\r\n\r\n3.50\r\n");
    SetCurrent(2, 40);
    EXPECT_EQ(CopyColumnText(), "3.50\r\n");
    SetCurrent(2, 39);
    EXPECT_EQ(CopyColumnText(), "\r\n3.50\r\n");
}

TEST_F(GridClipboard, CopyAllOfAFreshGrid)
{
    std::string expected;
    for (int r = 1; r <= 40; ++r)
        expected += "\t\t\t\t\r\n";
    EXPECT_EQ(CopyAllText(), expected);
}

TEST_F(GridClipboard, CopyAllTakesEveryRowAsItStands)
{
    AddGridRows(10);
    FillRows({{"1", "2.50", "", "", "abc"}, {"", "", "x y", "", ""}});
    // Row 50 exists only since AddGridRows, so this cell shows that the copy runs through added
    // rows too.
    sgrid.SetCells(4, 50, "-1");
    // The current cell must make no difference here: the copy still begins at row 1 and column 1.
    SetCurrent(3, 20);
    std::string expected = "1\t2.50\t\t\tabc\r\n\t\tx y\t\t\r\n";
    for (int r = 3; r <= 49; ++r)
        expected += "\t\t\t\t\r\n";
    expected += "\t\t\t-1\t\r\n";
    EXPECT_EQ(CopyAllText(), expected);
}

TEST_F(GridClipboard, CopyCell)
{
    sgrid.SetCells(4, 7, " 1.5 \t");
    SetCurrent(4, 7);
    // A single cell is copied with its blanks and TAB and gets no line end.
    EXPECT_EQ(CopyCellText(), " 1.5 \t");
    SetCurrent(4, 8);
    EXPECT_EQ(CopyCellText(), "");
}

TEST_F(GridClipboard, CopiesReplaceTheClipboardText)
{
    FillRows({{"1", "2"}, {"3", "4"}});
    SetCurrent(2, 1);
    CopyCell();
    EXPECT_EQ(ClipboardText(), "2");
    CopyColumn();
    EXPECT_EQ(ClipboardText(), CopyColumnText());
    CopyAll();
    EXPECT_EQ(ClipboardText(), CopyAllText());
}

TEST_F(GridClipboard, CopyCellOfAnEmptyCellThenPasteWritesNothing)
{
    // If copying an empty cell left the clipboard alone, this 5 would be pasted into (3, 4).
    SetClipboardText("5");
    FillAllDataCells("old");
    sgrid.SetCells(3, 4, "");
    SetCurrent(3, 4);
    const Snapshot before = WholeGrid();
    CopyCell();
    // Passes both for an empty text on the clipboard and for no text at all.
    EXPECT_EQ(ClipboardText().value_or(""), "");
    Paste();
    EXPECT_EQ(WholeGrid(), before);
}

TEST_F(GridClipboard, CopyAllThenPasteOfAFullGrid)
{
    const std::vector<std::string> texts = {"1.50", "3.14159265358979", "-0.25", "2e9", "42",
                                            "1e3",  ".5",               "-7",    "0.1", "123.456"};
    CellMap expected;
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 5; ++c) {
            // Each row moves five places on through the ten texts, so two neighbouring rows use
            // them all: row 1 takes entries 6 to 9 and 0, row 2 entries 1 to 5.
            const std::string& text = texts[(r * 5 + c) % texts.size()];
            sgrid.SetCells(c, r, text);
            // Pasting writes each number anew and does not restore the typed text: "1.50" comes
            // back as "1.5".
            expected[{c, r}] = FormatNumber(StrToFloat(text), 12);
        }
    // The grid is cleared for this snapshot and then put back from the saved copy, because CopyAll
    // below still needs the filled cells.
    const Snapshot fresh = [] {
        TStringGrid saved = sgrid;
        ClearDataGrid();
        Snapshot cells = WholeGrid();
        sgrid = saved;
        return cells;
    }();
    CopyAll();
    ClearDataGrid();
    SetCurrent(1, 1);
    Paste();
    EXPECT_EQ(WholeGrid(), With(fresh, expected));
}

TEST_F(GridClipboard, CopyAllThenPasteWithLeadingEmptyCells)
{
    // Row 2 is copied as "\t7\t\t9\t". Its first TAB follows a line end and takes column 1, and
    // the pair marks column 3 as empty, so 7 and 9 return to columns 2 and 4. The empty row 4
    // still uses up a row, which keeps 6 and 8 in row 5.
    FillRows({{"", "", "3", "4", "5"},
              {"", "7", "", "9", ""},
              {"1", "2", "3", "4", "5"},
              {"", "", "", "", ""},
              {"6", "", "", "", "8"}});
    const std::string text = CopyAllText();
    ClearDataGrid();
    SetCurrent(1, 1);
    const Snapshot fresh = WholeGrid();
    PasteText(text);
    // Only the first line's leading empty cells take no column.
    const CellMap expected = {
        {{1, 1}, "3"}, {{2, 1}, "4"}, {{3, 1}, "5"},
        {{2, 2}, "7"}, {{4, 2}, "9"},
        {{1, 3}, "1"}, {{2, 3}, "2"}, {{3, 3}, "3"}, {{4, 3}, "4"}, {{5, 3}, "5"},
        {{1, 5}, "6"}, {{5, 5}, "8"},
    };
    EXPECT_EQ(WholeGrid(), With(fresh, expected));
}

} // namespace
