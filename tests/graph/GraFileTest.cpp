/*
 * Checks import and export of GRA text files against the document's globals, the grid and the
 * settings boxes. GraLines builds a file from Block values and a trailer, GraText joins the lines,
 * and the table-driven reads compare the result with a document described through setter calls.
 * Those descriptions start from ClearedByRead and add what the reader had stored before it
 * stopped, so the order of the setters matters. The export tests fill the globals first, then
 * inspect the written text or load it again. Line indices rest on 15 attribute lines per block.
 */
#include "graph/dataC/GraFile.h"
#include "graph/dataC/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/SeparatorScope.h"

#include <filesystem>
#include <sstream>
#include <tuple>

namespace {

using case_name::PrintTo;

// One data-set block of a file to read.
struct Block {
    // The defaults describe a line graph without a fit. Fields stay text, which lets a case put a
    // value such as "two" or "3.5" on a line that the reader has to convert.
    explicit Block(std::vector<std::string> points, std::string oldCode = "1", std::string fitKind = "0",
                   std::string count = "", std::string attribute5 = "1")
        : points(std::move(points)), oldCode(std::move(oldCode)), fitKind(std::move(fitKind)), count(std::move(count)),
          attribute5(std::move(attribute5))
    {
    }
    std::vector<std::string> points;
    std::string oldCode;
    std::string fitKind;
    std::string count; // the point count line; the number of points when empty
    // Export writes 1 here for types 5 to 8 and 0 for the fits. On import it must convert to an
    // integer, yet it does not choose the graph type: code 3 with the default 1 is still expected
    // to give a fit.
    std::string attribute5;
};

// Holds 33 lines in fixed positions that tests address by index: 0 to 3 are the scales, 14 and 15
// the X label divisions and grid lines, 16 and 17 the same for Y, 24 the main title, 27 the X
// title and 30 the Y title. An inserted line shifts these and the cuts made in QuietEnds.
const std::vector<std::string> StandardTrailer = {
    "100", "-5", "1600.0", "0",                                  // Xmax, Xmin, Ymax, Ymin
    "0",   "0",  "1",      "1", "0", "0", "1", "1", "12", "1",   // skipped
    "4",   "2",  "5",      "1",                                  // X label divisions, X grid lines, the same for Y
    "4",   "5",  "1",      "0", "0", "0",                        // skipped
    "Main", "",  "",       "X title", "", "", "Y title", "", "",
};

// Writes N, then for each block its count, its set number from 1, its points and 15 attributes,
// and last the trailer. A block with two points takes 2 + 2 + 15 = 19 lines. With sets empty, N is
// the number of blocks; another text replaces it without changing the blocks, so N can disagree
// with what follows.
std::vector<std::string> GraLines(const std::vector<Block>& blocks, const std::string& sets = "",
                                  const std::vector<std::string>& trailer = StandardTrailer)
{
    std::vector<std::string> lines = {sets.empty() ? IntToStr(static_cast<Int64>(blocks.size())) : sets};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        lines.push_back(b.count.empty() ? IntToStr(static_cast<Int64>(b.points.size())) : b.count);
        lines.push_back(IntToStr(static_cast<Int64>(i) + 1));
        lines.insert(lines.end(), b.points.begin(), b.points.end());
        // Within the attributes the old code has offset 2, attribute 5 offset 4 and the fit kind
        // offset 5. PerGraphType looks up the same offsets in an exported file.
        for (const std::string& attribute :
             {std::string("0"), std::string("0"), b.oldCode, std::string(), b.attribute5, b.fitKind})
            lines.push_back(attribute);
        for (int a = 0; a < 7; ++a)
            lines.push_back("0");
        // When a file ends right after a block, the 6 is the last line read, and QuietEnds expects
        // it in all four scales.
        lines.push_back("4");
        lines.push_back("6");
    }
    lines.insert(lines.end(), trailer.begin(), trailer.end());
    return lines;
}

std::string GraText(const std::vector<Block>& blocks, const std::string& sets = "",
                    const std::vector<std::string>& trailer = StandardTrailer)
{
    return CrLf(GraLines(blocks, sets, trailer));
}

class GraFile : public DocumentFixture {
protected:
    GraFile() : DocumentFixture({LoadGraFile, SaveGraFile, "doc.gra", true}) {}

    // What the standard trailer sets.
    static void TrailerRead()
    {
        // The arguments go Ymax, Ymin, Xmax, Xmin, while the trailer has the X pair first.
        SetScales("1600.0", "0", "100", "-5");
        XLabelDivisions = 4;
        YLabelDivisions = 5;
        // Grid counts are products of label divisions and grid lines: 4 x 2 = 8 for X and 5 x 1 =
        // 5 for Y.
        SetGrids("8", "5");
        SetTitles("Y title", "X title", "Main");
        CurrentDataSet = 1;
    }

    // A read through the standard trailer: the rows, NumRows and the fit type of the last block.
    static void ReadToTheEnd(const Cells& rows, Integer numRows, Integer fitType)
    {
        // Has to come first, because it describes the emptied document and the later calls put the
        // imported values over it. Graph types stay as the read reset them, so a case whose sets
        // are not lines assigns them afterwards.
        ClearedByRead();
        FillRows(rows);
        NumRows = numRows;
        FitType = fitType;
        TrailerRead();
    }
};

