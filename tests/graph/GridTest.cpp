/*
 * Checks the data grid's own operations: its initial layout, added rows, clean-up, sorting by X
 * and clearing. The tests fill the shared sgrid, run one operation and compare cells, and often
 * also the row count NumRows and the current cell, which some operations set and others must leave
 * alone. CompactGrid sets NumRows and SortGridByX relies on it, so sort tests assign it
 * themselves. Two tests with many rows build their expected result separately, from ValAccepts or
 * a stable sort.
 */
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

using case_name::PrintTo;

using Cells = std::vector<std::vector<std::string>>;

class Grid : public GridFixture {};

TEST_F(Grid, AsTheDataWindowCreatesIt)
{
    // One heading row and 40 data rows; the other tests count on this size.
    EXPECT_EQ(sgrid.RowCount(), 41);
    EXPECT_EQ(sgrid.ColWidths(0), 30);
    EXPECT_EQ(sgrid.ColWidths(1), 87);
    const std::vector<std::string> headers = {"ID",          "         X",  "     Y1-Blue",
                                              "     Y2-Red", "    Y3-Green", "    Y4-Black"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(sgrid.Cells(c, 0), headers[c]);
    for (int r = 1; r <= 40; ++r)
        EXPECT_EQ(sgrid.Cells(0, r), IntToStr(r));
}

TEST_F(Grid, AddGridRows)
{
    AddGridRows(10);
    EXPECT_EQ(sgrid.RowCount(), 51);
    for (int r = 41; r <= 50; ++r) {
        EXPECT_EQ(sgrid.Cells(0, r), IntToStr(r));
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(sgrid.Cells(c, r), "");
    }
}

struct CompactCase {
    const char* name;
    Cells before;
    Cells after;
    int numRows;
};

class GridCompact : public Grid, public testing::WithParamInterface<CompactCase> {};

// A row stays if Val accepts its X and at least one of its four Y cells. In the first case "abc"
// fails as X and the row with X 2 has no Y, so rows 1 and 4 remain and move up to rows 1 and 2.
// Kept cells are not rewritten: "5." stays "5.".
const std::vector<CompactCase> CompactCases = {
    {"rows without X or Y dropped",
     {{"1", "2", ""}, {"abc", "3", ""}, {"2", "", ""}, {"3", "", "4"}},
     {{"1", "2", ""}, {"3", "", "4"}, {"", "", ""}, {"", "", ""}},
     2},
    {"refused cells cleared, accepted kept as typed",
     {{"1", "1,5", "5."}, {"2", "2.5e3", "x"}},
     {{"1", "", "5."}, {"2", "2.5e3", ""}},
     2},
    {"no valid row", {{"a", "b"}, {"", "7"}, {"8", ""}}, {{"", ""}, {"", ""}, {"", ""}}, 0},
    {"Y4 alone is a Y", {{"1", "", "", "", "9"}}, {{"1", "", "", "", "9"}}, 1},
};

TEST_P(GridCompact, DropsRowsAndClearsCells)
{
    const CompactCase& c = GetParam();
    FillRows(c.before);
    // Set away from the first cell, so that the checks below see CompactGrid move it to (1, 1).
    sgrid.SetCol(3);
    sgrid.SetRow(7);
    CompactGrid();
    EXPECT_EQ(NumRows, c.numRows) << c.name;
    const int columns = static_cast<int>(c.after[0].size());
    EXPECT_EQ(Rows(static_cast<int>(c.after.size()), columns), c.after) << c.name;
    // Rows that moved up must leave nothing behind in their old places.
    for (int r = NumRows + 1; r < sgrid.RowCount(); ++r)
        for (int col = 1; col <= 5; ++col)
            ASSERT_EQ(sgrid.Cells(col, r), "") << c.name << " row " << r;
    EXPECT_EQ(sgrid.Col(), 1) << c.name;
    EXPECT_EQ(sgrid.Row(), 1) << c.name;
    // The row numbers do not travel with the rows: row 2 is still labelled 2 when its contents
    // came from row 4.
    EXPECT_EQ(sgrid.Cells(0, 2), "2") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Grid, GridCompact, testing::ValuesIn(CompactCases), ByCaseName());

TEST_F(Grid, CompactGridBeyondAThousandRows)
{
    for (int i = 0; i < 120; ++i)
        AddGridRows(10);
    const int last = sgrid.RowCount() - 1;
    // Makes sure the filled row really lies past MaxGridRows; 40 rows and 120 times 10 give 1,240.
    ASSERT_GT(last, MaxGridRows);
    sgrid.SetCells(1, last, "5");
    sgrid.SetCells(2, last, "6");
    CompactGrid();
    EXPECT_EQ(NumRows, 1);
    EXPECT_EQ(Rows(1, 2), (Cells{{"5", "6"}}));
}

// Enough rows that their numbers are read on several processors: the rows kept, their order and
// the cells cleared are those each cell's own reading gives.
TEST_F(Grid, CompactGridOfManyRows)
{
    constexpr int Rows = 50000;
    AddGridRows(Rows);
    const char* const texts[] = {"1.5", "x", "", "-2e3", "1,5", " 7", "8 ", "."};
    // A fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::vector<std::array<std::string, 6>> expected;
    for (int r = 1; r <= Rows; ++r) {
        std::array<std::string, 6> row;
        bool hasY = false;
        for (int c = 1; c <= 5; ++c) {
            const std::string text = texts[random() % 8];
            sgrid.SetCellText(c, r, text);
            // Column numbers serve as indexes, which leaves entry 0 unused. A refused text counts
            // as an empty cell, also when looking for a Y.
            row[c] = ValAccepts(text) ? text : "";
            hasY = hasY || (c > 1 && !row[c].empty());
        }
        if (!row[1].empty() && hasY)
            expected.push_back(row);
    }
    CompactGrid();
    ASSERT_EQ(NumRows, static_cast<int>(expected.size()));
    // Goes on past the kept rows to the end of the grid, where every cell must be empty. ASSERT
    // stops at the first difference instead of reporting thousands.
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c <= 5; ++c)
            ASSERT_EQ(sgrid.Cells(c, r), r <= NumRows ? expected[r - 1][c] : "") << "row " << r << " column " << c;
}

