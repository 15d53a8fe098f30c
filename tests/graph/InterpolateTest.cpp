/*
 * Tests the straight line and curve fit estimates at one X, first through the plain functions and
 * then through the interpolate window. The function tests write points into the shared grid, set
 * globals such as NumRows, CurrentDataSet, GraphType and InterpolateX, run an update and compare
 * the texts left in a results object of their own. The window tests switch windows, type, click
 * and choose menus, and read the results object that the window holds. Message boxes are recorded
 * by the fixtures' dialogs, so the number and order of messages are checked too.
 */
#include "graph/Graph.h"
#include "graph/Interpolate.h"
#include "graph/InterpolateEstimates.h"
#include "graph/Windows.h"
#include "graph/dataC/Fits.h"
#include "graph/dataC/Grid.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/RadioLooks.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Clipboard.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace {

using case_name::PrintTo;

// Points of one data set as typed: (X, Y).
using Points = std::vector<std::pair<std::string, std::string>>;

// Writes the points into rows 1 onward, X into column 1 and Y into the set's column.
void FillSet(int set, const Points& points)
{
    // Row 0 is left alone. The X column is shared by the data sets, so filling a second set
    // overwrites the X values of the first. NumRows is not touched: a test that calls the
    // functions directly has to set it, while showing the window counts the rows itself.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        sgrid.SetCells(1, row, points[i].first);
        sgrid.SetCells(set + 1, row, points[i].second);
    }
}

// Label2, then Edit1 to Edit3, then RR, then A to F.
std::vector<std::string> Shown(const TInterpolateResults& results)
{
    // Edit1 comes from the global InterpolateBoxes and the rest from the object passed in, so a
    // test has to set the X box separately from the results.
    return {results.Label2.Caption, InterpolateBoxes.Edit1.Text(), results.Edit2.Text(), results.Edit3.Text(),
            results.Edit4.Text(),   results.Edit5.Text(),          results.Edit6.Text(), results.Edit7.Text(),
            results.Edit8.Text(),   results.Edit9.Text(),          results.Edit10.Text()};
}

void SetAllBoxes(TInterpolateResults& results, const std::string& text)
{
    // Edit1 and Label2 are left out. Filling the boxes with a marker such as "before" lets a test
    // tell a box that was written from one that was passed over.
    for (TEdit* box : {&results.Edit2, &results.Edit3, &results.Edit4, &results.Edit5, &results.Edit6,
                       &results.Edit7, &results.Edit8, &results.Edit9, &results.Edit10})
        box->SetText(text);
}

// These points lie on Y = 10X, so the expected estimate inside the data is ten times X. The
// constants have to stand above the case tables that copy them, because objects at namespace scope
// are initialised from top to bottom.
const Points TenTwentyForty = {{"1", "10"}, {"2", "20"}, {"4", "40"}};
// Y = 2X exactly: a linear fit gives A = 0, B = 2 and RR = 1, and a power fit gives A = 2, B = 1.
const Points DoubleLine = {{"1", "2"}, {"2", "4"}, {"3", "6"}};
// Y rises by 2 when X doubles, so Y = 2 + (2 / ln 2) * ln X. B is 2.88539008177..., which the
// boxes show cut off after ten decimals, not rounded.
const Points LogLine = {{"1", "2"}, {"2", "4"}, {"4", "6"}};

// The results object is plain data with no window behind it, so these tests see what the functions
// write and nothing a widget might add.
class InterpolateEstimates : public GridFixture {
protected:
    ScriptedDialogs dialogs;
    TInterpolateResults results;
};

struct LineCase {
    const char* name;
    Points points;
    int set;
    // The order of the two ends is what the cases vary: equal or rising ends count as ascending,
    // falling ends as reversed.
    Extended xmin, xmax;
    Extended x;
    std::string expected;
};

class InterpolateLine : public InterpolateEstimates, public testing::WithParamInterface<LineCase> {};

// The first pair of neighbouring points that brackets X gives the estimate: with (1,10), (2,20),
// (2,25) on an ascending scale, X = 2 is met by the first pair and gives 20. On a reversed scale a
// rising pair brackets nothing, so even 3 between 2 and 4 gives "Range?", and just the pair with
// equal X matches, giving 25. A point with X = 1E3000 is not bridged: 1.5 between 1 and 2 fails,
// while 3 between the later 2 and 4 gives 30.
const std::vector<LineCase> LineCases = {
    {"between the second pair", TenTwentyForty, 1, 0, 100, 3, "30"},
    {"end of the first pair", TenTwentyForty, 1, 0, 100, 2, "20"},
    {"first point", TenTwentyForty, 1, 0, 100, 1, "10"},
    {"last point", TenTwentyForty, 1, 0, 100, 4, "40"},
    {"above the data", TenTwentyForty, 1, 0, 100, 5, "Range?"},
    {"below the data", TenTwentyForty, 1, 0, 100, 0.5L, "Range?"},
    {"fraction", TenTwentyForty, 1, 0, 100, 1.5L, "15"},
    {"equal scale ends count as ascending", TenTwentyForty, 1, 5, 5, 3, "30"},
    {"reversed scale, inside", TenTwentyForty, 1, 100, 0, 3, "Range?"},
    {"reversed scale, at a point", TenTwentyForty, 1, 100, 0, 2, "Range?"},
    {"reversed scale, outside", TenTwentyForty, 1, 100, 0, 5, "Range?"},
    {"one point", {{"1", "10"}}, 1, 0, 100, 1, "Range?"},
    {"no point", {}, 1, 0, 100, 1, "Range?"},
    {"identical points", {{"1", "10"}, {"1", "10"}, {"1", "10"}}, 1, 0, 100, 1, "Range?"},
    {"repeated point is skipped", {{"1", "10"}, {"1", "10"}, {"3", "30"}}, 1, 0, 100, 2, "20"},
    {"same X, different Y: the later Y", {{"1", "10"}, {"1", "30"}, {"2", "40"}}, 1, 0, 100, 1, "30"},
    {"same X at the top, ascending: the pair below wins", {{"1", "10"}, {"2", "20"}, {"2", "25"}}, 1, 0, 100,
     2, "20"},
    {"same X, reversed scale: the later Y", {{"1", "10"}, {"2", "20"}, {"2", "25"}}, 1, 100, 0, 2, "25"},
    {"empty Y cells are no points", {{"1", "10"}, {"2", ""}, {"3", "30"}}, 1, 0, 100, 2, "20"},
    {"an X beyond 1E2999 breaks the chain", {{"1", "10"}, {"1E3000", "5"}, {"2", "20"}}, 1, 0, 100, 1.5L,
     "Range?"},
    {"the chain starts again after it", {{"1", "10"}, {"1E3000", "5"}, {"2", "20"}, {"4", "40"}}, 1, 0, 100, 3,
     "30"},
    {"data set 3", TenTwentyForty, 3, 0, 100, 3, "30"},
    {"fractional result", {{"0", "0"}, {"3", "1"}}, 1, 0, 100, 1, ".3333333333"},
};

