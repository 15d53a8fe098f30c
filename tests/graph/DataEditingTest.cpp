/*
 * Checks the grid's editing operations by calling them directly, without opening the data window.
 * Most tests fill cells, set the current cell, take a snapshot of the whole grid, run one
 * operation and compare the grid with that snapshot plus the expected changes, so a stray write
 * anywhere fails the test. The operations take their place from the grid's current column and row,
 * which must therefore be set before the call. Tables supply the cases for K, the keys and column
 * deletion.
 */
#include "graph/DataEditing.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SeparatorScope.h"

#include <map>
#include <utility>

namespace {

using case_name::PrintTo;

// The keys are column first, then row. Cells not listed keep what they hold.
void Fill(const CellMap& cells)
{
    for (const auto& [at, text] : cells)
        sgrid.SetCells(at.first, at.second, text);
}

void SetCurrent(int col, int row)
{
    sgrid.SetCol(col);
    sgrid.SetRow(row);
}

class DataEditing : public GridFixture {};

// Done and Refused return normally, and a refused K changes no cell. Overflow and ConvertError
// leave by an exception in the middle of the run, and the cells above the failing one keep their
// new values.
enum class KOutcome { Done, Refused, Overflow, ConvertError };

struct KCase {
    const char* name;
    CellMap cells;
    int col, row;
    const char* kText;
    bool add;
    // Only the cells that differ afterwards. For a run that stops, these are the ones reached
    // before the stop.
    CellMap changed;
    KOutcome outcome;
};

class DataEditingK : public DataEditing, public testing::WithParamInterface<KCase> {};

// In the first case K is 2 and the run starts at row 3: rows 3 and 5 go from 1 to 3, and the empty
// row 4 is skipped. Results are cut, not rounded, after ten decimals, so 3.14159265358979 becomes
// 3.1415926535, and a leading zero is dropped, so -0.25 becomes -.25. In the overflowing sum, row
// 1 gives 1 + 1e4932, shown as 1.000E+4932; row 2 would be 2e4932, beyond the Extended range, so
// row 3 is never reached.
const std::vector<KCase> KCases = {
    {"add, an empty cell stays empty, rows above untouched",
     {{{2, 1}, "1"}, {{2, 2}, "1"}, {{2, 3}, "1"}, {{2, 5}, "1"}}, 2, 3, "2", true,
     {{{2, 3}, "3"}, {{2, 5}, "3"}}, KOutcome::Done},
    {"multiply", {{{2, 1}, "5"}, {{2, 2}, "3"}, {{2, 3}, "-1.5"}, {{2, 4}, "4"}}, 2, 2, "2.5", false,
     {{{2, 2}, "7.5"}, {{2, 3}, "-3.75"}, {{2, 4}, "10"}}, KOutcome::Done},
    {"multiply by zero", {{{3, 1}, "3"}, {{3, 2}, "-5"}, {{3, 4}, ".5"}}, 3, 1, "0", false,
     {{{3, 1}, "0"}, {{3, 2}, "0"}, {{3, 4}, "0"}}, KOutcome::Done},
    {"add zero rewrites in the number form",
     {{{2, 1}, "3.14159265358979"}, {{2, 2}, "1.50"}, {{2, 3}, "1e3"}, {{2, 4}, "-0.25"}}, 2, 1, "0", true,
     {{{2, 1}, "3.1415926535"}, {{2, 2}, "1.5"}, {{2, 3}, "1000"}, {{2, 4}, "-.25"}}, KOutcome::Done},
    {"K after a blank", {{{2, 1}, "1"}}, 2, 1, " 5", true, {{{2, 1}, "6"}}, KOutcome::Done},
    {"K in exponent form", {{{2, 1}, "2"}}, 2, 1, "1e2", false, {{{2, 1}, "200"}}, KOutcome::Done},
    {"the X column", {{{1, 1}, "1"}, {{1, 2}, "2"}}, 1, 1, "-1", true, {{{1, 1}, "0"}, {{1, 2}, "1"}},
     KOutcome::Done},
    {"from the last row", {{{5, 39}, "1"}, {{5, 40}, "1"}}, 5, 40, "1", true, {{{5, 40}, "2"}}, KOutcome::Done},
    {"a product that underflows is quiet", {{{2, 1}, "1e-4000"}}, 2, 1, "1e-4000", false, {{{2, 1}, "0"}},
     KOutcome::Done},
    {"large results in exponent form", {{{2, 1}, "3"}}, 2, 1, "1e9", false, {{{2, 1}, "3.000E+0009"}},
     KOutcome::Done},
    {"K with a comma", {{{2, 1}, "1"}}, 2, 1, "1,5", true, {}, KOutcome::Refused},
    {"K not a number", {{{2, 1}, "1"}}, 2, 1, "abc", true, {}, KOutcome::Refused},
    {"K empty", {{{2, 1}, "1"}}, 2, 1, "", false, {}, KOutcome::Refused},
    {"K before a blank", {{{2, 1}, "1"}}, 2, 1, "5 ", true, {}, KOutcome::Refused},
    {"K beyond the Extended range", {{{2, 1}, "1"}}, 2, 1, "1e5000", true, {}, KOutcome::Refused},
    {"sum overflows: the run stops there",
     {{{2, 1}, "1"}, {{2, 2}, "1e4932"}, {{2, 3}, "1"}}, 2, 1, "1e4932", true,
     {{{2, 1}, "1.000E+4932"}}, KOutcome::Overflow},
    {"product overflows: the run stops there",
     {{{2, 1}, "2"}, {{2, 2}, "1e3000"}, {{2, 3}, "3"}}, 2, 1, "1e2000", false,
     {{{2, 1}, "2.000E+2000"}}, KOutcome::Overflow},
    {"a cell StrToFloat refuses stops the run",
     {{{2, 1}, "1"}, {{2, 2}, "abc"}, {{2, 3}, "1"}}, 2, 1, "1", true, {{{2, 1}, "2"}},
     KOutcome::ConvertError},
    {"Val accepts E5, StrToFloat does not", {{{2, 1}, "E5"}, {{2, 2}, "1"}}, 2, 1, "1", true, {},
     KOutcome::ConvertError},
};

TEST_P(DataEditingK, AppliesKToTheColumn)
{
    const KCase& c = GetParam();
    // Every other column holds text that must survive.
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int col = 1; col <= 5; ++col)
            if (col != c.col)
                sgrid.SetCells(col, r, "9");
    Fill(c.cells);
    SetCurrent(c.col, c.row);
    const Snapshot before = WholeGrid();
    int changes = 0;
    // Set after the filling, so that only changes made by the run are counted.
    sgrid.OnChange = [&] { ++changes; };
    ScriptedDialogs dialogs;
    TEdit kBox(c.kText);