TEST_F(Grid, ClearInvalidCellsMovesNothing)
{
    FillRows({{"abc", "2"}, {"3", "1,5"}});
    // A count that does not fit the two filled rows, so any recount by ClearInvalidCells would
    // change it.
    NumRows = 7;
    sgrid.SetCol(2);
    sgrid.SetRow(5);
    ClearInvalidCells();
    EXPECT_EQ(Rows(2, 2), (Cells{{"", "2"}, {"3", ""}}));
    EXPECT_EQ(NumRows, 7);
    EXPECT_EQ(sgrid.Col(), 2);
    EXPECT_EQ(sgrid.Row(), 5);
}

struct SortCase {
    const char* name;
    Cells before;
    Cells after;
};

class GridSortByX : public Grid, public testing::WithParamInterface<SortCase> {};

// The second column marks where each row came from. "2" and "2.0" are equal as X, so the rows
// first, second and third must stay in that order after 1.
const std::vector<SortCase> SortCases = {
    {"numeric, not by text", {{"10", "a"}, {"9", "b"}, {"100", "c"}}, {{"9", "b"}, {"10", "a"}, {"100", "c"}}},
    {"equal X keep their order",
     {{"2", "first"}, {"1", "x"}, {"2", "second"}, {"2.0", "third"}},
     {{"1", "x"}, {"2", "first"}, {"2", "second"}, {"2.0", "third"}}},
    {"negative and exponent", {{"1e1", "a"}, {"-3", "b"}, {"-0.5", "c"}}, {{"-3", "b"}, {"-0.5", "c"}, {"1e1", "a"}}},
    {"already sorted", {{"1", "a"}, {"2", "b"}}, {{"1", "a"}, {"2", "b"}}},
};