TEST_P(InterpolateLine, Estimates)
{
    const LineCase& c = GetParam();
    FillSet(c.set, c.points);
    // The count includes rows whose Y cell is empty, so skipping them is left to the function
    // under test.
    NumRows = static_cast<int>(c.points.size());
    CurrentDataSet = c.set;
    Xmin = c.xmin;
    Xmax = c.xmax;
    InterpolateX = c.x;
    // The marker shows that the function writes the box even when there is no estimate, instead of
    // leaving an old value there.
    results.Edit2.SetText("before");
    InterpolateStraightLine(results);
    EXPECT_EQ(results.Edit2.Text(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(InterpolateEstimates, InterpolateLine, testing::ValuesIn(LineCases), ByCaseName());

TEST_F(InterpolateEstimates, StraightLineReadsNoOtherSet)
{
    FillSet(1, TenTwentyForty);
    NumRows = 3;
    Xmax = 100;
    InterpolateX = 3;
    // Set 1 would give 30 at X = 3, so a fallback to it would show. Set 2 is valid but empty and
    // the others are outside the four. Set 0 matters because its Y column would be 0 + 1, the X
    // column, and reading it would give 3 instead of "Range?".
    for (int set : {2, 0, 5, -1}) {
        CurrentDataSet = set;
        InterpolateStraightLine(results);
        EXPECT_EQ(results.Edit2.Text(), "Range?") << set;
    }
}

struct UpdateCase {
    const char* name;
    int set;       // CurrentDataSet; the points go into this set, or into set 1 beyond the four
    Points points;
    int graphType; // of the set before
    int button;    // 0: the fit name and the update, as a show does; else that fit button
    std::string x;
    std::vector<std::string> shown; // Label2, Edit1, Edit2, Edit3, RR, A to F
    // Label2 is moved with its text: 89 for "None", 77, 65 or 58 for the fit names. A value of 3
    // is the test's own marker and means that the label was not moved.
    int left;
    int graphTypeAfter;
    // The texts in the order the user meets them; an empty list demands that no message appears.
    std::vector<std::string> messages;
};

// RR and A to F, seven zeros. The Edit3 zero is not among them, which is why the rows below put
// another "0" in front.
const std::vector<std::string> NoFitBoxes = {"0", "0", "0", "0", "0", "0", "0"};

// Takes the head by value and appends to that copy, so calls can be nested: three texts, then "0",
// then the seven of NoFitBoxes make the eleven that Shown returns.
std::vector<std::string> Boxes(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class InterpolateUpdate : public InterpolateEstimates, public testing::WithParamInterface<UpdateCase> {
public:
    static std::vector<UpdateCase> Cases();
};

std::vector<UpdateCase> InterpolateUpdate::Cases()
{
    // The texts are compared letter for letter, so a change of wording in the program has to be
    // made here as well. The messages about a set's points end with the set's name, and the cases
    // for Y2 and Y4 spell theirs out.
    const std::string tooFew1 = "Fit error to few points in Y1.";
    const std::string domain1 = "Fit error log of negitive number or zero in Y1.";
    const std::string badX = "Data entry error X input set to zero.";
    // This one names no set: it arises when a fit that succeeded is evaluated at an X whose
    // logarithm does not exist.
    const std::string evalDomain = "Fit error log of negitive number or zero.";
    // Two kinds of failure differ here. When the fit itself fails, the set goes back to graph type
    // 5, the name to "None" and the coefficients to 0, even if the type before was 17. When the
    // fit succeeds but cannot be evaluated, as with the log fit at X = 0, the type and
    // coefficients stay and the curve estimate alone becomes 0. The refused "1,5" gives one X
    // message although the failed fit updates again, because the box already holds 0 by then.
    return {
        {"linear fit beyond the data", 1, DoubleLine, 5, 1, "5",
         {"Linear Fit", "5", "Range?", "10", "1", "0", "2", "0", "0", "0", "0"}, 77, 17, {}},
        {"linear fit inside the data", 1, DoubleLine, 5, 1, "2.5",
         {"Linear Fit", "2.5", "5", "5", "1", "0", "2", "0", "0", "0", "0"}, 77, 17, {}},
        {"2nd order fit", 1, {{"0", "1"}, {"1", "2"}, {"2", "5"}}, 5, 2, "3",
         {"2nd Order Fit", "3", "Range?", "10", "1", "1", "0", "1", "0", "0", "0"}, 65, 18, {}},
        {"too few points: a line, updated again", 1, {{"1", "2"}}, 5, 1, "1",
         Boxes({"None", "1", "Range?"}, Boxes({"0"}, NoFitBoxes)), 89, 5, {tooFew1}},
        {"too few points in Y2", 2, {{"1", "2"}}, 5, 3, "1", Boxes({"None", "1", "Range?"}, Boxes({"0"}, NoFitBoxes)),
         89, 5, {"Fit error to few points in Y2."}},
        {"singular fit of one X; the line takes the later Y", 1, {{"2", "1"}, {"2", "3"}}, 5, 1, "2",
         Boxes({"None", "2", "3"}, Boxes({"0"}, NoFitBoxes)), 89, 5, {tooFew1}},
        {"power fit of a Y at zero", 1, {{"1", "2"}, {"2", "0"}, {"3", "6"}}, 5, 6, "1.5",
         Boxes({"None", "1.5", "1"}, Boxes({"0"}, NoFitBoxes)), 89, 5, {domain1}},
        {"log fit of an X at zero in Y4", 4, {{"0", "2"}, {"2", "4"}}, 5, 8, "1",
         Boxes({"None", "1", "3"}, Boxes({"0"}, NoFitBoxes)), 89, 5,
         {"Fit error log of negitive number or zero in Y4."}},
        {"log fit evaluated at zero", 1, LogLine, 5, 8, "0",
         {"Natural Log Fit", "0", "Range?", "0", "1", "2", "2.8853900817", "0", "0", "0", "0"}, 58, 24,
         {evalDomain}},
        {"power fit evaluated below zero", 1, DoubleLine, 5, 6, "-1",
         {"Power Fit", "-1", "Range?", "0", "1", "2", "1", "0", "0", "0", "0"}, 77, 22, {evalDomain}},
        {"refused X: the estimates at zero", 1, {{"-1", "1"}, {"1", "3"}}, 17, 0, "abc",
         {"Linear Fit", "0", "2", "2", "1", "2", "1", "0", "0", "0", "0"}, 77, 17, {badX}},
        {"refused X and a failed fit: one X message", 1, {{"1", "2"}}, 17, 0, "1,5",
         Boxes({"None", "0", "Range?"}, Boxes({"0"}, NoFitBoxes)), 89, 5, {badX, tooFew1}},
        {"bar set", 1, TenTwentyForty, 6, 0, "3", Boxes({"None", "3", "30"}, Boxes({"0"}, NoFitBoxes)), 89, 6, {}},
        {"X typed with an exponent stays as typed", 1, TenTwentyForty, 5, 0, "3e0",
         Boxes({"None", "3e0", "30"}, Boxes({"0"}, NoFitBoxes)), 89, 5, {}},
        {"a code without a name keeps the fit name", 1, TenTwentyForty, 9, 0, "3",
         Boxes({"before", "3", "30"}, Boxes({"0"}, NoFitBoxes)), 3, 9, {}},
        {"data set 7", 7, TenTwentyForty, 0, 0, "3", Boxes({"None", "3", "Range?"}, Boxes({"0"}, NoFitBoxes)), 89, 0,
         {}},
        {"data set 7, fit button", 7, TenTwentyForty, 0, 1, "3",
         Boxes({"None", "3", "Range?"}, Boxes({"0"}, NoFitBoxes)), 89, 0, {}},
        {"data set 0", 0, TenTwentyForty, 0, 8, "0", Boxes({"None", "0", "Range?"}, Boxes({"0"}, NoFitBoxes)), 89, 0,
         {}},
    };
}

TEST_P(InterpolateUpdate, ShowsTheEstimates)
{
    const UpdateCase& c = GetParam();
    // For set 7 or 0 the points go into set 1, where a wrong fallback would be noticed: at X = 3
    // it would give 30 instead of "Range?". GraphType is indexed just for the four sets, so the
    // guard below also keeps the test from writing outside them.
    const bool inRange = c.set >= 1 && c.set <= 4;
    FillSet(inRange ? c.set : 1, c.points);
    NumRows = static_cast<int>(c.points.size());
    Xmax = 100;
    CurrentDataSet = c.set;
    if (inRange)
        GraphType[c.set] = c.graphType;
    // Caption and position get markers, so the case with graph type 9 can show that a code without
    // a name changes neither.
    results.Label2.Caption = "before";
    results.Label2.Left = 3;
    SetAllBoxes(results, "before");
    InterpolateBoxes.Edit1.SetText(c.x);
    // An update alone does not write the name of the fit, so the show's two steps are repeated
    // here in their order. A fit button does both through ChooseFit.
    if (c.button == 0) {
        ShowFitName(results);
        UpdateEstimates(results);
    } else {
        ChooseFit(FitButtonCode(c.button), results);
    }
    EXPECT_EQ(Shown(results), c.shown) << c.name;
    EXPECT_EQ(results.Label2.Left, c.left) << c.name;
    EXPECT_EQ(dialogs.AskedTexts(), c.messages) << c.name;
    for (const ScriptedDialogs::Question& question : dialogs.Asked()) {
        EXPECT_EQ(question.type, mtError) << c.name;
        EXPECT_EQ(question.buttons, static_cast<unsigned>(mbOK)) << c.name;
    }
    // The other sets must still have their starting type 5, which shows that a fit button or a
    // failed fit changes the current set alone. For sets 7 and 0 no index matches, so the four are
    // all expected at 5.
    for (int set = 1; set <= 4; ++set) {
        const int expected = set == c.set ? c.graphTypeAfter : 5;
        EXPECT_EQ(GraphType[set], expected) << c.name << ", set " << set;
    }
}

INSTANTIATE_TEST_SUITE_P(InterpolateEstimates, InterpolateUpdate, testing::ValuesIn(InterpolateUpdate::Cases()),
                         ByCaseName());

struct ErrorCase {
    const char* name;
    Points points;
    int graphType;
    std::string x;
    std::string message;
    std::vector<std::string> shown; // as in UpdateEstimates
};

class InterpolateErrors : public InterpolateEstimates, public testing::WithParamInterface<ErrorCase> {};

// The markers that survive reveal the order of an update: coefficients first, then the curve
// estimate, then the straight line. A bad Y under type 5 leaves just Edit2 at "before", since the
// zeros of the missing fit are already written. A bad X in a fit stops before any result box. The
// exponential fit of 1, 2, 4 writes its coefficients, and then 2^100000, about 1E30103, overflows
// before Edit3 is set.
const std::vector<ErrorCase> ErrorCases = {
    {"Y that StrToFloat refuses, in a line", {{"1", "2"}, {"2", "E5"}}, 5, "1.5",
     "'E5' is not a valid floating point value",
     Boxes({"before", "1.5", "before"}, Boxes({"0"}, NoFitBoxes))},
    {"X that StrToFloat refuses, in a fit", {{"1", "2"}, {"E5", "4"}}, 17, "1.5",
     "'E5' is not a valid floating point value",
     {"before", "1.5", "before", "before", "before", "before", "before", "before", "before", "before", "before"}},
    {"exponential curve beyond the range", {{"0", "1"}, {"1", "2"}, {"2", "4"}}, 23, "100000",
     "Floating point overflow",
     {"before", "100000", "before", "before", "1", "1", ".6931471805", "0", "0", "0", "0"}},
};

TEST_P(InterpolateErrors, EndTheUpdateWhereTheyArise)
{
    const ErrorCase& c = GetParam();
    FillSet(1, c.points);
    NumRows = static_cast<int>(c.points.size());
    GraphType[1] = c.graphType;
    results.Label2.Caption = "before";
    SetAllBoxes(results, "before");
    InterpolateBoxes.Edit1.SetText(c.x);
    // Stays in place if nothing is thrown, so the comparison then fails with a readable text.
    std::string message = "(none)";
    try {
        UpdateEstimates(results);
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(Shown(results), c.shown) << c.name;
    // An exception, unlike a fit that reports failure, leaves the set's graph type as it was: 17
    // stays 17 and does not become 5.
    EXPECT_EQ(GraphType[1], c.graphType) << c.name;
}

INSTANTIATE_TEST_SUITE_P(InterpolateEstimates, InterpolateErrors, testing::ValuesIn(ErrorCases), ByCaseName());

struct TextCase {
    const char* name;
    int button; // 0: no fit
    std::string xBefore, xAfter; // the X of the update, then the X typed after it
    std::string coefficients;
    std::string estimates;
};

class InterpolateClipboardTexts : public InterpolateEstimates, public testing::WithParamInterface<TextCase> {};

// The texts are built from what the boxes hold, with no new calculation. In the last case the
// update ran at X = 5, so the curve estimate is 2 * 5 = 10 and the line is out of range, while the
// X is copied as typed later, "2.50" with its trailing zero. Lines are joined by CR LF and there
// is none at the end.
const std::vector<TextCase> TextCases = {
    {"no fit", 0, "5", "5",
     "Fit = None\r\nRR =\r\n0\r\nA =\r\n0\r\nB =\r\n0\r\nC =\r\n0\r\nD =\r\n0\r\nE =\r\n0\r\nF =\r\n0",
     "X value\r\n5\r\nY Straight Line =\r\nRange?\r\nY Curve Fit =\r\n0"},
    {"linear fit", 1, "2.5", "2.5",
     "Fit = Linear Fit\r\nRR =\r\n1\r\nA =\r\n0\r\nB =\r\n2\r\nC =\r\n0\r\nD =\r\n0\r\nE =\r\n0\r\nF =\r\n0",
     "X value\r\n2.5\r\nY Straight Line =\r\n5\r\nY Curve Fit =\r\n5"},
    {"X typed since the update", 1, "5", "2.50",
     "Fit = Linear Fit\r\nRR =\r\n1\r\nA =\r\n0\r\nB =\r\n2\r\nC =\r\n0\r\nD =\r\n0\r\nE =\r\n0\r\nF =\r\n0",
     "X value\r\n2.50\r\nY Straight Line =\r\nRange?\r\nY Curve Fit =\r\n10"},
};

TEST_P(InterpolateClipboardTexts, OfCoefficientsAndEstimates)
{
    const TextCase& c = GetParam();
    FillSet(1, DoubleLine);
    NumRows = 3;
    Xmax = 100;
    // With no button pressed, the update writes no fit name, so "None" has to be there beforehand
    // for the copied text to hold it.
    results.Label2.Caption = "None";
    SetAllBoxes(results, "0");
    InterpolateBoxes.Edit1.SetText(c.xBefore);
    if (c.button)
        ChooseFit(FitButtonCode(c.button), results);
    else
        UpdateEstimates(results);
    InterpolateBoxes.Edit1.SetText(c.xAfter);
    EXPECT_EQ(CoefficientText(results), c.coefficients) << c.name;
    EXPECT_EQ(EstimateText(results), c.estimates) << c.name;
}

INSTANTIATE_TEST_SUITE_P(InterpolateEstimates, InterpolateClipboardTexts, testing::ValuesIn(TextCases), ByCaseName());

// The window, among the five, on the offscreen platform.
class InterpolateWindow : public WindowsFixture {
protected:
    // The graph window is shown first because the tests enter the interpolate window by switching
    // from it.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
    }

    static void Enter() { SwitchWindow(*f1graph, *f4interpolate); }
    static void Leave() { SwitchWindow(*f4interpolate, *f1graph); }
    static TEditBox* XBox() { return f4interpolate->EditBoxes.at(1); }
    static TInterpolateResults& Results() { return f4interpolate->Results; }

    // Sends the focus event straight to the box, so the test does not depend on the platform
    // handing out focus. sendEvent delivers it before returning and does not take ownership, which
    // is why the event can live on the stack.
    static void LeaveXBox()
    {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(XBox(), &event);
    }
};

bool HasBackground(const QWidget* widget, TColor color)
{
    // Both halves are needed: a plain Qt widget with the right palette colour does not paint it as
    // background unless it fills itself.
    return widget->autoFillBackground() && widget->palette().color(QPalette::Window) == ToQColor(color);
}

TEST_F(InterpolateWindow, ControlsAtTheirPlaces)
{
    Tf4interpolate& w = *f4interpolate;
    struct Place {
        const char* name;
        const QWidget* control;
        const QWidget* parent;
        QRect geometry; // an empty size: only the position counts
    };
    const QWidget* client = w.Client();
    const std::vector<Place> places = {
        {"Label11", w.Labels.at(11), client, {242, 15, 111, 16}},
        {"Edit1", w.EditBoxes.at(1), client, {359, 11, 129, 24}},
        {"Label12", w.Labels.at(12), client, {261, 52, 97, 16}},
        {"Edit2", w.EditBoxes.at(2), client, {359, 48, 129, 24}},
        {"Label13", w.Labels.at(13), client, {275, 89, 84, 16}},
        {"Edit3", w.EditBoxes.at(3), client, {359, 85, 129, 24}},
        {"GroupBox1", w.GroupBox1, client, {86, 6, 83, 109}},
        {"RadioButton1", w.RadioButtons[1], w.GroupBox1, {17, 19, 49, 17}},
        {"RadioButton2", w.RadioButtons[2], w.GroupBox1, {17, 40, 49, 17}},
        {"RadioButton3", w.RadioButtons[3], w.GroupBox1, {17, 61, 49, 17}},
        {"RadioButton4", w.RadioButtons[4], w.GroupBox1, {17, 83, 49, 17}},
        {"Panel1", w.Panel1, client, {9, 120, 481, 409}},
        {"Panel2", w.Panel2, w.Panel1, {8, 8, 217, 41}},
        {"Label1", w.Labels.at(1), w.Panel2, {65, 3, 87, 16}},
        {"Label2", w.Labels.at(2), w.Panel2, {89, 20, 0, 0}},
        {"Label14", w.Labels.at(14), w.Panel1, {288, 17, 35, 16}},
        {"Edit4", w.EditBoxes.at(4), w.Panel1, {324, 13, 140, 24}},
        {"Label21", w.Labels.at(21), w.Panel1, {323, 41, 0, 0}},
        {"Label22", w.Labels.at(22), w.Panel1, {324, 57, 0, 0}},
    };
    for (const Place& p : places) {
        // Positions are relative to the parent, so the same numbers under another parent would put
        // the control somewhere else.
        EXPECT_EQ(p.control->parentWidget(), p.parent) << p.name;
        if (p.geometry.isEmpty())
            EXPECT_EQ(p.control->pos(), p.geometry.topLeft()) << p.name;
        else
            EXPECT_EQ(p.control->geometry(), p.geometry) << p.name;
    }
    const char* const names[] = {"A =", "B =", "C =", "D =", "E =", "F ="};
    const int labelTops[] = {137, 178, 220, 261, 303, 345};
    const int boxTops[] = {133, 174, 216, 257, 299, 341};
    // One index runs through three parallel rows: j = 0 is Label15 with Edit5 for A, and j = 5 is
    // Label20 with Edit10 for F.
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(w.Labels.at(15 + j)->Caption(), names[j]);
        EXPECT_EQ(w.Labels.at(15 + j)->pos(), QPoint(288, labelTops[j])) << names[j];
        EXPECT_EQ(w.EditBoxes.at(5 + j)->geometry(), QRect(324, boxTops[j], 140, 24)) << names[j];
        EXPECT_EQ(w.EditBoxes.at(5 + j)->parentWidget(), w.Panel1) << names[j];
    }
    const std::vector<std::pair<int, std::string>> captions = {
        {11, "Input X Value =>"}, {12, "Interpolate Y="}, {13, "Curve Fit Y="}, {1, "Fit Selection"},
        {2, "None"},              {14, "RR ="},           {21, "Coefficient of"}, {22, "Determination"},
    };
    for (const auto& [number, caption] : captions)
        EXPECT_EQ(w.Labels.at(number)->Caption(), caption) << number;
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(w.RadioButtons[n]->text().toStdString(), "Y" + std::to_string(n));
    EXPECT_EQ(w.GroupBox1->title().toStdString(), "Data Set");
}

TEST_F(InterpolateWindow, FitButtonsAndFormulas)
{
    struct FitButton {
        std::string caption;
        int top;
        std::string formula;
        int formulaTop;
    };
    const FitButton buttons[] = {
        {"Linear Fit", 56, "Y = A + B*X", 78},
        {"2nd Order Polynomial", 100, "Y = A + B*X + C*X^2", 122},
        {"3rd Order Polynomial", 145, "Y = A + B*X + C*X^2 + D*X^3", 167},
        {"4th Order Polynomial", 189, "Y = A +B*X +C*X^2 +D*X^3 +E*X^4", 211},
        {"5th Order Polynomial", 234, "Y=A+B*X+C*X^2+D*X^3+E*X^4+FX^5", 256},
        {"Power Fit", 278, "Y = A*X^B", 300},
        {"Exponential Fit", 323, "Y =  A*e^(B*X)", 345},
        {"Natural Log Fit", 367, "Y =  A + B*Ln(X)", 390},
    };
    for (int b = 1; b <= 8; ++b) {
        const FitButton& e = buttons[b - 1];
        TButton* button = f4interpolate->Buttons.at(b);
        // The formula labels are numbered two above their buttons: button 1 has Label3 and button
        // 8 has Label10. The table itself starts at 0, hence the b - 1 above.
        TLabel* formula = f4interpolate->Labels.at(b + 2);
        EXPECT_EQ(button->Caption(), e.caption);
        EXPECT_EQ(button->geometry(), QRect(8, e.top, 217, 22)) << e.caption;
        EXPECT_EQ(button->parentWidget(), f4interpolate->Panel1) << e.caption;
        EXPECT_EQ(formula->Caption(), e.formula);
        EXPECT_EQ(formula->pos(), QPoint(8, e.formulaTop)) << e.formula;
        EXPECT_EQ(formula->font().pixelSize(), 11) << e.formula;
        EXPECT_EQ(FitButtonCode(b), 16 + b);
    }
}

TEST_F(InterpolateWindow, ColoursAndFonts)
{
    Tf4interpolate& w = *f4interpolate;
    EXPECT_EQ(w.Color(), clBlue);
    EXPECT_TRUE(HasBackground(w.GroupBox1, clYellow));
    EXPECT_TRUE(HasBackground(w.Panel1, clAqua));
    EXPECT_TRUE(HasBackground(w.Panel2, clLime));
    const TColor radioColors[] = {clBlue, clRed, clGreen, clBlack};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(HasBackground(w.RadioButtons[n], radioColors[n - 1])) << n;
        EXPECT_EQ(w.RadioButtons[n]->palette().color(QPalette::WindowText), ToQColor(clWhite)) << n;
    }
    EXPECT_FALSE(w.EditBoxes.at(1)->isReadOnly());
    // Edit1 is the one box the user types into; boxes 2 to 10 hold results and are marked as such
    // by their colour.
    for (int box = 2; box <= 10; ++box) {
        EXPECT_TRUE(w.EditBoxes.at(box)->isReadOnly()) << box;
        EXPECT_EQ(w.EditBoxes.at(box)->palette().color(QPalette::Base), ToQColor(clMoneyGreen)) << box;
    }
    for (int label : {11, 12, 13})
        EXPECT_EQ(w.Labels.at(label)->palette().color(QPalette::WindowText), ToQColor(clWhite)) << label;
    for (int label : {14, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(w.Labels.at(label)->palette().color(QPalette::WindowText), ToQColor(clBlack)) << label;
    EXPECT_EQ(w.Labels.at(2)->palette().color(QPalette::WindowText), ToQColor(clRed));
    EXPECT_EQ(w.Labels.at(2)->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(w.Labels.at(1)->font().underline());
    EXPECT_TRUE(w.Labels.at(1)->font().bold());
    EXPECT_EQ(w.Labels.at(11)->font().pixelSize(), 13);
    EXPECT_TRUE(w.Labels.at(11)->font().bold());
    for (int b = 1; b <= 8; ++b)
        EXPECT_EQ(w.Buttons.at(b)->palette().color(QPalette::Button), ToQColor(clBtnFace)) << b;
}

TEST_F(InterpolateWindow, DataSetRadiosKeepTheirIndicatorOnEveryFace)
{
    Tf4interpolate& w = *f4interpolate;
    const TColor faces[] = {clBlue, clRed, clGreen, clBlack};
    for (int n = 1; n <= 4; ++n) {
        for (bool checked : {false, true}) {
            const std::string name = "Y" + std::to_string(n) + (checked ? ", checked" : ", clear");
            // A radio button in an exclusive group cannot be cleared directly, so the clear state
            // is reached by checking its neighbour. n % 4 + 1 picks the next one and wraps round:
            // 2 for n = 1, and 1 for n = 4.
            w.RadioButtons[checked ? n : n % 4 + 1]->setChecked(true);
            ASSERT_EQ(w.RadioButtons[n]->Checked(), checked) << name;
            ExpectRadioLooks(*w.RadioButtons[n], ToQColor(faces[n - 1]), true, name);
        }
    }
}

// The interpolate window has been created but not shown yet, so these are the values it starts
// with before any update has run.
TEST_F(InterpolateWindow, DesignState)
{
    EXPECT_TRUE(f4interpolate->RadioButtons[1]->Checked());
    EXPECT_EQ(f4interpolate->Labels.at(2)->Caption(), "None");
    EXPECT_EQ(f4interpolate->Labels.at(2)->x(), 89);
    EXPECT_EQ(Shown(Results()), Boxes({"None", "0", "0", "0"}, NoFitBoxes));
    for (int box = 1; box <= 10; ++box)
        EXPECT_EQ(f4interpolate->EditBoxes.at(box)->text().toStdString(), "0") << box;
    EXPECT_EQ(f4interpolate->Caption(), "Interpolate");
}

TEST_F(InterpolateWindow, ShowRewritesTheXAndHideReadsItBack)
{
    // The show must write the box from InterpolateX and not read it, or "junk" would bring up the
    // message and set X to zero.
    InterpolateX = 2.5L;
    InterpolateBoxes.Edit1.SetText("junk");
    Enter();
    EXPECT_EQ(InterpolateBoxes.Edit1.Text(), "2.5");
    EXPECT_EQ(XBox()->text().toStdString(), "2.5");
    EXPECT_TRUE(dialogs.AskedTexts().empty());

    XBox()->clear();
    QTest::keyClicks(XBox(), "7.25");
    // Typing alone leaves the stored X as it is; it is read when the window is left, together with
    // the window's position.
    EXPECT_EQ(InterpolateX, 2.5L);
    f4interpolate->move(260, 70);
    Leave();
    EXPECT_EQ(InterpolateX, 7.25L);
    EXPECT_EQ(WindowLeft, 260);
    EXPECT_EQ(InterpolateBoxes.Edit1.Text(), "7.25");

    Enter();
    // A comma is refused on the way out as well: X becomes 0, the box is rewritten and the user is
    // told once.
    InterpolateBoxes.Edit1.SetText("7,5");
    Leave();
    EXPECT_EQ(InterpolateX, 0);
    EXPECT_EQ(InterpolateBoxes.Edit1.Text(), "0");
    EXPECT_EQ(dialogs.AskedTexts(), std::vector<std::string>{"Data entry error X input set to zero."});
    EXPECT_EQ(WindowLeft, 260);
}

TEST_F(InterpolateWindow, ShowWritesAnXTheReadingTakesBackInAnyLocale)
{
    struct SeparatorCase {
        char separator;
        Extended x;
        std::string shown;
    };
    const std::vector<SeparatorCase> cases = {
        {'.', 2.5L, "2.5"}, {',', 2.5L, "2.5"}, {',', -1E-7L, "-1E-7"}, {',', 1.0L / 3, "0.333333333333333"},
    };
    // The show has to write a point even when the separator is a comma, or its own reading of the
    // box would refuse the text, zero X and tell the user.
    for (const SeparatorCase& c : cases) {
        dialogs.Clear();
        SetDecimalSeparator(c.separator);
        InterpolateX = c.x;
        Enter();
        // Text and X are taken before leaving, because the hide reads the box again and could
        // change both.
        const std::string shown = InterpolateBoxes.Edit1.Text();
        const Extended read = InterpolateX;
        Leave();
        // The separator is global, so it is put back before the checks, which parse the expected
        // text written with a point.
        SetDecimalSeparator('.');
        EXPECT_EQ(shown, c.shown) << c.separator << " " << c.shown;
        // After the show X equals the number in the box and not the one set before: 1/3 has become
        // 0.333333333333333.
        EXPECT_EQ(read, Extended(StrToFloat(c.shown))) << c.shown;
        EXPECT_TRUE(dialogs.AskedTexts().empty()) << c.separator << " " << c.shown;
    }
}

TEST_F(InterpolateWindow, ShowCleansSortsAndComputes)
{
    DocFileName = "run.orv";
    // Out of order and with two rows to drop: "abc" is no number and one 2 has no Y. What remains
    // is 1, 2, 4 in rows 1 to 3 with row 4 emptied, and X = 3 then lies between 2 and 4, giving
    // 30.
    const Points points = {{"4", "40"}, {"abc", "1"}, {"1", "10"}, {"2", ""}, {"2", "20"}};
    FillSet(1, points);
    InterpolateX = 3;
    Xmax = 100;
    Enter();
    EXPECT_EQ(NumRows, 3);
    EXPECT_EQ(sgrid.Cells(1, 1), "1");
    EXPECT_EQ(sgrid.Cells(1, 2), "2");
    EXPECT_EQ(sgrid.Cells(1, 3), "4");
    EXPECT_EQ(sgrid.Cells(1, 4), "");
    EXPECT_EQ(Results().Edit2.Text(), "30");
    EXPECT_EQ(f4interpolate->EditBoxes.at(2)->text().toStdString(), "30");
    EXPECT_EQ(f4interpolate->Caption(), "Interpolate - run.orv");
}

TEST_F(InterpolateWindow, AnErrorInTheShowKeepsTheCaption)
{
    // E5 passes the strict test of the clean-up, not StrToFloat.
    FillSet(1, {{"1", "2"}, {"2", "E5"}});
    InterpolateX = 1.5L;
    Enter();
    // The error arrives as a message box, not as an exception in the test, and does not keep the
    // window from opening. Edit2 still has its initial 0 because the straight line ended before
    // writing it.
    EXPECT_TRUE(f4interpolate->Visible());
    EXPECT_EQ(dialogs.AskedTexts(), std::vector<std::string>{"Lumistrel|'E5' is not a valid floating point value."});
    EXPECT_EQ(f4interpolate->Caption(), "Interpolate");
    EXPECT_EQ(Results().Edit2.Text(), "0");
}

TEST_F(InterpolateWindow, EnterUpdatesAndOtherKeysDoNot)
{
    // The line through these points is Y = X + 2, so the straight line and the linear fit agree:
    // 2.5 at 0.5, 2 at 0 and 3 at 1.
    FillSet(1, {{"-1", "1"}, {"1", "3"}});
    GraphType[1] = gtLinearFit;
    InterpolateX = 0.5L;
    Xmax = 100;
    Enter();
    ASSERT_EQ(Results().Edit2.Text(), "2.5");
    ASSERT_EQ(Results().Edit3.Text(), "2.5");

    XBox()->clear();
    QTest::keyClicks(XBox(), "abc");
    EXPECT_EQ(InterpolateBoxes.Edit1.Text(), "abc");
    EXPECT_EQ(Results().Edit2.Text(), "2.5");
    EXPECT_TRUE(dialogs.AskedTexts().empty());

    // Return reads the box, and the refused "abc" becomes 0, so the estimates move to 2. The
    // keypad's Enter, a separate key in Qt, has to do the same and is tried below.
    QTest::keyClick(XBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs.AskedTexts(), std::vector<std::string>{"Data entry error X input set to zero."});
    EXPECT_EQ(XBox()->text().toStdString(), "0");
    EXPECT_EQ(InterpolateX, 0);
    EXPECT_EQ(Results().Edit2.Text(), "2");
    EXPECT_EQ(Results().Edit3.Text(), "2");

    XBox()->clear();
    QTest::keyClicks(XBox(), "1");
    EXPECT_EQ(Results().Edit2.Text(), "2");
    QTest::keyClick(XBox(), Qt::Key_Enter);
    EXPECT_EQ(Results().Edit2.Text(), "3");
    EXPECT_EQ(XBox()->text().toStdString(), "1");
}

TEST_F(InterpolateWindow, LeavingTheXBoxReadsItWithoutUpdating)
{
    FillSet(1, TenTwentyForty);
    InterpolateX = 3;
    Xmax = 100;
    Enter();
    ASSERT_EQ(Results().Edit2.Text(), "30");

    XBox()->clear();
    QTest::keyClicks(XBox(), "1.5");
    LeaveXBox();
    EXPECT_EQ(InterpolateX, 1.5L);
    // The estimate still belongs to X = 3 although X is now 1.5; leaving the box reads the number
    // but computes nothing.
    EXPECT_EQ(Results().Edit2.Text(), "30");
    EXPECT_TRUE(dialogs.AskedTexts().empty());

    XBox()->clear();
    QTest::keyClicks(XBox(), "x");
    LeaveXBox();
    EXPECT_EQ(InterpolateX, 0);
    EXPECT_EQ(XBox()->text().toStdString(), "0");
    EXPECT_EQ(Results().Edit2.Text(), "30");
    EXPECT_EQ(dialogs.AskedTexts(), std::vector<std::string>{"Data entry error X input set to zero."});

    // The stored X is 0 here, so an estimate of 20 shows that the menu command reads the box
    // itself before computing.
    InterpolateBoxes.Edit1.SetText("2");
    Choose(*f4interpolate, "&Interpolate");
    EXPECT_EQ(Results().Edit2.Text(), "20");
}

TEST_F(InterpolateWindow, FitButtonsSetTheGraphTypeAndTheFitName)
{
    struct ButtonCase {
        int button;
        int code;
        std::string name;
        int left;
    };
    const std::vector<ButtonCase> cases = {
        {1, 17, "Linear Fit", 77},   {2, 18, "2nd Order Fit", 65}, {3, 19, "3rd Order Fit", 65},
        {4, 20, "4th Order Fit", 65}, {5, 21, "5th Order Fit", 65}, {6, 22, "Power Fit", 77},
        {7, 23, "Exponential Fit", 58}, {8, 24, "Natural Log Fit", 58},
    };
    // Y = X^2 + 1 at seven points. That is enough for the six coefficients of the 5th order, and X
    // and Y are all above zero, so the power, exponential and log fits have their logarithms. X =
    // 2 falls on a point, so the straight line gives 5 whichever fit is chosen.
    FillSet(2, {{"1", "2"}, {"2", "5"}, {"3", "10"}, {"4", "17"}, {"5", "26"}, {"6", "37"}, {"7", "50"}});
    CurrentDataSet = 2;
    InterpolateX = 2;
    Xmax = 100;
    Enter();
    for (const ButtonCase& c : cases) {
        f4interpolate->Buttons.at(c.button)->click();
        EXPECT_EQ(GraphType[2], c.code) << c.name;
        EXPECT_EQ(f4interpolate->Labels.at(2)->Caption(), c.name);
        EXPECT_EQ(f4interpolate->Labels.at(2)->x(), c.left) << c.name;
        EXPECT_EQ(f4interpolate->Labels.at(2)->y(), 20) << c.name;
        EXPECT_EQ(Results().Edit2.Text(), "5") << c.name;
        EXPECT_NE(Results().Edit4.Text(), "0") << c.name;
    }
    EXPECT_TRUE(dialogs.AskedTexts().empty());
    // The buttons act on the current data set, here 2, although the first set must stay untouched.
    EXPECT_EQ(GraphType[1], 5);
}

TEST_F(InterpolateWindow, ChoosingARadioComputesThatSet)
{
    FillSet(3, DoubleLine);
    GraphType[3] = gtLinearFit;
    InterpolateX = 5;
    Xmax = 100;
    Enter();
    // The show computed set 1, which has no fit. The click below changes the current set and
    // computes in one step, with no need for Enter or the menu.
    EXPECT_EQ(Results().Label2.Caption, "None");
    f4interpolate->RadioButtons[3]->click();
    EXPECT_EQ(CurrentDataSet, 3);
    EXPECT_EQ(Shown(Results()),
              (std::vector<std::string>{"Linear Fit", "5", "Range?", "10", "1", "0", "2", "0", "0", "0", "0"}));
    EXPECT_EQ(f4interpolate->Labels.at(2)->x(), 77);
    EXPECT_FALSE(f4interpolate->RadioButtons[1]->Checked());
}

struct SwitchCase {
    const char* name;
    int set;
    // Expected number of updates during the switch, counted through the messages they leave.
    int updates;
};

class InterpolateSwitchingIn : public InterpolateWindow, public testing::WithParamInterface<SwitchCase> {};

// Each update of a log fit at X = 0 tells the user once.
const std::vector<SwitchCase> SwitchCases = {
    {"set 2 while Y1 is selected: the show and the radio's click", 2, 2},
    {"set 1 while Y1 is selected: the show only", 1, 1},
};

TEST_P(InterpolateSwitchingIn, ComputesTheSetThenItsRadio)
{
    const SwitchCase& c = GetParam();
    // A first visit with Y1 selected comes before the measured one. Clearing the dialogs
    // afterwards keeps its messages, if there were any, out of the count.
    Enter();
    Leave();
    dialogs.Clear();
    FillSet(c.set, LogLine);
    CurrentDataSet = c.set;
    GraphType[c.set] = gtLogFit;
    InterpolateX = 0;
    Enter();
    // LogLine can be fitted, but ln 0 does not exist, so an update at X = 0 leaves one message.
    // For set 2 the show computes once and the change of radio from Y1 a second time; for set 1
    // the radio is already right and one message remains.
    const std::vector<std::string> messages(static_cast<std::size_t>(c.updates), EvalDomainMessage);
    EXPECT_EQ(dialogs.AskedTexts(), messages) << c.name;
    EXPECT_TRUE(f4interpolate->RadioButtons[c.set]->Checked()) << c.name;
    EXPECT_EQ(CurrentDataSet, c.set) << c.name;
    EXPECT_EQ(Results().Label2.Caption, "Natural Log Fit") << c.name;
    EXPECT_EQ(Results().Edit3.Text(), "0") << c.name;
    // The flag has to be true again once the switch is over, whatever happened to it on the way.
    EXPECT_TRUE(SyncRadiosOnShow) << c.name;
}

INSTANTIATE_TEST_SUITE_P(InterpolateWindow, InterpolateSwitchingIn, testing::ValuesIn(SwitchCases), ByCaseName());

TEST_F(InterpolateWindow, AShowOutsideASwitchSelectsTheRadioItself)
{
    FillSet(4, TenTwentyForty);
    CurrentDataSet = 4;
    InterpolateX = 3;
    Xmax = 100;
    // Show is called directly here, without SwitchWindow, so the radio must be selected by the
    // show itself.
    f1graph->Hide();
    f4interpolate->Show();
    EXPECT_TRUE(f4interpolate->RadioButtons[4]->Checked());
    EXPECT_EQ(Results().Edit2.Text(), "30");
}

TEST_F(InterpolateWindow, DataSetOutsideTheFour)
{
    FillSet(1, TenTwentyForty);
    GraphType[1] = gtLinearFit;
    // No radio stands for set 7, so Y1 stays checked, but its data must not be used: set 1 would
    // give 30 at X = 3 and has a linear fit, while the boxes show "Range?" and zeros.
    CurrentDataSet = 7;
    InterpolateX = 3;
    Xmax = 100;
    Enter();
    EXPECT_TRUE(f4interpolate->RadioButtons[1]->Checked());
    EXPECT_EQ(Shown(Results()), Boxes({"None", "3", "Range?", "0"}, NoFitBoxes));
    f4interpolate->Buttons.at(6)->click();
    Choose(*f4interpolate, "&Interpolate");
    // Neither the power fit button nor the menu may change a type while the current set is outside
    // the four: set 1 keeps its linear fit, 17, and the rest keep 5.
    for (int set = 1; set <= 4; ++set)
        EXPECT_EQ(GraphType[set], set == 1 ? 17 : 5) << set;
    EXPECT_EQ(Shown(Results()), Boxes({"None", "3", "Range?", "0"}, NoFitBoxes));
    EXPECT_TRUE(dialogs.AskedTexts().empty());

    // Choosing a radio brings the current set back into the range.
    f4interpolate->RadioButtons[2]->click();
    EXPECT_EQ(CurrentDataSet, 2);
}

TEST_F(InterpolateWindow, CopyMenus)
{
    FillSet(1, DoubleLine);
    InterpolateX = 5;
    Xmax = 100;
    Enter();
    Choose(*f4interpolate, "&Copy", "Copy &Coefficients");
    // The fallback text stands in when the clipboard holds no text, so that case fails the
    // comparison instead of being dereferenced.
    EXPECT_EQ(ClipboardText().value_or("(none)"),
              "Fit = None\r\nRR =\r\n0\r\nA =\r\n0\r\nB =\r\n0\r\nC =\r\n0\r\nD =\r\n0\r\nE =\r\n0\r\nF =\r\n0");

    // The click computes at X = 5, and the X is then retyped without an update. The estimates
    // copied below therefore pair "2.50" with the results for 5: "Range?" and 10.
    f4interpolate->Buttons.at(1)->click();
    XBox()->clear();
    QTest::keyClicks(XBox(), "2.50");
    Choose(*f4interpolate, "&Copy", "Copy &Coefficients");
    EXPECT_EQ(ClipboardText().value_or("(none)"),
              "Fit = Linear Fit\r\nRR =\r\n1\r\nA =\r\n0\r\nB =\r\n2\r\nC =\r\n0\r\nD =\r\n0\r\nE =\r\n0\r\nF =\r\n0");
    Choose(*f4interpolate, "&Copy", "Copy Y &Estimates");
    EXPECT_EQ(ClipboardText().value_or("(none)"),
              "X value\r\n2.50\r\nY Straight Line =\r\nRange?\r\nY Curve Fit =\r\n10");
}

} // namespace