// ---- writing ----

// The whole file the two rows of the first export case give.
const std::string TwoRowsExport = std::string(LUMI_SOURCE_DIR) + "/tests/graph/data/export.gra";

class GraFileExport : public GraFile, public testing::WithParamInterface<WriteCase> {
public:
    static std::vector<WriteCase> Cases();
};

std::vector<WriteCase> GraFileExport::Cases()
{
    return {
        {"two rows filled only in Y1: 130 lines",
         [] {
             FillRows({{"1", "10"}, {"2.5", "20"}});
             NumRows = 2;
         },
         ReadWholeFile(TwoRowsExport)},
        {"cell texts unchanged, fits, box texts as typed, grid lines per label division",
         [] {
             // A row belongs to a set when its Y cell is filled, even without an X: row 2 gives "
             // 6". Each set writes its points first and pads with 1E+4932 pairs up to NumRows + 5
             // lines, so set 2 has one point and seven pads for 3 + 5 = 8.
             FillRows({{"abc", "5", "", "", "1,5"}, {"", "6"}, {"7", "", "8"}});
             NumRows = 3;
             // The old codes become 2, 5, 4 and 3. Type 23 also turns attribute 5 to 0 and gives a
             // fit kind of 23 - 16 = 7.
             SetGraphTypes(6, 7, 8, 23);
             SetScaleTexts("", "-2E3", "1.50", "x");
             // Grid lines per label division come from an integer division, with 1 written where
             // that gives 0: 3 / 6 becomes 1 for X, and 40 / 8 gives 5 for Y.
             XGridCount = 3;
             XLabelDivisions = 6;
             YGridCount = 40;
             YLabelDivisions = 8;
             SetTitles("Y", "X", "M");
         },
         CrLf({"4",
          "8", "1", "abc 5", " 6", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932",
          "1E+4932 1E+4932", "1E+4932 1E+4932", "0", "0", "2", "", "1", "0", "0", "0", "0", "0", "0", "0", "0", "4", "6",
          "8", "2", "7 8", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932",
          "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "0", "0", "5", "", "1", "0", "0", "0", "0", "0",
          "0", "0", "0", "4", "6",
          "8", "3", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932",
          "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "0", "0", "4", "", "1", "0", "0", "0", "0", "0",
          "0", "0", "0", "4", "6",
          "8", "4", "abc 1,5", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932",
          "1E+4932 1E+4932", "1E+4932 1E+4932", "1E+4932 1E+4932", "0", "0", "3", "", "0", "7", "0", "0", "0", "0",
          "0", "0", "0", "4", "6",
          "1.50", "x", "", "-2E3", "0", "0", "1", "1", "0", "0", "1", "1", "8", "1", "6", "1", "8", "5", "6", "8",
          "1", "0", "0", "0", "M", "", "", "X", "", "", "Y", "", ""})},
    };
}

TEST_P(GraFileExport, ExportsTheDocument)
{
    ExpectWrite(GetParam());
}

INSTANTIATE_TEST_SUITE_P(GraFile, GraFileExport, testing::ValuesIn(GraFileExport::Cases()), ByCaseName());

// The sum is N, four blocks of 2 + 7 + 15 = 24 lines and a trailer of 33: 1 + 96 + 33 = 130. The 7
// stands for two rows plus five padding lines.
TEST(GraFileExportOfTwoRows, Has130Lines)
{
    const std::string text = ReadWholeFile(TwoRowsExport);
    std::size_t lines = 0;
    // Counts terminators, so a last line without CR LF would not be counted. Moving on by 2 keeps
    // the same terminator from being found again.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", end + 2))
        ++lines;
    EXPECT_EQ(lines, 130u) << TwoRowsExport;
}

struct AttributeCase {
    const char* name;
    Integer graphType;
    std::string oldCode, attribute5, fitKind;
};

class GraFileAttributeLines : public GraFile, public testing::WithParamInterface<AttributeCase> {};

// Types 17 to 24 share old code 3 and attribute 5, and differ only in the fit kind, which is the
// type minus 16. Without that line the eight fits could not be told apart on import.
const std::vector<AttributeCase> AttributeCases = {
    {"line", 5, "1", "1", "0"},
    {"bar", 6, "2", "1", "0"},
    {"bar and line", 7, "5", "1", "0"},
    {"only points", 8, "4", "1", "0"},
    {"linear fit", 17, "3", "0", "1"},
    {"2nd order fit", 18, "3", "0", "2"},
    {"3rd order fit", 19, "3", "0", "3"},
    {"4th order fit", 20, "3", "0", "4"},
    {"5th order fit", 21, "3", "0", "5"},
    {"power fit", 22, "3", "0", "6"},
    {"exponential fit", 23, "3", "0", "7"},
    {"natural log fit", 24, "3", "0", "8"},
};