TEST_P(GridSortByX, SortsTheCountedRows)
{
    const SortCase& c = GetParam();
    FillRows(c.before);
    NumRows = static_cast<int>(c.before.size());
    SortGridByX();
    EXPECT_EQ(Rows(NumRows, 2), c.after) << c.name;
    for (int r = 1; r <= NumRows; ++r)
        EXPECT_EQ(sgrid.Cells(0, r), IntToStr(r)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Grid, GridSortByX, testing::ValuesIn(SortCases), ByCaseName());

// Many rows, so that the sort works through the bytes of its keys: the rows end in the order of
// a stable sort by the X values, -0 and +0 being equal.
struct ManyRowsSortCase {
    const char* name;
    // If empty, the test makes up a number for each row.
    std::vector<std::string> xTexts;
    int rows;
};

class GridSortManyRows : public Grid, public testing::WithParamInterface<ManyRowsSortCase> {};

// The values 1e4000 and 1e-4000 lie outside the range of a double, and the two texts just above 1
// would both become 1 in one, so sort keys must keep the full precision of Extended.
const std::vector<ManyRowsSortCase> ManyRowsSortCases = {
    {"distinct values", {}, 5000},
    {"few values, each in many rows", {"3", "-1", "2.5", "1e2", "-1e-3"}, 3000},
    {"signed zeros, tiny, huge and negative values",
     {"0", "-0", "+0", "-0.0", "0e5", "1e-4000", "-1e-4000", "1e4000", "-1e4000", "1", "-1", "0.1", "-0.1",
      "123456789012345678901234567890", "1.0000000000000000001", "1.0000000000000000002"},
     4000},
    {"one value in every row", {"7.25"}, 500},
    {"distinct values in many rows", {}, 60000},
    {"distinct values in rows moved in parts", {}, 200000},
    {"few values in many rows", {"3", "-1", "0", "-0", "1e-4000", "1e4000"}, 60000},
};

TEST_P(GridSortManyRows, EndsInTheOrderOfAStableSortOfTheValues)
{
    const ManyRowsSortCase& c = GetParam();
    std::mt19937 random(11);
    AddGridRows(c.rows);
    std::vector<std::pair<Extended, std::string>> expected;
    for (int r = 1; r <= c.rows; ++r) {
        // The cast comes before the subtraction because random() is unsigned and would wrap below
        // zero. Made-up values run from -1000000.0 to 999999.875 in steps of an eighth, and they
        // may repeat.
        const std::string x = c.xTexts.empty() ? IntToStr(static_cast<int>(random() % 2000000) - 1000000) + "." +
                                                     IntToStr(random() % 8 * 125)
                                               : c.xTexts[random() % c.xTexts.size()];
        sgrid.SetCellText(1, r, x);
        // The original row number tells rows with equal X apart, so a sort that swaps them is
        // caught.
        sgrid.SetCellText(2, r, IntToStr(r));
        expected.emplace_back(StrToFloat(x), x + " " + IntToStr(r));
    }
    NumRows = c.rows;
    SortGridByX();
    // Only the values are compared. Comparing whole pairs would order equal X by their text, which
    // puts row 10 before row 9.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int r = 1; r <= c.rows; ++r)
        ASSERT_EQ(sgrid.Cells(1, r) + " " + sgrid.Cells(2, r), expected[r - 1].second) << c.name << " row " << r;
}

INSTANTIATE_TEST_SUITE_P(Grid, GridSortManyRows, testing::ValuesIn(ManyRowsSortCases), ByCaseName());

TEST_F(Grid, SortCoversOnlyTheCountedRows)
{
    FillRows({{"5", "a"}, {"4", "b"}, {"1", "c"}});
    NumRows = 2;
    SortGridByX();
    // The third row has the smallest X but lies past NumRows, so it stays in place.
    EXPECT_EQ(Rows(3, 2), (Cells{{"4", "b"}, {"5", "a"}, {"1", "c"}}));
}

TEST_F(Grid, SortRefusedXLeavesTheGridAsItWas)
{
    // Val accepts E5, StrToFloat does not.
    FillRows({{"3", "a"}, {"2", "b"}, {"E5", "c"}});
    NumRows = 3;
    // The refused X stands last, yet no row may have moved: all X values have to be read before
    // the first row is moved.
    EXPECT_THROW(SortGridByX(), EConvertError);
    EXPECT_EQ(Rows(3, 2), (Cells{{"3", "a"}, {"2", "b"}, {"E5", "c"}}));
}

TEST_F(Grid, SortWithCommaSeparatorRefusesPointTexts)
{
    SetDecimalSeparator(',');
    FillRows({{"1.5", "a"}, {"1", "b"}});
    NumRows = 2;
    // EXPECT and not ASSERT, so that a failure still reaches the line that sets the separator back
    // for later tests.
    EXPECT_THROW(SortGridByX(), EConvertError);
    SetDecimalSeparator('.');
}

TEST_F(Grid, ClearDataGrid)
{
    AddGridRows(10);
    FillRows({{"1", "2", "3", "4", "5"}});
    sgrid.SetCells(5, 50, "9");
    NumRows = 1;
    ClearDataGrid();
    // Clearing empties the data cells only; added rows, row numbers, headings and NumRows all
    // stay. NumRows is still 1 here although no data is left.
    EXPECT_EQ(sgrid.RowCount(), 51);
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 5; ++c)
            ASSERT_EQ(sgrid.Cells(c, r), "");
    EXPECT_EQ(sgrid.Cells(0, 50), "50");
    EXPECT_EQ(sgrid.Cells(1, 0), "         X");
    EXPECT_EQ(NumRows, 1);
}

} // namespace