    // The default branch covers Done and also Refused, since a refused K is reported by a message
    // and not by an exception.
    switch (c.outcome) {
    case KOutcome::Overflow:
        EXPECT_THROW(ApplyKToColumn(kBox, c.add), EOverflow) << c.name;
        break;
    case KOutcome::ConvertError:
        EXPECT_THROW(ApplyKToColumn(kBox, c.add), EConvertError) << c.name;
        break;
    default:
        EXPECT_NO_THROW(ApplyKToColumn(kBox, c.add)) << c.name;
    }
    // The handler refers to a local variable, and the grid outlives this test, so it must be
    // removed before the test returns.
    sgrid.OnChange = nullptr;

    // Compared after an exception too: results written before the stop are not rolled back.
    EXPECT_EQ(WholeGrid(), With(before, c.changed)) << c.name;
    if (c.outcome == KOutcome::Refused) {
        // A refused K is replaced by 0 in the box, as the message says.
        EXPECT_EQ(kBox.Text(), "0") << c.name;
        ASSERT_EQ(dialogs.Asked().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].text, "K set to zero.  Invalid input.  Redo calculation.") << c.name;
        EXPECT_EQ(dialogs.Asked()[0].type, mtError) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].buttons, static_cast<unsigned>(mbOK)) << c.name;
    } else {
        // An accepted K stays as typed, even with its leading blank, and so does one whose run
        // stops.
        EXPECT_EQ(kBox.Text(), c.kText) << c.name;
        EXPECT_TRUE(dialogs.Asked().empty()) << c.name;
        EXPECT_GT(changes, 0) << c.name << ": the view is told, also when the run stops";
    }
    EXPECT_EQ(sgrid.Col(), c.col) << c.name;
    EXPECT_EQ(sgrid.Row(), c.row) << c.name;
}

INSTANTIATE_TEST_SUITE_P(DataEditing, DataEditingK, testing::ValuesIn(KCases), ByCaseName());

// The single cell goes from 1 to 3, then to 5 by the second addition, and to 10 by the product.
TEST_F(DataEditing, EachClickAppliesKOnceMore)
{
    Fill({{{2, 1}, "1"}});
    SetCurrent(2, 1);
    TEdit kBox("2");
    ApplyKToColumn(kBox, true);
    ApplyKToColumn(kBox, true);
    ApplyKToColumn(kBox, false);
    EXPECT_EQ(sgrid.Cells(2, 1), "10");
}

// The next clean-up reads the results with Val, which knows only ".".
TEST_F(DataEditing, KResultsSurviveTheCleanUpInACommaLocale)
{
    // If the results were written with this comma, 3 * 0.5 would give 1,5, and the clean-up would
    // refuse it. The test expects 1.5 both before and after the clean-up.
    const SeparatorScope comma(',');
    FillRows({{"1", "3"}, {"2", "-1"}, {"3", "10"}, {"4", "1"}});
    SetCurrent(2, 1);
    TEdit kBox("0.5");
    ApplyKToColumn(kBox, false);
    const std::vector<std::vector<std::string>> results = {{"1", "1.5"}, {"2", "-.5"}, {"3", "5"}, {"4", ".5"}};
    EXPECT_EQ(Rows(4, 2), results);
    CompactGrid();
    EXPECT_EQ(Rows(4, 2), results);
    EXPECT_EQ(NumRows, 4);
}

