/*
 * Checks that number readings kept by the grid never differ from a fresh reading of the cell's
 * text, for both readers, Val and StrToFloat. Each grid case reads all data cells once, changes
 * the grid or the decimal separator, and reads them all again, so a reading left over from before
 * the change is found. Results are compared as Reading values, bit by bit, and conversion errors
 * by their message. A second group of tests checks StrToFloatReadsAsVal, the claim that both
 * readers give the same value for a text.
 */
#include "graph/DataEditing.h"
#include "graph/GridClipboard.h"
#include "platform/Controls.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/SeparatorScope.h"

#include <cstring>
#include <functional>

namespace {

using case_name::PrintTo;

// What a reader makes of a text: refused, or accepted with the value's bits.
struct Reading {
    bool accepted = false;
    // Holds the ten bytes of an 80-bit value. Comparing bits tells -0 from +0, which == on the
    // numbers would not.
    unsigned char bits[10] = {};
    bool operator==(const Reading& other) const
    {
        return accepted == other.accepted && (!accepted || std::memcmp(bits, other.bits, sizeof bits) == 0);
    }
};

Reading Of(bool accepted, Extended value)
{
    Reading reading;
    reading.accepted = accepted;
    // After a refusal the variable may still hold the value of an earlier call, so it is not taken
    // over.
    if (accepted)
        std::memcpy(reading.bits, &value, sizeof reading.bits);
    return reading;
}

std::ostream& operator<<(std::ostream& out, const Reading& reading)
{
    return out << (reading.accepted ? "accepted" : "refused");
}

// Returns the message of a conversion error, or an empty text if the action went through. Other
// exceptions pass on and fail the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return "";
}

// Every data cell read through the grid, which keeps the readings, and read anew from its
// text: both ways give the same, the conversion error included.
void ExpectReadingsOfTheTexts(const std::string& step)
{
    // Empty cells are read as well, so rows that a change has emptied or moved are covered without
    // each case naming them.
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c) {
            const std::string text = sgrid.Cells(c, r);
            Extended kept = 0, read = 0;
            const bool keptVal = sgrid.CellValAccepts(c, r, kept);
            const bool readVal = ValAccepts(text, read);
            EXPECT_EQ(Of(keptVal, kept), Of(readVal, read))
                << step << ": Val of (" << c << ", " << r << ") \"" << text << "\"";
            const bool keptFloat = sgrid.CellTryStrToFloat(c, r, kept);
            const bool readFloat = TryStrToFloat(text, read);
            EXPECT_EQ(Of(keptFloat, kept), Of(readFloat, read))
                << step << ": StrToFloat of (" << c << ", " << r << ") \"" << text << "\"";
            EXPECT_EQ(ErrorOf([&] { sgrid.CellStrToFloat(c, r); }), ErrorOf([&] { StrToFloat(text); }))
                << step << ": error of (" << c << ", " << r << ")";
        }
}

struct ReadingsCase {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    // Runs between the two rounds of reading. It may act on the grid or on the separator alone.
    std::function<void()> change;
};

class GridReadings : public GridFixture, public testing::WithParamInterface<ReadingsCase> {};

// Stands before ReadingsCases because the rows there copy it during static initialization, which
// follows the order of definition.
const std::string LongText = "1.25000000000000000000";

