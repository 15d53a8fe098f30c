/*
 * Pins down the ORV document format from both sides: the lines a save writes, and the cells, boxes
 * and globals a load leaves behind. Most suites are tables whose rows hold a lambda that builds a
 * document in the global state, which is then saved, loaded or compared as a description. Reads
 * start from a prior document, so the tables also show which values a load clears and which it
 * keeps when it stops at a refused line. The remaining tests cover growth of the grid, a comma
 * locale, missing or unreadable files and saves that fail halfway.
 */
#include "graph/dataC/FileName.h"
#include "graph/dataC/OrvFile.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/SeparatorScope.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using case_name::PrintTo;

class OrvFile : public DocumentFixture {
protected:
    // Binds the shared document fixture to the ORV loader and saver; the parameterised suites
    // below derive from this class and add their own case type.
    OrvFile() : DocumentFixture({LoadOrvFile, SaveOrvFile, "doc.orv", false}) {}
};

// ---- the file-name part of a path ----

TEST(ExtractFileName, AfterTheLastSeparator)
{
    // Backslash, slash and colon all end the folder part, and the last of them wins even when they
    // are mixed. A path that ends in a separator gives an empty name, and dots play no part.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Docs\\Graph.orv", "Graph.orv"}, {"C:Graph.orv", "Graph.orv"},   {"/home/me/Graph.orv", "Graph.orv"},
        {"Graph.orv", "Graph.orv"},           {"C:\\a/b\\c.gra", "c.gra"},     {"dir/", ""},
        {"", ""},                             {"a.b/c.d.orv", "c.d.orv"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ExtractFileName(path), name) << path;
}

// ---- writing ----

class OrvFileWrite : public OrvFile, public testing::WithParamInterface<WriteCase> {
public:
    // Static because the rows are generated before a fixture object exists. The lambdas in them
    // therefore work on the global document and not on a test instance.
    static std::vector<WriteCase> Cases();
};

std::vector<WriteCase> OrvFileWrite::Cases()
{
    // After the marker come 15 lines in a fixed order: Y, X and main title, Ymax, Ymin, Xmax,
    // Xmin, the four graph types, X grid count, Y grid count, current data set and InterpolateX.
    // The reader relies on position alone, so a line added or moved here breaks existing
    // documents.
    return {
        {"NumRows 0: signature, marker and 15 lines",
         [] {},
         CrLf({SignatureV4, DataEndMarker, "Y - Axis Title (Units)", "X - Axis Title (Units)",
               "Orvik Graph v4.0 Main Title", "1600", "0", "160", "0", "5", "5", "5", "5", "8", "8", "1", "0"})},
        {"cells as they stand, box texts as typed, grid counts X first, scales Ymax Ymin Xmax Xmin",
         [] {
             // The third row is in the grid but beyond NumRows, so it must not reach the file.
             // Empty cells inside a counted row still take a line each, which keeps five lines to
             // a row.
             FillRows({{"1.50", "2", "", "x", ""}, {"", "", "", "7", ""}, {"not counted", "9"}});
             NumRows = 2;
             SetTitles("Volts", "", "Run 3");
             SetScaleTexts("1600.0", "-5", "abc", "0.25");
             // Scales are written from their box texts, even "abc", but grid counts come from the
             // variables: this "ER" stays out of the file and YGridCount's 3 is written.
             SettingsBoxes.Edit8.SetText("ER");
             XGridCount = 12;
             YGridCount = 3;
             SetGraphTypes(19, 8, 24, 6);
             CurrentDataSet = 3;
             // Written with fifteen significant digits, so 2/3 ends in a rounded 7.
             InterpolateX = 2.0L / 3;
         },
         CrLf({SignatureV4, "1.50", "2", "", "x", "", "", "", "", "7", "", DataEndMarker, "Volts", "", "Run 3",
               "1600.0", "-5", "abc", "0.25", "19", "8", "24", "6", "12", "3", "3", "0.666666666666667"})},
        {"InterpolateX in the exponent form",
         [] { InterpolateX = -1.25E-7L; },
         CrLf({SignatureV4, DataEndMarker, "Y - Axis Title (Units)", "X - Axis Title (Units)",
               "Orvik Graph v4.0 Main Title", "1600", "0", "160", "0", "5", "5", "5", "5", "8", "8", "1", "-1.25E-7"})},
    };
}