TEST_P(GraFileAttributeLines, PerGraphType)
{
    const AttributeCase& c = GetParam();
    // Only set 2 is changed, so the closing check on set 1 shows that one block's attributes do
    // not spill into another.
    GraphType[2] = c.graphType;
    SaveGraFile(Path());
    std::istringstream text(ReadWholeFile(Path()));
    std::vector<std::string> lines;
    // std::getline stops at LF, so a line ending in CR LF still carries its CR, which is cut off
    // before the comparison.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(0, line.size() - 1));
    // Block 2 of a file with NumRows 0 starts at index 23: count, set, 5 fillers.
    const std::size_t attributes = 23 + 2 + 5;
    EXPECT_EQ(lines[attributes + 2], c.oldCode) << c.graphType;
    EXPECT_EQ(lines[attributes + 4], c.attribute5) << c.graphType;
    EXPECT_EQ(lines[attributes + 5], c.fitKind) << c.graphType;
    LoadGraFile(Path());
    EXPECT_EQ(GraphType[2], c.graphType) << "imported again";
    EXPECT_EQ(GraphType[1], gtLine);
}

INSTANTIATE_TEST_SUITE_P(GraFile, GraFileAttributeLines, testing::ValuesIn(AttributeCases), ByCaseName());

TEST_F(GraFile, ExportReadsBack)
{
    // Set 1 has Y values at 1.50 and -4, set 2 adds 0.1234567890123 and set 4 adds 2E9. That moves
    // -4 from the fourth row to the second. Import also rewrites the numbers, so 1.50 comes back
    // as 1.5 and 0.1234567890123 is cut to nine digits.
    FillRows({{"1.50", "2", "", "-3", ""}, {"0.1234567890123", "", "5", "", ""}, {"2E9", "", "", "", "1e-12"},
              {"-4", "1", "1", "1", "1"}});
    NumRows = 4;
    SetGraphTypes(19, 7, 8, 24);
    // Ymax 0.5 lies below Ymin 1234567.5, and both are expected back in their own places: neither
    // export nor import sorts a pair of scales.
    SetScaleTexts("0.5", "1234567.5", "160.0000", "-2.5");
    XGridCount = 12;
    XLabelDivisions = 4;
    YGridCount = 3;
    YLabelDivisions = 6;
    SetTitles("Y \xe9", "", "Main");
    CurrentDataSet = 3;
    SaveGraFile(Path());
    LoadGraFile(Path());
    // Rows in the order their X first comes, set by set.
    EXPECT_EQ(Rows(5), (Cells{{"1.5", "2", "", "-3", ""},
                              {"-4", "1", "1", "1", "1"},
                              {".123456789", "", "5", "", ""},
                              {"2.000E+0009", "", "", "", "1.000E-0012"},
                              {"", "", "", "", ""}}));
    EXPECT_EQ(NumRows, 4);
    EXPECT_EQ(GraphType[1], 19);
    EXPECT_EQ(GraphType[2], 7);
    EXPECT_EQ(GraphType[3], 8);
    EXPECT_EQ(GraphType[4], 24);
    // FitType follows the last block read: type 24 of set 4 has fit kind 24 - 16 = 8.
    EXPECT_EQ(FitType, 8);
    EXPECT_EQ(SettingsBoxes.Edit5.Text(), "160");
    EXPECT_EQ(SettingsBoxes.Edit7.Text(), "-2.5");
    EXPECT_EQ(SettingsBoxes.Edit4.Text(), "0.5");
    EXPECT_EQ(SettingsBoxes.Edit6.Text(), "1234567.5");
    EXPECT_EQ(Xmax, 160);
    EXPECT_EQ(Xmin, -2.5L);
    EXPECT_EQ(Ymax, 0.5L);
    EXPECT_EQ(Ymin, 1234567.5L);
    // A Y grid count of 3 with 6 label divisions comes back as 6.
    EXPECT_EQ(XGridCount, 12);
    EXPECT_EQ(YGridCount, 6);
    EXPECT_EQ(SettingsBoxes.Edit9.Text(), "12");
    EXPECT_EQ(SettingsBoxes.Edit8.Text(), "6");
    EXPECT_EQ(MainTitle, "Main");
    EXPECT_EQ(XAxisTitle, "");
    EXPECT_EQ(YAxisTitle, "Y \xe9");
    EXPECT_EQ(CurrentDataSet, 1);
}

// ---- reading ----

struct PointLineCase {
    const char* name;
    const char* line;
    Cells row; // empty when the point is dropped
};

class GraFilePointLines : public GraFile, public testing::WithParamInterface<PointLineCase> {};

// The upper bound is 1E490: that X is kept, while an X of 1.0001E490 or a Y of 1E491 drops the
// point. The padding pairs of an export lie above it and so add no rows. An X of -1E4932 is kept,
// so the bound does not apply to the magnitude. Only blanks separate the two numbers; a TAB is
// accepted at the start but spoils the pair when it stands between them.
const std::vector<PointLineCase> PointLineCases = {
    {"X and Y", "2.5 7", {{"2.5", "7"}}},
    {"blanks around and between", "   2.5    7  ", {{"2.5", "7"}}},
    {"control characters around", "\t2.5 7\x01", {{"2.5", "7"}}},
    {"X alone", "2.5", {}},
    {"a TAB between", "2.5\t7", {}},
    {"a decimal comma", "2,5 7", {}},
    {"three numbers", "2.5 7 8", {}},
    {"a point ending Y", "2.5 7.", {{"2.5", "7"}}},
    {"signs and no leading digit", "-.5 +3", {{"-.5", "3"}}},
    {"exponents with and without digits before", "E5 1e3", {{"0", "1000"}}},
    {"leading zeros dropped", "0.1 -0.25", {{".1", "-.25"}}},
    {"X of minus 1E4932", "-1E4932 1", {{"-1.000E+4932", "1"}}},
    {"X of 1E490", "1E490 1", {{"1.000E+0490", "1"}}},
    {"X above 1E490", "1.0001E490 1", {}},
    {"Y of 1E491", "1 1E491", {}},
    {"the no-point pair", "1E+4932 1E+4932", {}},
    {"X beyond Extended", "1E5000 1", {}},
    {"empty line", "", {}},
    {"a blank", " ", {}},
    {"Y with a decimal comma", "3 1,5", {}},
};