TEST_F(DataEditing, PrepareKColumnClearsRefusedCellsOfTheWholeGrid)
{
    // The cells "abc" and "1,5" are refused and cleared. "5." and "2.5e3" are accepted and must
    // keep their spelling, so the clean-up may not rewrite them in the number form.
    Fill({{{3, 2}, "abc"}, {{5, 40}, "1,5"}, {{2, 7}, "5."}, {{1, 3}, "2.5e3"}});
    SetCurrent(1, 10);
    // One refused cell is in row 40, far below this count, so the clean-up may not stop at
    // NumRows, nor may it change it.
    NumRows = 4;
    const Snapshot before = WholeGrid();
    PrepareKColumn();
    EXPECT_EQ(WholeGrid(), With(before, {{{3, 2}, ""}, {{5, 40}, ""}}));
    EXPECT_EQ(sgrid.Col(), 1);
    EXPECT_EQ(sgrid.Row(), 10);
    EXPECT_EQ(NumRows, 4);
}

TEST_F(DataEditing, DeleteCell)
{
    // The neighbours below and to the left show that only the one cell is emptied and nothing
    // moves up.
    Fill({{{3, 5}, "12"}, {{3, 6}, "13"}, {{2, 5}, "11"}});
    SetCurrent(3, 5);
    const Snapshot before = WholeGrid();
    DeleteCell();
    EXPECT_EQ(WholeGrid(), With(before, {{{3, 5}, ""}}));
}

struct KeyCase {
    const char* name;
    int key;
    bool empties;
};

class DataEditingKeyReleased : public DataEditing, public testing::WithParamInterface<KeyCase> {};

// Only code 46 empties the cell. Codes 45 and 47 on either side of it must do nothing, which
// catches a test for a range.
const std::vector<KeyCase> KeyCases = {
    {"Delete", 46, true}, {"Backspace", 8, false}, {"Insert", 45, false},
    {"Help (47)", 47, false}, {"numeric pad point", 110, false}, {"letter D", 'D', false},
};

TEST_P(DataEditingKeyReleased, OverTheGrid)
{
    const KeyCase& c = GetParam();
    Fill({{{4, 9}, "-3.5"}, {{4, 10}, "1"}});
    SetCurrent(4, 9);
    const Snapshot before = WholeGrid();
    GridKeyUp(c.key);
    EXPECT_EQ(WholeGrid(), c.empties ? With(before, {{{4, 9}, ""}}) : before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(DataEditing, DataEditingKeyReleased, testing::ValuesIn(KeyCases),
                         ByCaseName());

struct DeleteColumnCase {
    const char* name;
    int row;
    int firstEmptied;
};

class DataEditingDeleteColumn : public DataEditing, public testing::WithParamInterface<DeleteColumnCase> {};

const std::vector<DeleteColumnCase> DeleteColumnCases = {
    {"from row 1: the whole column", 1, 1},
    {"from row 20: rows above keep their cells", 20, 20},
    {"from the last row: that one cell", 40, 40},
};

TEST_P(DataEditingDeleteColumn, FromTheCurrentRow)
{
    const DeleteColumnCase& c = GetParam();
    // The texts are all different, for example 202 in column 2 of row 20, so cells that moved
    // instead of being emptied would show up.
    for (int r = 1; r <= 40; ++r)
        for (int col = 1; col <= 5; ++col)
            sgrid.SetCells(col, r, IntToStr(r * 10 + col));
    SetCurrent(2, c.row);
    const Snapshot before = WholeGrid();
    CellMap emptied;
    // The column is emptied from the current row down to the last row, with nothing pulled up from
    // below.
    for (int r = c.firstEmptied; r <= 40; ++r)
        emptied[{2, r}] = "";
    DeleteColumn();
    EXPECT_EQ(WholeGrid(), With(before, emptied)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(DataEditing, DataEditingDeleteColumn, testing::ValuesIn(DeleteColumnCases),
                         ByCaseName());

TEST_F(DataEditing, AddRows)
{
    AddRows();
    // The count includes the fixed row 0, so 51 means data rows 1 to 50. Each new row must carry
    // its number in column 0 and be blank elsewhere.
    ASSERT_EQ(sgrid.RowCount(), 51);
    for (int r = 41; r <= 50; ++r) {
        EXPECT_EQ(sgrid.Cells(0, r), IntToStr(r));
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(sgrid.Cells(c, r), "");
    }
}

} // namespace