TEST_P(OrvFileWrite, WritesTheDocumentLineForLine)
{
    ExpectWrite(GetParam());
}

INSTANTIATE_TEST_SUITE_P(OrvFile, OrvFileWrite, testing::ValuesIn(OrvFileWrite::Cases()), ByCaseName());

struct DocumentCase {
    const char* name;
    std::function<void()> document;
};

// Each row builds a document that is saved, replaced in memory by another one and loaded again.
// The description taken before the save must match the one after the load.
class OrvFileSavedDocument : public OrvFile, public testing::WithParamInterface<DocumentCase> {
public:
    static std::vector<DocumentCase> Cases();
};

std::vector<DocumentCase> OrvFileSavedDocument::Cases()
{
    return {
        {"defaults", [] {}},
        {"cells, empty cells, a row with only Y3, odd titles and boxes",
         [] {
             // The cells hold text that is no number as well, and row 2 has a value in Y3 alone.
             // They must come back character for character, as a v4.0 load does not convert cells.
             FillRows({{"1", "2", "3", "4", "5"}, {"", "", "", "7", ""}, {"-2.5e3", "", "1,5", "", "x y"}});
             NumRows = 3;
             SetTitles("  Y \xe9 ", "", "********x");
             SetScaleTexts("1.50", "-1E3", "160.0000", " 2 ");
             SetGrids("40", "1");
             SetGraphTypes(22, 7, 18, 8);
             CurrentDataSet = 2;
         }},
        {"many rows grow the grid",
         [] {
             for (int r = 1; r <= 250; ++r) {
                 // Data rows start at 1 and r must be below RowCount, so the grid grows before the
                 // cell is written.
                 while (r >= sgrid.RowCount())
                     AddGridRows(10);
                 sgrid.SetCells(1, r, IntToStr(r));
                 // The column runs through 2 to 5 as r goes up (r = 1 gives 3, r = 4 gives 2), so
                 // each row has one filled Y cell and three empty ones that must keep their lines.
                 sgrid.SetCells(2 + r % 4, r, IntToStr(r * 3));
             }
             NumRows = 250;
         }},
    };
}

TEST_P(OrvFileSavedDocument, ReadsBack)
{
    const DocumentCase& c = GetParam();
    c.document();
    // The numbers as the read converts them from the box texts.
    Ymax = StrToFloat(SettingsBoxes.Edit4.Text());
    Xmax = StrToFloat(SettingsBoxes.Edit5.Text());
    Ymin = StrToFloat(SettingsBoxes.Edit6.Text());
    Xmin = StrToFloat(SettingsBoxes.Edit7.Text());
    const std::string saved = DescribeDocument(false);
    const Cells savedCells = Rows(NumRows);
    SaveOrvFile(Path());
    // Another document in between makes sure that a matching description comes from the file and
    // not from values left in memory.
    SetUpPriorDocument();
    LoadOrvFile(Path());
    // NumRows is by now the loaded count, so a wrong number of rows fails here along with a wrong
    // cell.
    EXPECT_EQ(Rows(NumRows), savedCells) << c.name;
    // The names are the callers' business and stay as they were.
    EXPECT_EQ(DocFileName, "doc.orv");
    // The saved description was taken under the default names. Without this reset the two would
    // differ in the names, which the load does not touch.
    DocFileName = DefaultDocFileName;
    DocPathName.clear();
    EXPECT_EQ(DescribeDocument(false), saved) << c.name;
}

INSTANTIATE_TEST_SUITE_P(OrvFile, OrvFileSavedDocument, testing::ValuesIn(OrvFileSavedDocument::Cases()),
                         ByCaseName());

struct InterpolateXCase {
    const char* name;
    Extended value;
    std::string text;
};

class OrvFileInterpolateX : public OrvFile, public testing::WithParamInterface<InterpolateXCase> {};

// The second value shows the rounding: six digits stand before the point, so nine are left after
// it and ...012345678 becomes ...012346.
const std::vector<InterpolateXCase> InterpolateXCases = {
    {"a third", 1.0L / 3, "0.333333333333333"},
    {"more than fifteen digits", 123456.789012345678L, "123456.789012346"},
    {"a small negative number", -1E-20L, "-1E-20"},
    {"zero", 0, "0"},
};