// Most dangerous are changes that do not go through a single cell, such as sorting or assigning a
// whole grid. The separator case changes no text at all: with a comma StrToFloat no longer takes
// "1.5", while Val goes on accepting it, so a kept StrToFloat reading must not outlive the
// separator it was made with.
const std::vector<ReadingsCase> ReadingsCases = {
    {"a typed cell", {{"1", "2"}}, [] { sgrid.SetCells(2, 1, "x"); }},
    {"a refused cell typed anew", {{"1", "x"}}, [] { sgrid.SetCells(2, 1, "3"); }},
    {"a long text shortened", {{"1", LongText}}, [] { sgrid.SetCells(2, 1, "4"); }},
    {"a short text lengthened", {{"1", "4"}}, [] { sgrid.SetCells(2, 1, LongText); }},
    {"the cell deleted", {{"1", "2"}}, [] { DeleteCell(); }},
    {"the column deleted", {{"1", "2"}, {"3", "4"}}, [] { DeleteColumn(); }},
    {"pasted over", {{"1", "2"}, {"3", "4"}}, [] { PasteText("7\t8\r\n9\t10\r\n"); }},
    {"K added to the column",
     {{"1", "2"}, {"3", "y"}},
     [] {
         // Neither of the two calls below is given a column, so the column has to be selected
         // first.
         sgrid.SetCol(2);
         PrepareKColumn();
         TEdit k;
         k.SetText("0.5");
         ApplyKToColumn(k, true);
     }},
    {"rows compacted", {{"x", "1"}, {"5", "6"}, {"", ""}, {"2", "3e"}}, [] { CompactGrid(); }},
    {"rows sorted",
     {{"3", "30"}, {"1", LongText}, {"2", "20"}},
     [] {
         // SortGridByX orders only the counted rows, and nothing has counted them here; in the
         // next sorting case CompactGrid does it.
         NumRows = 3;
         SortGridByX();
     }},
    {"rows compacted and sorted", {{"9", "1"}, {"", "2"}, {"4", "5"}}, [] {
         CompactGrid();
         SortGridByX();
     }},
    {"the data grid cleared", {{"1", "2"}}, [] { ClearDataGrid(); }},
    {"rows cut off and added again",
     {{"1", "2"}, {"3", LongText}, {"5", "6"}},
     [] {
         // Leaves the heading and row 1. The rows added again must not bring back readings of the
         // 3 and 5 that stood there.
         sgrid.SetRowCount(2);
         sgrid.SetRowCount(41);
     }},
    {"the grid put back from a copy",
     {{"1", "2"}},
     [] {
         // The assignment below has to replace the readings of 8 and LongText along with the
         // texts.
         const TStringGrid saved = sgrid;
         sgrid.SetCells(1, 1, "8");
         sgrid.SetCells(2, 1, LongText);
         sgrid = saved;
     }},
    {"the decimal separator changed", {{"1.5", "1,5"}}, [] { SetDecimalSeparator(','); }},
    {"texts the two readers take apart",
     {{"E5", "1E0001"}, {"0E5000", "-."}, {"1E-5000", "  7"}},
     [] { SetDecimalSeparator(','); }},
};

TEST_P(GridReadings, FollowTheTexts)
{
    const SeparatorScope separator('.');
    FillRows(GetParam().rows);
    // This round also makes the grid read every cell, so there is something to go stale when the
    // change runs.
    ExpectReadingsOfTheTexts("before");
    GetParam().change();
    ExpectReadingsOfTheTexts("after");
}

INSTANTIATE_TEST_SUITE_P(Grid, GridReadings, testing::ValuesIn(ReadingsCases), ByCaseName());

struct AgreementCase {
    const char* name;
    std::string text;
};

class StrToFloatAgreement : public testing::TestWithParam<AgreementCase> {};

// Texts Val accepts: where StrToFloatReadsAsVal says so, StrToFloat reads them alike.
const std::vector<AgreementCase> AgreementCases = {
    {"plain", "12.5"},
    {"signs and blanks", "  -3.25"},
    {"the point alone", "."},
    {"a signed point", "-."},
    {"exponent without mantissa", "E5"},
    {"exponent of three digits", "1E999"},
    {"exponent of four digits", "1E0001"},
    {"exponent beyond StrToFloat's reading", "0E5000"},
    {"tiny beyond the range", "1E-5000"},
    {"signed exponent", "2.5e+12"},
    {"long mantissa", "123456789012345678901234.5"},
};

TEST_P(StrToFloatAgreement, HoldsWhereClaimed)
{
    const std::string& text = GetParam().text;
    Extended byVal = 0, byFloat = 0;
    // Every text in the table must be one that Val accepts; otherwise there would be no value to
    // compare with.
    ASSERT_TRUE(ValAccepts(text, byVal));
    {
        const SeparatorScope separator('.');
        // The claim is tested in one direction only: where it is not made, the readers may differ,
        // as they do for E5.
        if (StrToFloatReadsAsVal(text)) {
            ASSERT_TRUE(TryStrToFloat(text, byFloat));
            EXPECT_EQ(Of(true, byVal), Of(true, byFloat));
        }
    }
    const SeparatorScope separator(',');
    // With a comma the claim must be withdrawn for every text in the table, even for one without a
    // point, such as 1E999.
    EXPECT_FALSE(StrToFloatReadsAsVal(text));
}

INSTANTIATE_TEST_SUITE_P(NumberText, StrToFloatAgreement, testing::ValuesIn(AgreementCases), ByCaseName());

} // namespace