TEST_P(GraFilePointLines, Parses)
{
    const PointLineCase& c = GetParam();
    SetUpPriorDocument();
    EXPECT_EQ(Read(GraText({Block{{c.line}}})), "") << c.line;
    const int rows = static_cast<int>(c.row.size());
    EXPECT_EQ(NumRows, rows) << c.line;
    // A dropped point must leave the first row empty too. NumRows alone would not reveal an X or Y
    // left behind in the grid.
    const Cells expected = c.row.empty() ? Cells{{"", ""}} : c.row;
    EXPECT_EQ(Rows(1, 2), expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(GraFile, GraFilePointLines, testing::ValuesIn(PointLineCases), ByCaseName());

// Reads over the prior document, one table of them for each matter.
class GraFileRead : public GraFile, public testing::WithParamInterface<ReadCase> {
public:
    static std::vector<ReadCase> DataSetCounts();
    static std::vector<ReadCase> MergesPointsByX();
    static std::vector<ReadCase> QuietEnds();
    static std::vector<ReadCase> ConversionErrors();
};

TEST_P(GraFileRead, LeavesItsDocument)
{
    ExpectRead(GetParam());
}

std::vector<ReadCase> GraFileRead::DataSetCounts()
{
    const Block a{{"1 10", "2 20"}, "2"};
    const Block b{{"2 200", "3 300"}, "4"};
    const Block c{{"3 3000"}, "5"};
    const Block d{{"1 1", "4 4"}, "3", "3"};
    const Block e{{"5 5", "6 6"}};
    const Block f{{"7 7"}};
    // N says six, but only four full blocks follow; the last two sets are added by hand as a count
    // and a set number. Skipping a set passes over its count plus 15 attribute lines: -15 gives 0
    // and -20 gives less than 0, so nothing more is passed over and the trailer stays aligned.
    std::vector<std::string> lines = GraLines({a, b, c, d}, "6", {});
    for (const char* line : {"-15", "5", "-20", "6"})
        lines.push_back(line);
    lines.insert(lines.end(), StandardTrailer.begin(), StandardTrailer.end());
    const std::string negativeSkips = CrLf(lines);
    // Both files of six sets: the first four read, the other two skipped.
    const auto fourSetsRead = [] {
        // The fit type is 3, from set 4. The skipped blocks of the plain file carry fit kind 0,
        // which must not replace it.
        ReadToTheEnd({{"1", "10", "", "", "1"}, {"2", "20", "200", "", ""}, {"3", "", "300", "3000", ""},
                      {"4", "", "", "", "4"}},
                     4, 3);
        SetGraphTypes(gtBar, gtOnlyPoints, gtBarAndLine, 19);
    };
    // An N of 0, 22 or -1 ends the import right after the clearing, so the bar type of the first
    // block does not show. A point count of -3 acts like 0: no points are read, but the attributes
    // after it still set the graph type.
    return {
        {"N = 0: the grid emptied, nothing else", GraText({a}, "0"), "", [] { ClearedByRead(); }},
        {"N = 22", GraText({a, b, c, d, e, f}, "22"), "", [] { ClearedByRead(); }},
        {"N = -1", GraText({a}, "-1"), "", [] { ClearedByRead(); }},
        {"N = 1", GraText({a}), "",
         [] {
             ReadToTheEnd({{"1", "10"}, {"2", "20"}}, 2, 0);
             GraphType[1] = gtBar;
         }},
        {"N = 6: sets 5 and 6 skipped by their counts", GraText({a, b, c, d, e, f}), "", fourSetsRead},
        {"skipped sets with counts of -15 and -20 skip only their two lines", negativeSkips, "", fourSetsRead},
        {"a point count of 0 and of -3", GraText({Block{{}, "2"}, Block{{}, "4", "0", "-3"}}), "",
         [] {
             ReadToTheEnd({}, 0, 0);
             GraphType[1] = gtBar;
             GraphType[2] = gtOnlyPoints;
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(DataSetCounts, GraFileRead, testing::ValuesIn(GraFileRead::DataSetCounts()), ByCaseName());

// A point is matched against the value that a row's X cell reads back as, not against the number
// first read. 2.0001E9 is stored as 2.000E+0009, which reads as 2E9, so the next 2.0001E9 opens
// another row. Where several rows read back alike, the first takes the point: 2000000000 goes to
// the row made by 2E9, not to the one below it.
std::vector<ReadCase> GraFileRead::MergesPointsByX()
{
    // .1234567890123 is written as .123456789, which reads back as another value.
    return {
        {"two sets sharing X; an X only in the second set appended after the first set's rows",
         GraText({Block{{"1 10", "2 20", "3 30"}}, Block{{"2 200", "5 500", "1 100"}}}), "",
         [] { ReadToTheEnd({{"1", "10", "100"}, {"2", "20", "200"}, {"3", "30", ""}, {"5", "", "500"}}, 4, 0); }},
        {"within a set the later point wins", GraText({Block{{"1 10", "1.0 11", "1e0 12"}}}), "",
         [] { ReadToTheEnd({{"1", "12"}}, 1, 0); }},
        {"an X that does not fit into its text never merges",
         GraText({Block{{"0.1234567890123 1", "0.1234567890123 2"}}, Block{{"0.1234567890123 3"}}}), "",
         [] { ReadToTheEnd({{".123456789", "1"}, {".123456789", "2"}, {".123456789", "", "3"}}, 3, 0); }},
        {"a point at the value a cell reads back as merges into that cell's row",
         GraText({Block{{"0.1234567890123 1", "0.123456789 2"}}, Block{{".1234567890 3"}}}), "",
         [] { ReadToTheEnd({{".123456789", "2", "3"}}, 1, 0); }},
        {"-0 and +0 are one X", GraText({Block{{"0 1", "-0 2"}}, Block{{"-0.0 3", "+0e5 4"}}}), "",
         [] { ReadToTheEnd({{"0", "2", "4"}}, 1, 0); }},
        {"exponent texts merge only when they read back exactly",
         GraText({Block{{"2E9 1", "2.0001E9 2"}}, Block{{"2000000000 3", "2.0001E9 4"}}}), "",
         [] { ReadToTheEnd({{"2.000E+0009", "1", "3"}, {"2.000E+0009", "2", ""}, {"2.000E+0009", "", "4"}}, 3, 0); }},
        {"dropped points leave no row", GraText({Block{{"1 x", "x 1", "1E491 1", "1 2"}}}), "",
         [] { ReadToTheEnd({{"1", "2"}}, 1, 0); }},
    };
}

INSTANTIATE_TEST_SUITE_P(MergesPointsByX, GraFileRead, testing::ValuesIn(GraFileRead::MergesPointsByX()), ByCaseName());

// The cells are written as Val reads them, so points merge and the next clean-up keeps them
// whatever the locale's separator.
TEST_F(GraFile, ImportedDecimalsMergeAndSurviveTheCleanUpInACommaLocale)
{
    // Declared before Read and alive until the end of the test, so both the import and CompactGrid
    // run with the comma.
    const SeparatorScope comma(',');
    SetUpPriorDocument();
    std::vector<std::string> trailer = StandardTrailer;
    // Replaces the one scale written with a decimal point, so the scales do not depend on the
    // separator and only the points are under test.
    trailer[2] = "1600";
    const std::string error =
        Read(GraText({Block{{"0.5 1", "0.5 2.25", "2 3", "2 -0.125"}}, Block{{"0.5 7.5", "1e-3 8"}}}, "", trailer));
    EXPECT_EQ(error, "");
    // X 0.5 takes 1, then 2.25 from set 1 and 7.5 from set 2, all in one row. This works only if
    // the stored .5 reads back as 0.5.
    const Cells imported = {{".5", "2.25", "7.5"}, {"2", "-.125", ""}, {".001", "", "8"}, {"", "", ""}};
    EXPECT_EQ(Rows(4, 3), imported);
    EXPECT_EQ(NumRows, 3);
    CompactGrid();
    EXPECT_EQ(Rows(4, 3), imported);
    EXPECT_EQ(NumRows, 3);
}

TEST_F(GraFile, ImportGrowsTheGridTenRowsAtATime)
{
    std::vector<std::string> points;
    for (int i = 1; i <= 100; ++i)
        points.push_back(IntToStr(i) + " " + IntToStr(-i));
    EXPECT_EQ(Read(GraText({Block{points}})), "");
    EXPECT_EQ(NumRows, 100);
    // Before each point: grow when the rows so far reach the grid's last five.
    EXPECT_EQ(sgrid.RowCount(), 111);
    EXPECT_EQ(sgrid.Cells(1, 100), "100");
    EXPECT_EQ(sgrid.Cells(2, 100), "-100");
    // Added rows carry their number in column 0 even when no point reaches them.
    EXPECT_EQ(sgrid.Cells(0, 110), "110");
}

TEST_F(GraFile, ManyRowsMergeAsFew)
{
    // Thousands of X values, met again in reverse order by the second set and in other texts
    // by the third, which adds a hundred new ones.
    std::vector<std::string> first, second, third;
    // Each X arrives in three spellings. For 1.5 these are 1.5, then 1.50 at i = 3000 of the
    // second set with Y -3000, then 15e-1 with Y 7, which gives the row 1.5, 1, -3000, 7. The .25
    // values match no row and land after the first 3000.
    for (int i = 1; i <= 3000; ++i) {
        first.push_back(IntToStr(i) + ".5 " + IntToStr(i));
        second.push_back(IntToStr(3001 - i) + ".50 " + IntToStr(-i));
        third.push_back(IntToStr(i) + "5e-1 7");
        if (i <= 100)
            third.push_back(IntToStr(i) + ".25 8");
    }
    EXPECT_EQ(Read(GraText({Block{first}, Block{second}, Block{third}})), "");
    EXPECT_EQ(NumRows, 3100);
    // Fetches one row more than NumRows, to show that the row after the last is empty. Index 0 is
    // the first data row.
    const Cells rows = Rows(3101, 4);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1.5", "1", "-3000", "7"}));
    EXPECT_EQ(rows[2999], (std::vector<std::string>{"3000.5", "3000", "-1", "7"}));
    EXPECT_EQ(rows[3000], (std::vector<std::string>{"1.25", "", "", "8"}));
    EXPECT_EQ(rows[3099], (std::vector<std::string>{"100.25", "", "", "8"}));
    EXPECT_EQ(rows[3100], (std::vector<std::string>{"", "", "", ""}));
}

struct GridCountCase {
    const char* name;
    std::string labelDivisions, gridLines;
    Integer gridCount;
};

// A case on the X axis (false) or the Y axis (true).
class GraFileGridCountRule : public GraFile,
                             public testing::WithParamInterface<std::tuple<GridCountCase, bool>> {};

// The grid count is the product when that is at most 40 and not below -2147483648; otherwise it is
// the label-division count. So 3 x 13 = 39 stays, while 3 x 14 = 42 gives 3. The product needs
// more than 32 bits: 65536 x 65536 would wrap to 0, pass the limit and give 0 instead of 65536. At
// the low end, 2 x -1073741825 = -2147483650 is one step too far and gives 2.
const std::vector<GridCountCase> GridCountCases = {
    {"4 x 2", "4", "2", 8},
    {"4 x 30", "4", "30", 4},
    {"3 x 13", "3", "13", 39},
    {"3 x 14", "3", "14", 3},
    {"1 x 40", "1", "40", 40},
    {"1 x 41", "1", "41", 1},
    {"65536 x 65536", "65536", "65536", 65536},
    {"-65536 x 65536", "-65536", "65536", -65536},
    {"-2 x 3", "-2", "3", -6},
    {"0 x 5", "0", "5", 0},
    {"2 x -1073741824", "2", "-1073741824", -2147483647 - 1},
    {"2 x -1073741825", "2", "-1073741825", 2},
};

TEST_P(GraFileGridCountRule, Reads)
{
    const auto& [c, y] = GetParam();
    SetUpPriorDocument();
    std::vector<std::string> trailer = StandardTrailer;
    trailer[y ? 16 : 14] = c.labelDivisions;
    trailer[y ? 17 : 15] = c.gridLines;
    EXPECT_EQ(Read(GraText({Block{{"1 1"}}}, "", trailer)), "");
    const std::string name = (y ? "Y " : "X ") + c.labelDivisions + " x " + c.gridLines;
    EXPECT_EQ(y ? YLabelDivisions : XLabelDivisions, StrToInt(c.labelDivisions)) << name;
    EXPECT_EQ(y ? YGridCount : XGridCount, c.gridCount) << name;
    // The box shows the resulting count, not the grid lines from the file. X belongs to Edit9 and
    // Y to Edit8.
    EXPECT_EQ((y ? SettingsBoxes.Edit8 : SettingsBoxes.Edit9).Text(), IntToStr(c.gridCount)) << name;
}

std::string GridCountName(const testing::TestParamInfo<std::tuple<GridCountCase, bool>>& info)
{
    // GoogleTest needs unique names within an instantiation, and each case runs once per axis, so
    // the axis becomes part of the name.
    return (std::get<1>(info.param) ? "Y_" : "X_") + CaseName(std::get<0>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(GraFile, GraFileGridCountRule,
                         testing::Combine(testing::ValuesIn(GridCountCases), testing::Bool()), GridCountName);

struct ScaleTextCase {
    const char* name;
    std::string text;
    std::string box;
    Extended value;
};

class GraFileScaleTexts : public GraFile, public testing::WithParamInterface<ScaleTextCase> {};

// In these cases a text of up to seven characters reaches the box unchanged, blanks included, and
// a longer one is rewritten. The variable takes the value of the full text either way:
// 3.00000000000001 shows as 3, while Xmax keeps the digits.
const std::vector<ScaleTextCase> ScaleTextCases = {
    {"whole number", "160", "160", 160},
    {"a trailing zero kept", "1.50", "1.50", 1.5L},
    {"seven digits", "1234567", "1234567", 1234567},
    {"zeros after the point dropped", "160.0000", "160", 160},
    {"the leading zero dropped", "0.12345678", ".12345678", 0.12345678L},
    {"a blank on either side kept", " 2.5 ", " 2.5 ", 2.5L},
    {"two blanks on either side dropped", "  -2.5  ", "-2.5", -2.5L},
    {"an exponent without digits", "1E", "1E", 1},
    {"more digits than the box shows", "3.00000000000001", "3", 3.00000000000001L},
};

TEST_P(GraFileScaleTexts, Reads)
{
    const ScaleTextCase& c = GetParam();
    SetUpPriorDocument();
    std::vector<std::string> trailer = StandardTrailer;
    trailer[0] = trailer[1] = trailer[2] = trailer[3] = c.text;
    EXPECT_EQ(Read(GraText({Block{{"1 1"}}}, "", trailer)), "") << c.text;
    EXPECT_EQ(SettingsBoxes.Edit5.Text(), c.box) << c.text;
    EXPECT_EQ(SettingsBoxes.Edit7.Text(), c.box) << c.text;
    EXPECT_EQ(SettingsBoxes.Edit4.Text(), c.box) << c.text;
    EXPECT_EQ(SettingsBoxes.Edit6.Text(), c.box) << c.text;
    EXPECT_EQ(Xmax, c.value) << c.text;
    EXPECT_EQ(Ymin, c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(GraFile, GraFileScaleTexts, testing::ValuesIn(ScaleTextCases), ByCaseName());

std::vector<ReadCase> GraFileRead::QuietEnds()
{
    const Block a{{"1 10", "2 20"}, "2"};
    const Block b{{"2 200", "5 500", "6 600"}, "3", "3"};
    // Cuts between lines, never inside one. The count must not exceed the number of lines, since
    // resize would then append empty ones.
    const auto cut = [](std::vector<std::string> lines, std::size_t count) {
        lines.resize(count);
        return CrLf(lines);
    };
    const std::vector<std::string> whole = GraLines({a, b});
    // Index 0 N; 1..19 block 1 (count, set, 2 points, 15 attributes); 20..39 block 2; the trailer.
    const auto blocksRead = [] {
        // NumRows is part of this state because both blocks were read to their end. A file that
        // stops inside a block leaves it as it was after the clearing.
        ClearedByRead();
        FillRows({{"1", "10", ""}, {"2", "20", "200"}, {"5", "", "500"}, {"6", "", "600"}});
        NumRows = 4;
        GraphType[1] = gtBar;
        GraphType[2] = 19;
        FitType = 3;
    };
    // A missing scale reuses the last line read: cut to 42 lines, the file ends with 100 and -5,
    // so Xmax is 100 and the other three are -5. Later values have no such reuse and keep their
    // old contents. Cut to 8 lines, it ends at the old code of block 1, three lines before the fit
    // kind, so the type stays reset. CurrentDataSet becomes 1 only after the Y title is read.
    return {
        {"empty file", "", "", [] { ClearedByRead(); }},
        {"after the last block: all four scales from the last line read, then quit", cut(whole, 40), "",
         [=] {
             blocksRead();
             SetScales("6", "6", "6", "6");
         }},
        {"after two scales: the other two from the second", cut(whole, 42), "",
         [=] {
             blocksRead();
             SetScales("-5", "-5", "100", "-5");
         }},
        {"inside the points of block 2: the points so far stay, NumRows does not change", cut(whole, 23), "",
         [] {
             ClearedByRead();
             FillRows({{"1", "10", ""}, {"2", "20", "200"}});
             GraphType[1] = gtBar;
             FitType = 0;
         }},
        {"inside the attributes of block 1", cut(whole, 8), "",
         [] {
             ClearedByRead();
             FillRows({{"1", "10"}, {"2", "20"}});
         }},
        {"after the X label divisions", cut(whole, 40 + 4 + 10 + 1), "",
         [=] {
             blocksRead();
             TrailerRead();
             SetGrids("16", "15");
             YLabelDivisions = 9;
             SetTitles("old Y", "old X", "old main");
             CurrentDataSet = 4;
         }},
        {"before the Y axis title: CurrentDataSet stays", cut(whole, whole.size() - 3), "",
         [=] {
             blocksRead();
             TrailerRead();
             YAxisTitle = "old Y";
             CurrentDataSet = 4;
         }},
        {"without the last two empty lines: complete", cut(whole, whole.size() - 2), "",
         [=] {
             blocksRead();
             TrailerRead();
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(QuietEnds, GraFileRead, testing::ValuesIn(GraFileRead::QuietEnds()), ByCaseName());

std::vector<ReadCase> GraFileRead::ConversionErrors()
{
    const Block a{{"1 10", "2 20"}, "2"};
    std::vector<std::string> badScale = StandardTrailer;
    // Index 1 is Xmin. Xmax comes before it and is already stored; Ymax and Ymin are not reached.
    badScale[1] = "abc";
    std::vector<std::string> badDivisions = StandardTrailer;
    // 5.0 is a number but not an integer text. The X pair is already read, while the Y label
    // divisions and grid count keep the earlier 9 and 15.
    badDivisions[16] = "5.0";
    // An error does not roll the import back: whatever came before the bad line stays. Points
    // enter the grid as they are read, a set's graph type waits for its fit kind, and NumRows
    // waits for the end of the blocks. So x in attribute 5 of set 2 leaves the point 3 3 in the
    // grid, but neither the type nor the row count follows.
    return {
        {"not a GRA file: the grid emptied and the graph types reset first",
         CrLf({"Orvik Graph v4.0", "1", "2", "3", "4", "5", "********"}),
         "'Orvik Graph v4.0' is not a valid integer value", [] { ClearedByRead(); }},
        {"a point count", GraText({a, Block{{"3 3"}, "1", "0", "two"}}), "'two' is not a valid integer value",
         [] {
             ClearedByRead();
             FillRows({{"1", "10"}, {"2", "20"}});
             GraphType[1] = gtBar;
             FitType = 0;
         }},
        {"attribute 5 must be an integer", GraText({a, Block{{"3 3"}, "4", "0", "", "x"}}),
         "'x' is not a valid integer value",
         [] {
             ClearedByRead();
             FillRows({{"1", "10", ""}, {"2", "20", ""}, {"3", "", "3"}});
             GraphType[1] = gtBar;
             FitType = 0;
         }},
        {"a fit kind", GraText({Block{{"1 1"}, "3", "3.5"}}), "'3.5' is not a valid integer value",
         [] {
             ClearedByRead();
             FillRows({{"1", "1"}});
         }},
        {"a scale: the boxes before it set, its own box unchanged", GraText({a}, "", badScale),
         "'abc' is not a valid floating point value",
         [] {
             ClearedByRead();
             FillRows({{"1", "10"}, {"2", "20"}});
             NumRows = 2;
             GraphType[1] = gtBar;
             FitType = 0;
             SetScale(SettingsBoxes.Edit5, Xmax, "100");
         }},
        {"a label-division count", GraText({a}, "", badDivisions), "'5.0' is not a valid integer value",
         [] {
             ReadToTheEnd({{"1", "10"}, {"2", "20"}}, 2, 0);
             GraphType[1] = gtBar;
             YLabelDivisions = 9;
             SetGrid(SettingsBoxes.Edit8, YGridCount, "15");
             SetTitles("old Y", "old X", "old main");
             CurrentDataSet = 4;
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(ConversionErrors, GraFileRead, testing::ValuesIn(GraFileRead::ConversionErrors()),
                         ByCaseName());

struct GraphTypeCodeCase {
    const char* name;
    std::string oldCode, fitKind;
    Integer graphType;
};

// Neither the code nor the sum is checked for range. Codes 0, 6, 9 and -1 act like 3, a kind of
// -20 gives -20 + 16 = -4, and 2147483647 + 16 wraps to 2147483663 - 4294967296 = -2147483633.
class GraFileOddGraphTypeCodes : public GraFile, public testing::WithParamInterface<GraphTypeCodeCase> {};

// Every code but 1, 2, 4 and 5 takes the fit kind plus 16.
const std::vector<GraphTypeCodeCase> GraphTypeCodeCases = {
    {"code 1 is a line", "1", "7", 5},
    {"code 2 is a bar", "2", "7", 6},
    {"code 4 is only points", "4", "7", 8},
    {"code 5 is bar and line", "5", "7", 7},
    {"code 3 is a fit", "3", "2", 18},
    {"code 0", "0", "1", 17},
    {"code 6", "6", "0", 16},
    {"negative code and fit kind", "-1", "-20", -4},
    {"the largest fit kind", "9", "2147483647", -2147483633},
};

TEST_P(GraFileOddGraphTypeCodes, Reads)
{
    const GraphTypeCodeCase& c = GetParam();
    SetUpPriorDocument();
    EXPECT_EQ(Read(GraText({Block{{"1 1"}, c.oldCode, c.fitKind}})), "");
    EXPECT_EQ(GraphType[1], c.graphType) << c.oldCode << " " << c.fitKind;
    // FitType takes the fit kind as read, even for codes 1, 2, 4 and 5, whose graph type does not
    // use it.
    EXPECT_EQ(FitType, StrToInt(c.fitKind));
}

INSTANTIATE_TEST_SUITE_P(GraFile, GraFileOddGraphTypeCodes, testing::ValuesIn(GraphTypeCodeCases), ByCaseName());

TEST_F(GraFile, MissingFileRaisesFileNotFound)
{
    SetUpPriorDocument();
    // The description must be the same after the failed load, so the file has to be opened before
    // the grid or any setting is cleared.
    const std::string before = DescribeDocument();
    try {
        LoadGraFile(dir_.File("missing.gra"));
        FAIL();
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message(), "File not found");
    }
    EXPECT_EQ(DescribeDocument(), before);
}

TEST_F(GraFile, FailedSaveLeavesTheOldFileWhole)
{
    const std::string old = "4\r\n";
    WriteWholeFile(Path(), old);
    // A label-division count of 0 from an earlier import: the division fails.
    XLabelDivisions = 0;
    // The division by 0 comes up while the text is being produced. For the old content to survive,
    // the target must stay untouched until that text is complete.
    EXPECT_THROW(SaveGraFile(Path()), EDivByZero);
    EXPECT_EQ(ReadWholeFile(Path()), old);
    // Needed for the folder case: with 0 still in place, the save would stop at the division and
    // raise the other exception.
    XLabelDivisions = 4;

    const std::string folder = dir_.File("folder.gra");
    std::filesystem::create_directory(folder);
    EXPECT_THROW(SaveGraFile(folder), EInOutError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(GraFile, ExportOfTheLowestGridCountByMinusOne)
{
    // Written as a difference because 2147483648 does not fit a 32-bit int, and the minus would be
    // applied only after the literal.
    XGridCount = -2147483647 - 1;
    XLabelDivisions = -1;
    SaveGraFile(Path());
    const std::string text = ReadWholeFile(Path());
    // -2147483648 / -1 is 2147483648, one above the 32-bit maximum, so the quotient needs a wider
    // type. In the run searched for, -1 and 2147483648 are the X pair and 4 and 2 the Y pair,
    // followed by both label-division counts once more.
    EXPECT_NE(text.find("\r\n5\r\n1\r\n-1\r\n2147483648\r\n4\r\n2\r\n-1\r\n4\r\n"), std::string::npos);
}

} // namespace