TEST_P(OrvFileInterpolateX, ComesBackWithFifteenDigits)
{
    const auto& [name, value, text] = GetParam();
    InterpolateX = value;
    SaveOrvFile(Path());
    SetUpPriorDocument();
    LoadOrvFile(Path());
    EXPECT_EQ(InterpolateBoxes.Edit1.Text(), text);
    // Compared with the number the text stands for and not with the original value, whose digits
    // past the fifteenth did not survive the save.
    EXPECT_EQ(InterpolateX, StrToFloat(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(OrvFile, OrvFileInterpolateX, testing::ValuesIn(InterpolateXCases), ByCaseName());

// ---- reading ----

class OrvFileDialects : public OrvFile, public testing::WithParamInterface<ReadCase> {
public:
    static std::vector<ReadCase> Cases();
};

std::vector<ReadCase> OrvFileDialects::Cases()
{
    // The documents without rows below all have the titles Y, X, M and the scales 1 to 4.
    const auto headRead = [] {
        ClearedByRead();
        NumRows = 0;
        SetTitles("Y", "X", "M");
        SetScales("1", "2", "3", "4");
    };
    return {
        {"v4.0 refused scale line stops there, with what came before kept",
         CrLf({SignatureV4, "1.50", "2", "", "x", "", "", "", "", "7", "", DataEndMarker, "Volts", "", "Run 3", "1600.0",
               "-5", "abc1", "0.25", "19", "8", "24", "6", "12", "3", "3", "0.666666666666667"}),
         "'abc1' is not a valid floating point value",
         [] {
             ClearedByRead();
             FillRows({{"1.50", "2", "", "x", ""}, {"", "", "", "7", ""}});
             NumRows = 2;
             SetTitles("Volts", "", "Run 3");
             SetScale(SettingsBoxes.Edit4, Ymax, "1600.0");
             SetScale(SettingsBoxes.Edit6, Ymin, "-5");
             // The text goes into its box before it is converted. So Edit5 shows "abc1" while Xmax
             // keeps its number, and the graph types, grid counts and later lines are not reached.
             SettingsBoxes.Edit5.SetText("abc1");
         }},
        {"v4.0 to the last line",
         CrLf({SignatureV4, "1", "2", "3", "4", "5", DataEndMarker, "Y", "X", "M", "1.50", "-5", "100", "0.25", "19", "8",
               "24", "99", "12", "3", "3", "-1.5E-7"}),
         "",
         [] {
             ClearedByRead();
             FillRows({{"1", "2", "3", "4", "5"}});
             NumRows = 1;
             SetTitles("Y", "X", "M");
             SetScales("1.50", "-5", "100", "0.25");
             SetGraphTypes(19, 8, 24, 99); // graph type codes are taken as they stand
             SetGrids("12", "3");
             CurrentDataSet = 3;
             InterpolateBoxes.Edit1.SetText("-1.5E-7");
             InterpolateX = -1.5E-7L;
         }},
        {"v4.0 ending after the current data set keeps InterpolateX",
         CrLf({SignatureV4, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "5", "5", "5", "5", "8", "8", "2"}),
         "",
         [=] {
             // InterpolateX may be missing from the end of a v4.0 file. A missing scale, in
             // contrast, reads as an empty line and is refused.
             headRead();
             SetGrids("8", "8");
             CurrentDataSet = 2;
         }},
        {"v4.0 current data set outside 1 to 4 reads as 1",
         CrLf({SignatureV4, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "5", "5", "5", "5", "8", "8", "0"}),
         "",
         [=] {
             headRead();
             SetGrids("8", "8");
             CurrentDataSet = 1;
         }},
        {"v4.0 marker inside a row: that row is not counted",
         CrLf({SignatureV4, "1", "2", "3", "4", "5", "6", "7", DataEndMarker, "Y", "X", "M", ""}),
         "'' is not a valid floating point value",
         [] {
             ClearedByRead();
             FillRows({{"1", "2", "3", "4", "5"}, {"6", "7"}});
             // Cells are stored as their lines arrive, so 6 and 7 are already in row 2 when the
             // marker turns up. The count covers complete rows, hence 1.
             NumRows = 1;
             SetTitles("Y", "X", "M");
             SettingsBoxes.Edit4.SetText("");
         }},
        {"v4.0 without the marker ends its data at the end of the file",
         CrLf({SignatureV4, "1", "2", "3", "4", "5", "6"}),
         "'' is not a valid floating point value",
         [] {
             ClearedByRead();
             FillRows({{"1", "2", "3", "4", "5"}, {"6"}});
             NumRows = 1;
             // Past the end of the file each line reads as empty. The three titles take that
             // without complaint, and the first scale is where the load stops.
             SetTitles("", "", "");
             SettingsBoxes.Edit4.SetText("");
         }},
        {"v4.0 refused graph type stops there",
         CrLf({SignatureV4, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "17", "8.0", "5", "5", "8", "8", "2"}),
         "'8.0' is not a valid integer value",
         [=] {
             headRead();
             // Types are stored one by one, so 17 is in place when "8.0" is refused as an integer.
             // Sets 2 to 4 are not reached.
             GraphType[1] = 17;
         }},
        {"v4.0 refused grid count shows in its box",
         CrLf({SignatureV4, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "5", "5", "5", "5", "8", "ER", "2"}),
         "'ER' is not a valid integer value",
         [=] {
             headRead();
             // The X count comes first in the file and is already taken when the Y count fails.
             // YGridCount keeps its number although its box shows "ER".
             SetGrid(SettingsBoxes.Edit9, XGridCount, "8");
             SettingsBoxes.Edit8.SetText("ER");
         }},
        {"v4.0 refused InterpolateX shows in its box",
         CrLf({SignatureV4, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "5", "5", "5", "5", "8", "8", "2", "1,5"}),
         "'1,5' is not a valid floating point value",
         [=] {
             headRead();
             SetGrids("8", "8");
             CurrentDataSet = 2;
             InterpolateBoxes.Edit1.SetText("1,5");
         }},
        {"v3.0 with its mapped codes; current data set 0 becomes 2",
         CrLf({SignatureV3, "1", "10", "100", "2", "20", "", DataEndMarker, "Y", "X", "M", "1600", "0", "160", "0", "3",
               "10", "4", "7", "0"}),
         "",
         [] {
             ClearedByRead();
             FillRows({{"1", "10", "100"}, {"2", "20", ""}});
             NumRows = 2;
             SetTitles("Y", "X", "M");
             SetScales("1600", "0", "160", "0");
             // After the scales a v3.0 file has the first set's type, the X and Y grid counts, the
             // second set's type and the current data set. The old type codes are translated, here
             // 3 to 17 and 7 to 24; the next row has 5 to 7 and 8 to 22.
             GraphType[1] = 17;
             SetGrids("10", "4");
             GraphType[2] = 24;
             // A stored 0 means set 2 in v3.0, whereas v4.0 turns 0 into 1.
             CurrentDataSet = 2;
         }},
        {"v3.0 other current data sets",
         CrLf({SignatureV3, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "5", "8", "8", "8", "4"}),
         "",
         [=] {
             headRead();
             GraphType[1] = 7;
             SetGrids("8", "8");
             GraphType[2] = 22;
             CurrentDataSet = 4;
         }},
        {"v3.0 current data set 5 reads as 1",
         CrLf({SignatureV3, DataEndMarker, "Y", "X", "M", "1", "2", "3", "4", "0", "8", "8", "-1", "5"}),
         "",
         [=] {
             headRead();
             // No graph type is set here: the codes 0 and -1 have no counterpart and leave the
             // types as the clearing left them.
             SetGrids("8", "8");
             CurrentDataSet = 1;
         }},
        {"headerless pairs: the first value as read, later ones normalised",
         CrLf({"0.50", "3", "1.25", "4.0", "0.50", "-0.250", DataEndMarker}),
         "",
         [] {
             ClearedByRead();
             // The first line was tested as a signature and goes into its cell unchanged, so 0.50
             // keeps its zeros. The values after it are converted and formatted again: 4.0 becomes
             // 4, and the second 0.50 becomes .5.
             FillRows({{"0.50", "3"}, {"1.25", "4"}, {".5", "-.25"}});
             NumRows = 3;
             CurrentDataSet = 1;
         }},
        {"headerless with every trailing field",
         CrLf({"1", "2", DataEndMarker, "Y", "X", "M", "1.50", "-5", "100", "0", "8", "10", "4", "extra"}),
         "",
         [] {
             ClearedByRead();
             FillRows({{"1", "2"}});
             NumRows = 1;
             SetTitles("Y", "X", "M");
             SetScales("1.50", "-5", "100", "0");
             // Headerless files carry a single graph type, translated like a v3.0 code, followed
             // by the two grid counts. The line after those is ignored.
             GraphType[1] = 22;
             SetGrids("10", "4");
             CurrentDataSet = 1;
         }},
        {"headerless trailing fields as far as the file goes",
         CrLf({"1", "2", DataEndMarker, "Y", "X", "M", "1.50"}),
         "",
         [] {
             ClearedByRead();
             FillRows({{"1", "2"}});
             NumRows = 1;
             SetTitles("Y", "X", "M");
             // The trailing fields are optional in this dialect, so the end of the file after Ymax
             // is no error and the other scales stay as they were.
             SetScale(SettingsBoxes.Edit4, Ymax, "1.50");
             CurrentDataSet = 1;
         }},
        {"headerless without the marker: a last X without its Y1 is a row",
         CrLf({"1", "2", "3"}),
         "",
         [] {
             ClearedByRead();
             FillRows({{"1", "2"}, {"3", ""}});
             // An X without its Y1 counts as a row here, unlike an incomplete v4.0 row.
             NumRows = 2;
             CurrentDataSet = 1;
         }},
        {"headerless refused later value keeps the earlier cells and NumRows",
         CrLf({"1", "2", "3", "four", "5"}),
         "'four' is not a valid floating point value",
         [] {
             ClearedByRead();
             // NumRows and CurrentDataSet are set after the data, so a refused value leaves both
             // as they were. The 3 was stored before "four" was looked at.
             FillRows({{"1", "2"}, {"3", ""}});
         }},
        {"headerless refused trailing scale shows in its box",
         CrLf({"1", "2", DataEndMarker, "Y", "X", "M", "1", "y min"}),
         "'y min' is not a valid floating point value",
         [] {
             ClearedByRead();
             FillRows({{"1", "2"}});
             NumRows = 1;
             SetTitles("Y", "X", "M");
             SetScale(SettingsBoxes.Edit4, Ymax, "1");
             SettingsBoxes.Edit6.SetText("y min");
         }},
        {"signature with a trailing blank is a first value",
         CrLf({SignatureV4 + " ", "1", DataEndMarker}),
         "",
         [] {
             ClearedByRead();
             // The signature must match in full, so one extra blank turns it into the first X,
             // kept as text though it is no number.
             FillRows({{"Orvik Graph v4.0 ", "1"}});
             NumRows = 1;
             CurrentDataSet = 1;
         }},
        {"signature in other letter case is a first value",
         CrLf({"orvik graph v3.0", "1.0"}),
         "",
         [] {
             ClearedByRead();
             FillRows({{"orvik graph v3.0", "1"}});
             NumRows = 1;
             CurrentDataSet = 1;
         }},
        {"headerless marker first: no rows",
         CrLf({DataEndMarker}),
         "",
         [] {
             ClearedByRead();
             NumRows = 0;
             CurrentDataSet = 1;
         }},
        {"empty file: headerless with one empty row", "", "",
         [] {
             ClearedByRead();
             // The missing first line reads as an empty first value, which makes one row with
             // empty cells.
             NumRows = 1;
             CurrentDataSet = 1;
         }},
        {"LF lines, a lone CR dropped and Ctrl-Z ending the file",
         std::string(SignatureV4) + "\n1\r\n2\r\r\n3\n4\n5\n" + DataEndMarker + "\n\x1a" "Y\n",
         "'' is not a valid floating point value",
         [] {
             ClearedByRead();
             FillRows({{"1", "2", "3", "4", "5"}});
             NumRows = 1;
             // The Ctrl-Z stands before the Y, so the titles already read as empty. The CR
             // characters around the 1 and the 2 leave no trace in the cells.
             SetTitles("", "", "");
             SettingsBoxes.Edit4.SetText("");
         }},
    };
}

TEST_P(OrvFileDialects, Reads)
{
    ExpectRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(OrvFile, OrvFileDialects, testing::ValuesIn(OrvFileDialects::Cases()), ByCaseName());

// The later headerless values are read in the locale's form and written into the cells as Val
// reads them, so the next clean-up keeps them.
TEST_F(OrvFile, HeaderlessDecimalsSurviveTheCleanUpInACommaLocale)
{
    const SeparatorScope comma(',');
    SetUpPriorDocument();
    EXPECT_EQ(Read(CrLf({"1", "2,5", "0,5", "-0,25", "3", "1,5E-3", DataEndMarker})), "");
    const Cells read = {{"1", "2.5"}, {".5", "-.25"}, {"3", ".0015"}};
    EXPECT_EQ(Rows(3, 2), read);
    // The file has commas and the cells have points. A cell still holding "2,5" would be no number
    // to Val, and the clean-up could not keep its row.
    CompactGrid();
    EXPECT_EQ(Rows(3, 2), read);
    EXPECT_EQ(NumRows, 3);
}

struct GrowCase {
    const char* name;
    std::vector<std::string> lines;
    int rows;
    int rowCount;
};

class OrvFileGrowsTheGrid : public OrvFile, public testing::WithParamInterface<GrowCase> {
public:
    static std::vector<GrowCase> Cases();
};

std::vector<GrowCase> OrvFileGrowsTheGrid::Cases()
{
    std::vector<std::string> v4 = {SignatureV4};
    std::vector<std::string> headerless;
    for (int r = 1; r <= 100; ++r) {
        // Row r holds r * 10 + 1 to r * 10 + 5, so row 36 starts with 361 and a shifted line is
        // noticed. The headerless list holds the pairs r and -r.
        for (int c = 1; c <= 5; ++c)
            v4.push_back(IntToStr(r * 10 + c));
        headerless.push_back(IntToStr(r));
        headerless.push_back(IntToStr(-r));
    }
    const auto FirstRows = [&v4](int rows) {
        // Takes the signature and 5 * rows values, 176 lines for 35 rows, and then adds its own
        // marker. The marker that v4 has at its end by the time of the call is left out.
        std::vector<std::string> lines(v4.begin(), v4.begin() + 1 + 5 * rows);
        lines.push_back(DataEndMarker);
        return lines;
    };
    v4.push_back(DataEndMarker);
    headerless.push_back(DataEndMarker);
    // The grid grows whenever the row to fill is one of its last four rows.
    return {
        {"v4.0, 100 rows", v4, 100, 111},
        {"headerless, 100 rows", headerless, 100, 111},
        {"v4.0, 35 rows", FirstRows(35), 35, 41},
        {"v4.0, 36 rows: the marker comes in row 37", FirstRows(36), 36, 51},
    };
}

TEST_P(OrvFileGrowsTheGrid, TenRowsAtATime)
{
    const GrowCase& c = GetParam();
    // The documents end after their data, which raises a conversion error; only the grid matters here.
    Read(CrLf(c.lines));
    EXPECT_EQ(NumRows, c.rows) << c.name;
    // With 41 rows the last four are 37 to 40. After 35 rows the marker is met in row 36 and the
    // grid stays at 41; after 36 rows it is met in row 37, which has already made the grid grow to
    // 51.
    EXPECT_EQ(sgrid.RowCount(), c.rowCount) << c.name;
    // The first letter of the case name tells the dialects apart, since their X values differ: the
    // last of 100 rows starts with 100 when headerless and 1001 in v4.0. Renaming a case can break
    // this.
    EXPECT_EQ(sgrid.Cells(1, c.rows), c.name[0] == 'h' ? IntToStr(c.rows) : IntToStr(c.rows * 10 + 1)) << c.name;
    // Added rows need their number in column 0 too, down to the last one.
    EXPECT_EQ(sgrid.Cells(0, sgrid.RowCount() - 1), IntToStr(sgrid.RowCount() - 1)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(OrvFile, OrvFileGrowsTheGrid, testing::ValuesIn(OrvFileGrowsTheGrid::Cases()),
                         ByCaseName());

struct MissingFileCase {
    const char* name;
    std::string docFileName;
    std::string shown;
};

class OrvFileMissingFile : public OrvFile, public testing::WithParamInterface<MissingFileCase> {};

const std::vector<MissingFileCase> MissingFileCases = {
    {"a bare name", "Lost.orv", "Lost.orv"},
    {"a Windows path", "C:\\Docs\\Lost.orv", "Lost.orv"},
    {"a POSIX path", "/home/me/graphs/Lost.orv", "Lost.orv"},
};

TEST_P(OrvFileMissingFile, IsReportedAndResetsTheNames)
{
    const auto& [name, docFileName, shown] = GetParam();
    SetUpPriorDocument();
    DocFileName = docFileName;
    DocPathName = dir_.File("Lost.orv");
    std::string expected;
    {
        // Builds the expected description by giving the prior document the default names for a
        // moment. The real names must be back before the load, because the message is made from
        // DocFileName.
        const std::string fileName = DocFileName, pathName = DocPathName;
        DocFileName = DefaultDocFileName;
        DocPathName.clear();
        expected = DescribeDocument();
        DocFileName = fileName;
        DocPathName = pathName;
    }
    ScriptedDialogs dialogs;
    LoadOrvFile(dir_.File("Lost.orv"));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "The file [" + shown + "] could not be found.");
    EXPECT_EQ(dialogs.Asked()[0].type, mtError);
    EXPECT_EQ(dialogs.Asked()[0].buttons, unsigned(mbOK));
    // Apart from the names nothing may have changed, so a missing file must be noticed before the
    // document is cleared.
    EXPECT_EQ(DescribeDocument(), expected) << docFileName;
}

INSTANTIATE_TEST_SUITE_P(OrvFile, OrvFileMissingFile, testing::ValuesIn(MissingFileCases), ByCaseName());

TEST_F(OrvFile, UnreadableFileRaisesTheInOutError)
{
    SetUpPriorDocument();
    const std::string before = DescribeDocument();
    WriteWholeFile(Path(), CrLf({SignatureV4}));
    chmod(Path().c_str(), 0);
    FolderMode reachable(dir_.Path(), 0755);
    // Root can read a file whatever its mode, so the load has to run without those rights. The
    // error and the description are both taken inside the call and come back as one text.
    const std::string outcome = RunUnprivileged(dir_.Path(), [&] {
        std::string error = "no error";
        try {
            LoadOrvFile(Path());
        } catch (const EInOutError& raised) {
            error = raised.Message();
        }
        return error + "\n" + DescribeDocument();
    });
    EXPECT_EQ(outcome, "File access denied\n" + before);
}

TEST_F(OrvFile, FailedSaveLeavesTheOldFileWhole)
{
    for (int r = 1; r <= 2000; ++r) {
        while (r >= sgrid.RowCount())
            AddGridRows(10);
        sgrid.SetCells(1, r, IntToStr(r));
        // 2000 rows with this cell alone need 2000 * 14 = 28000 bytes, far above the limit of
        // 4096, so the save must fail partway.
        sgrid.SetCells(2, r, "1234567890.5");
    }
    NumRows = 2000;
    const std::string old = CrLf({SignatureV4, "1", "2", "3", "4", "5", DataEndMarker});
    WriteWholeFile(Path(), old);
    {
        FileSizeLimit limit(4096);
        try {
            SaveOrvFile(Path());
            ADD_FAILURE() << "the save went through";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Message(), "Disk full");
        }
    }
    // The old content has to be there byte for byte, which a save that wrote straight into the
    // target could not achieve.
    EXPECT_EQ(ReadWholeFile(Path()), old);

    // A folder in the way of the target.
    const std::string folder = dir_.File("folder.orv");
    std::filesystem::create_directory(folder);
    // The file inside lets the test see that a failed save has not removed or emptied the folder.
    WriteWholeFile(folder + "/inside", "kept");
    EXPECT_THROW(SaveOrvFile(folder), EInOutError);
    EXPECT_EQ(ReadWholeFile(folder + "/inside"), "kept");
    EXPECT_THROW(SaveOrvFile(dir_.File("no/such/folder.orv")), EInOutError);
}

} // namespace
