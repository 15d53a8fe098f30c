/*
 * Draws graphs from grid cells and settings boxes and compares the canvas calls, written out as
 * text, with expected ones; further tests look at bitmap pixels, a recorded printer page and a
 * real PDF. The fixture puts a recording canvas in place of the screen and an empty bitmap in
 * place of the shared one. On the screen the plot window spans x 80 to 460 and y 68 to 468, and
 * the default scale runs to 160 by 1600, so the point (40, 400) lands at (175, 368), the position
 * that many expected strings use.
 */
#include "graph/dataC/Drawing.h"
#include "graph/dataC/Geometry.h"
#include "graph/graC.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/support/RecordingCanvas.h"

#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using case_name::PrintTo;

using Lines = std::vector<std::string>;

// Colours read as blue, green, red: pure blue prints as FF0000 and pure red as 0000FF. The buffer
// fits six digits and the terminator, with one byte to spare.
std::string Hex6(TColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", color);
    return text;
}

// The four calls of a thick line on the bitmap.
void Thick(Lines& lines, int x1, int y1, int x2, int y2, TColor pen)
{
    const int d = 1;
    // A vertical line gets its second stroke one pixel to the right, others one pixel below. So
    // 80,118 to 460,118 is followed by 80,119 to 460,119, and a sloping join is thickened downward
    // too.
    const bool vertical = x1 == x2;
    const int sx = vertical ? d : 0, sy = vertical ? 0 : d;
    const std::string colour = " pen " + Hex6(pen);
    auto point = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    lines.push_back("MoveTo " + point(x1, y1));
    lines.push_back("LineTo " + point(x1, y1) + " " + point(x2, y2) + colour);
    lines.push_back("MoveTo " + point(x1 + sx, y1 + sy));
    lines.push_back("LineTo " + point(x1 + sx, y1 + sy) + " " + point(x2 + sx, y2 + sy) + colour);
}

// The expected record of a text call: anchor, text, flags as four hex digits, and the bold black
// font on white that the graph's texts share. The size is 10 except for printed titles, which pass
// 12.
std::string Text(int x, int y, const std::string& text, Word flags, int size = 10)
{
    char format[8];
    std::snprintf(format, sizeof format, "%04X", flags);
    return "Text " + std::to_string(x) + "," + std::to_string(y) + " \"" + text + "\" " + format + " font " +
           std::to_string(size) + " bold 000000 brush FFFFFF";
}

// Gives each test a recording canvas for the screen and a bitmap that nothing has been drawn on,
// then puts the shared state back.
class Drawing : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        PrintMode = false;
        PrintPageWidth = PrintPageHeight = 0;
        // The shared bitmap is set aside and not copied; an empty one takes its place, so a width
        // of 0 later proves that a drawing never reached the bitmap.
        saved_ = std::move(GraphBitmap);
        GraphBitmap = std::make_unique<TBitmap>();
        SetScreenCanvas(&screen);
    }
    void TearDown() override
    {
        // Both pointers may refer to members of the fixture, so they have to be cleared before it
        // is destroyed.
        SetScreenCanvas(nullptr);
        SetPrinter(nullptr);
        GraphBitmap = std::move(saved_);
        PrintMode = false;
    }

    // Mind the order of the arguments: both maxima come before both minima, and the Y value comes
    // before the X value in each pair. The grid counts default to 8 intervals.
    static void SetBoxes(const std::string& ymax, const std::string& xmax, const std::string& ymin,
                         const std::string& xmin, const std::string& ygrid = "8", const std::string& xgrid = "8")
    {
        SettingsBoxes.Edit4.SetText(ymax);
        SettingsBoxes.Edit5.SetText(xmax);
        SettingsBoxes.Edit6.SetText(ymin);
        SettingsBoxes.Edit7.SetText(xmin);
        SettingsBoxes.Edit8.SetText(ygrid);
        SettingsBoxes.Edit9.SetText(xgrid);
    }

    // Each inner vector is a row: X, then Y1 to Y4 as far as given. NumRows is set to the number
    // of rows, so a test that adds cells further down has to raise it itself.
    static void SetData(const std::vector<std::vector<std::string>>& rows)
    {
        FillRows(rows);
        NumRows = static_cast<Integer>(rows.size());
    }

    static Lines Described(const std::vector<TCanvasCall>& calls, std::size_t from = 0)
    {
        Lines lines;
        for (std::size_t i = from; i < calls.size(); ++i)
            lines.push_back(Describe(calls[i]));
        return lines;
    }

    // The calls after the frame, whose last stroke is the one at x 461.
    static Lines DataCalls(const TRecordingCanvas& canvas, const std::string& lastFrameStroke =
                                                               "LineTo 461,68 461,472 pen 000000")
    {
        const Lines all = Described(canvas.Calls());
        // The frame is drawn after the grid and the labels, so what follows its last stroke
        // belongs to the data. Printer tests pass their own scaled stroke.
        const auto frameEnd = std::find(all.begin(), all.end(), lastFrameStroke);
        EXPECT_NE(frameEnd, all.end());
        // When the stroke is missing, an empty list is returned, since stepping past the end of
        // the vector would be undefined.
        return frameEnd == all.end() ? Lines{} : Lines(frameEnd + 1, all.end());
    }

    // "x,y text" of every text call after the three titles.
    static Lines Labels(const TRecordingCanvas& canvas)
    {
        Lines labels;
        const std::vector<TCanvasCall> texts = canvas.CallsOf(TCanvasCallKind::Text);
        // Starts at 3 to skip the main, Y and X titles. The rest come in drawing order: inner X
        // labels, inner Y labels, then the end labels Xmin, Xmax, Ymax and Ymin.
        for (std::size_t i = 3; i < texts.size(); ++i)
            labels.push_back(std::to_string(texts[i].X1) + "," + std::to_string(texts[i].Y1) + " " + texts[i].Text);
        return labels;
    }

    // The first strokes of the thick lines in one pen colour, as "x1,y1 x2,y2".
    static Lines StrokesIn(const TRecordingCanvas& canvas, TColor pen)
    {
        Lines strokes;
        const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasCallKind::LineTo);
        // Thick lines come as two LineTo calls each, so the loop takes the first of each pair and
        // skips the second. It relies on no single stroke being drawn in between.
        for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
            if (lines[i].PenColor == pen)
                strokes.push_back(std::to_string(lines[i].X1) + "," + std::to_string(lines[i].Y1) + " " +
                                  std::to_string(lines[i].X2) + "," + std::to_string(lines[i].Y2));
        return strokes;
    }

    ScriptedDialogs dialogs;
    TRecordingCanvas screen;

private:
    std::unique_ptr<TBitmap> saved_;
};

// The complete sequence of calls for the default boxes and an empty grid. The order matters,
// because later strokes cover earlier ones: background, titles, aqua grid, black label lines with
// their texts, end labels, frame.
TEST_F(Drawing, DesignTexts)
{
    DrawGraph();

    Lines expected = {"FillRect 0,0 500,536 brush FFFFFF", Text(250, 16, "Orvik Graph v4.0 Main Title", 0x0125),
                      Text(25, 50, "Y - Axis Title (Units)", 0x0124), Text(267, 505, "X - Axis Title (Units)", 0x0125)};
    for (int y : {118, 168, 218, 268, 318, 368, 418})
        Thick(expected, 80, y, 460, y, clAqua);
    // Eight intervals over 380 pixels are 47.5 each, cut down to whole pixels: 127.5 becomes 127,
    // the next is 175, then 222.5 becomes 222.
    for (int x : {127, 175, 222, 270, 317, 365, 412})
        Thick(expected, x, 68, x, 468, clAqua);
    // The X axis has just four labelled intervals for its eight grid intervals: 380 / 4 = 95
    // pixels, and 160 / 4 = 40 units, per label.
    const std::vector<std::pair<int, std::string>> xLabels = {{175, "40"}, {270, "80"}, {365, "120"}};
    for (const auto& [x, text] : xLabels) {
        // Runs to 472, four pixels below the plot window, which makes the tick mark under the
        // axis. The Y label lines start at 76 for the same reason.
        Thick(expected, x, 68, x, 472, clBlack);
        expected.push_back(Text(x + 1, 482, text, 0x0125));
    }
    const std::vector<std::pair<int, std::string>> yLabels = {{118, "1400"}, {168, "1200"}, {218, "1000"},
                                                              {268, "800"},  {318, "600"},  {368, "400"},
                                                              {418, "200"}};
    for (const auto& [y, text] : yLabels) {
        Thick(expected, 76, y, 460, y, clBlack);
        expected.push_back(Text(74, y, text, 0x0126));
    }
    expected.push_back(Text(81, 482, "0", 0x0125));
    expected.push_back(Text(462, 482, "160", 0x0125));
    expected.push_back(Text(74, 69, "1600", 0x0126));
    expected.push_back(Text(74, 469, "0", 0x0126));
    // The left and bottom edges are drawn as two thick lines side by side, the top and right edges
    // as one. The right edge comes last, which is what DataCalls searches for.
    Thick(expected, 80, 64, 80, 472, clBlack);
    Thick(expected, 79, 64, 79, 472, clBlack);
    Thick(expected, 76, 468, 460, 468, clBlack);
    Thick(expected, 76, 469, 460, 469, clBlack);
    Thick(expected, 76, 68, 460, 68, clBlack);
    Thick(expected, 460, 68, 460, 472, clBlack);

    EXPECT_EQ(Described(screen.Calls()), expected);
    EXPECT_EQ(XLabelDivisions, 4);
    EXPECT_EQ(YLabelDivisions, 8);
    EXPECT_EQ(Xmax, 160);
    EXPECT_EQ(Xmin, 0);
    EXPECT_EQ(Ymax, 1600);
    EXPECT_EQ(Ymin, 0);
    EXPECT_FALSE(PrintMode);
    EXPECT_EQ(GraphBitmap->Width(), 500);
    EXPECT_EQ(GraphBitmap->Height(), 536);
    // The grid counts of the boxes are the drawing's own; the document's stay.
    EXPECT_EQ(XGridCount, 8);
    EXPECT_TRUE(dialogs.Asked().empty());
}

// Box texts, the labels they must produce as "x,y text", and the labelled intervals on each axis.
struct LabelCase {
    const char* name;
    std::string ymax, xmax, ymin, xmin, ygrid, xgrid;
    Lines labels;
    Integer xDivisions, yDivisions;
};

TEST_F(Drawing, Labels)
{
    const std::vector<LabelCase> cases = {
        {"decimals from the Xmax text", "1600", "2.40", "0", "0", "2", "8",
         {"176,482 0.60", "271,482 1.20", "366,482 1.80", "74,268 800", "81,482 0", "462,482 2.40", "74,69 1600",
          "74,469 0"},
         4, 2},
        {"exponent form, the end label as typed", "1600", "1E2", "0", "0", "2", "8",
         {"176,482 2.50E+01", "271,482 5.00E+01", "366,482 7.50E+01", "74,268 800", "81,482 0", "462,482 1E2",
          "74,69 1600", "74,469 0"},
         4, 2},
        {"zero as 0, the longer Ymin text as model", "800", "160", "-800", "0", "8", "5",
         {"74,118 600", "74,168 400", "74,218 200", "74,268 0", "74,318 -200", "74,368 -400", "74,418 -600",
          "81,482 0", "462,482 160", "74,69 800", "74,469 -800"},
         1, 8},
        {"X grid 2: line at 269, label at 271", "1600", "160", "0", "0", "1", "2",
         {"271,482 80", "81,482 0", "462,482 160", "74,69 1600", "74,469 0"}, 2, 1},
        {"X grid 3", "1600", "1.5", "0", "0", "7", "3",
         {"207,482 0.5", "334,482 1.0", "74,125 1371", "74,182 1143", "74,239 914", "74,296 686", "74,353 457",
          "74,410 229", "81,482 0", "462,482 1.5", "74,69 1600", "74,469 0"},
         3, 7},
        {"Y grid 5, the Ymin text as model", "1", "160", "-0.5", "0", "5", "1",
         {"74,148 0.7", "74,228 0.4", "74,308 0.1", "74,388 -0.2", "81,482 0", "462,482 160", "74,69 1",
          "74,469 -0.5"},
         1, 5},
        {"Y exponent flag from the Ymin text", "2", "160", "0e0", "0", "2", "1",
         {"74,268 1.00E+00", "81,482 0", "462,482 160", "74,69 2", "74,469 0e0"}, 1, 2},
        {"exponent form shows zero in its own way", "1600", "1e2", "0", "-1e2", "1", "2",
         {"271,482 0", "81,482 -1e2", "462,482 1e2", "74,69 1600", "74,469 0"}, 2, 1},
        {"counts beyond 40 have one labelled interval", "1600", "160", "0", "0", "80", "44",
         {"81,482 0", "462,482 160", "74,69 1600", "74,469 0"}, 1, 1},
    };
    for (const LabelCase& c : cases) {
        // Drops the calls of the previous case, whose texts would otherwise come before the new
        // ones.
        screen.Clear();
        SetBoxes(c.ymax, c.xmax, c.ymin, c.xmin, c.ygrid, c.xgrid);
        DrawGraph();
        EXPECT_EQ(Labels(screen), c.labels) << c.name;
        EXPECT_EQ(XLabelDivisions, c.xDivisions) << c.name;
        EXPECT_EQ(YLabelDivisions, c.yDivisions) << c.name;
    }
}

// Grid lines and label lines have separate positions and counts. Three Y grid intervals get six
// labelled ones, so label lines at 134, 201, 268, 334 and 401 stand against grid lines at 201 and
// 334.
TEST_F(Drawing, LabelLines)
{
    SetBoxes("1600", "160", "0", "0", "3", "2");
    DrawGraph();
    EXPECT_EQ(StrokesIn(screen, clAqua), (Lines{"80,201 460,201", "80,334 460,334", "270,68 270,468"}));
    const Lines black = StrokesIn(screen, clBlack);
    // The first black strokes are the single X label line and the five Y label lines; the frame's
    // strokes follow and are left out. The X label line lies at 269, one pixel left of the grid
    // line at 270.
    EXPECT_EQ(Lines(black.begin(), black.begin() + 6),
              (Lines{"269,68 269,472", "76,134 460,134", "76,201 460,201", "76,268 460,268", "76,334 460,334",
                     "76,401 460,401"}));
    EXPECT_EQ(XLabelDivisions, 2);
    EXPECT_EQ(YLabelDivisions, 6);

    // Five X grid intervals leave the X axis with a single labelled interval, so its end labels
    // stand alone.
    screen.Clear();
    SetBoxes("1600", "160", "0", "0", "8", "5");
    DrawGraph();
    EXPECT_EQ(Labels(screen), (Lines{"74,118 1400", "74,168 1200", "74,218 1000", "74,268 800", "74,318 600",
                                     "74,368 400", "74,418 200", "81,482 0", "462,482 160", "74,69 1600",
                                     "74,469 0"}));
    EXPECT_EQ(XLabelDivisions, 1);
}

// Grid counts as typed, the number of lines they must give, and the first and last vertical line.
// The last two stay empty where no vertical line is expected.
struct GridCase {
    const char* name;
    std::string ygrid, xgrid;
    std::size_t horizontal, vertical;
    std::string firstVertical, lastVertical;
};

// N intervals need N - 1 inner lines, so 40 gives 39, the first at 80 + 380 / 40 = 89.5, cut to
// 89. Above one interval per pixel the lines stop growing in number: 400 horizontal and 380
// vertical, one on each pixel, however large the count is.
TEST_F(Drawing, GridCounts)
{
    const std::vector<GridCase> cases = {
        {"one interval: no line", "1", "1", 0, 0, "", ""},
        {"zero", "0", "0", 0, 0, "", ""},
        {"negative", "-7", "-2147483648", 0, 0, "", ""},
        {"40", "40", "40", 39, 39, "89,68 89,468", "450,68 450,468"},
        {"as many as pixels", "400", "380", 399, 379, "81,68 81,468", "459,68 459,468"},
        {"beyond the pixels: one line on each", "401", "381", 400, 380, "80,68 80,468", "459,68 459,468"},
        {"far beyond", "2147483647", "100000", 400, 380, "80,68 80,468", "459,68 459,468"},
    };
    for (const GridCase& c : cases) {
        screen.Clear();
        SetBoxes("1600", "160", "0", "0", c.ygrid, c.xgrid);
        DrawGraph();
        const Lines grid = StrokesIn(screen, clAqua);
        ASSERT_EQ(grid.size(), c.horizontal + c.vertical) << c.name;
        if (c.vertical > 0) {
            // The horizontal lines are drawn first, so the first vertical one follows after that
            // many entries.
            EXPECT_EQ(grid[c.horizontal], c.firstVertical) << c.name;
            EXPECT_EQ(grid.back(), c.lastVertical) << c.name;
        }
        // Never the same line twice.
        Lines sorted = grid;
        std::sort(sorted.begin(), sorted.end());
        // Equal neighbours in the sorted list are the same line drawn twice, which could happen if
        // two counts fell on one pixel.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << c.name;
    }
}

// The row with X 100 has no Y and is passed over, so the third mark joins back to (80, 800). Each
// point draws its circle first and then the line from itself to the point before; the circle spans
// two pixels either side, 173 to 177 about 175.
TEST_F(Drawing, LineJoinsThePointsAndBridgesEmptyRows)
{
    SetData({{"40", "400"}, {"80", "800"}, {"100", ""}, {"120", "1200"}});
    DrawGraph();
    Lines expected = {"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF",
                      "Ellipse 268,266 272,270 pen FF0000 brush FFFFFF"};
    Thick(expected, 270, 268, 175, 368, clBlue);
    expected.push_back("Ellipse 363,166 367,170 pen FF0000 brush FFFFFF");
    Thick(expected, 365, 168, 270, 268, clBlue);
    EXPECT_EQ(DataCalls(screen), expected);
}

// Two equal points give two circles but no line of zero length. The empty row and the repeated
// point do not stop the next point from joining back to 175,368.
TEST_F(Drawing, EqualConsecutivePointsAddNoSegment)
{
    SetData({{"40", "400"}, {"40", "400"}, {"", ""}, {"80", "800"}});
    DrawGraph();
    Lines expected = {"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF",
                      "Ellipse 173,366 177,370 pen FF0000 brush FFFFFF",
                      "Ellipse 268,266 272,270 pen FF0000 brush FFFFFF"};
    Thick(expected, 270, 268, 175, 368, clBlue);
    EXPECT_EQ(DataCalls(screen), expected);
}

// A bar reaches three pixels either side of its point, 172 to 178 about 175, and down to the
// plot's bottom at 468. Column 2 is empty, so set 1 draws nothing, and sets 2 to 4 follow in
// order; set 3 adds its join after the second bar.
TEST_F(Drawing, BarsAndBarsWithLine)
{
    SetData({{"40", "", "400", "400", "400"}, {"80", "", "800", "800", "800"}});
    GraphType[2] = gtBar;
    GraphType[3] = gtBarAndLine;
    GraphType[4] = gtOnlyPoints;
    DrawGraph();
    Lines expected = {
        "FillRect 172,368 178,468 brush 0000FF", "Rectangle 172,368 178,468 pen 000000 brush 0000FF",
        "FillRect 267,268 273,468 brush 0000FF", "Rectangle 267,268 273,468 pen 000000 brush 0000FF",
        "FillRect 172,368 178,468 brush 008000", "Rectangle 172,368 178,468 pen 000000 brush 008000",
        "FillRect 267,268 273,468 brush 008000", "Rectangle 267,268 273,468 pen 000000 brush 008000",
    };
    Thick(expected, 270, 268, 175, 368, clGreen);
    expected.push_back("Ellipse 173,366 177,370 pen 000000 brush FFFFFF");
    expected.push_back("Ellipse 268,266 272,270 pen 000000 brush FFFFFF");
    EXPECT_EQ(DataCalls(screen), expected);
}

// Unlike an empty row, which is bridged, a point outside the scale breaks the line: X 200 lies
// beyond 160, and the third point does not join back to the first.
TEST_F(Drawing, PointsOutsideTheRangesAreLeftOut)
{
    SetData({{"40", "400"}, {"200", "800"}, {"80", "800"}});
    DrawGraph();
    // The point beyond Xmax has no mark, and neither segment that ends at it is drawn.
    EXPECT_EQ(DataCalls(screen), (Lines{"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF",
                                        "Ellipse 268,266 272,270 pen FF0000 brush FFFFFF"}));
}

// With Xmin equal to Xmax there is no width to divide by. The frame and the labels still appear,
// each X label showing 5, but no marks are drawn and the linear fit raises no message.
TEST_F(Drawing, EmptyRangesDrawNoData)
{
    SetBoxes("1600", "5", "0", "5");
    SetData({{"1", "400"}, {"2", "800"}});
    GraphType[1] = gtLinearFit;
    DrawGraph();
    EXPECT_EQ(DataCalls(screen), Lines{});
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(Labels(screen), (Lines{"176,482 5", "271,482 5", "366,482 5", "74,118 1400", "74,168 1200", "74,218 1000", "74,268 800", "74,318 600",
                                     "74,368 400", "74,418 200", "81,482 5", "462,482 5", "74,69 1600",
                                     "74,469 0"}));
}

// A scale and the number of curve segments a linear fit draws in it.
struct CurveCase {
    const char* name;
    std::string ymax, xmax, ymin, xmin;
    std::size_t segments;
};

// The curve advances four pixels at a time, so 380 pixels allow at most 95 segments. Some scales
// give 94, and the test pins the count for each.
TEST_F(Drawing, FittedCurveSegments)
{
    const std::vector<CurveCase> cases = {
        {"0 to 100", "1600", "100", "0", "0", 95},
        {"0 to 2000", "5000", "2000", "0", "0", 94},
        {"-6 to 6", "1600", "6", "-1600", "-6", 94},
    };
    for (const CurveCase& c : cases) {
        screen.Clear();
        SetBoxes(c.ymax, c.xmax, c.ymin, c.xmin);
        SetData({{"1", "2"}, {"2", "4"}, {"3", "6"}});
        GraphType[1] = gtLinearFit;
        DrawGraph();
        const Lines data = DataCalls(screen);
        ASSERT_GE(data.size(), 3u) << c.name;
        // The three data points are marked before the curve is drawn, so their circles must come
        // first.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(data[i].substr(0, 8), "Ellipse ") << c.name;
        // Four calls per segment, all in the set's colour.
        EXPECT_EQ(data.size() - 3, 4 * c.segments) << c.name;
        EXPECT_EQ(StrokesIn(screen, clBlue).size(), c.segments) << c.name;
        // A fit that succeeds keeps its type, in contrast to a failed one, which is turned into
        // points.
        EXPECT_EQ(GraphType[1], gtLinearFit) << c.name;
        EXPECT_TRUE(dialogs.Asked().empty()) << c.name;
    }
}

// An X range of 190 over 95 steps makes each step 2 units, so the positions can be worked out by
// hand.
TEST_F(Drawing, FittedCurveFollowsTheFit)
{
    SetBoxes("1600", "190", "0", "0");
    SetData({{"1", "2"}, {"2", "4"}, {"3", "6"}});
    GraphType[1] = gtLinearFit;
    DrawGraph();
    const Lines strokes = StrokesIn(screen, clBlue);
    ASSERT_EQ(strokes.size(), 95u);
    // x runs 0, 2, 4, ... and y = 2x: 0 at 468, 4 at 467.
    EXPECT_EQ(strokes[0], "80,468 84,467");
    // The last step runs from X 188 to 190: y = 376 is 94 pixels above 468, giving 374, and y =
    // 380 is 95 pixels above, giving 373.
    EXPECT_EQ(strokes[94], "456,374 460,373");
}

// A set whose fit must fail, with its data and the exact text of the message, which names the Y
// column.
struct FitErrorCase {
    const char* name;
    int set;
    Integer type;
    std::vector<std::vector<std::string>> rows;
    std::string message;
};

// A failed fit is reported once and not thrown: the drawing carries on, and the set's type is
// changed for good to points, so the next drawing does not repeat the message.
TEST_F(Drawing, FailedFitIsReportedAndBecomesOnlyPoints)
{
    const std::vector<FitErrorCase> cases = {
        {"too few points", 2, gtLinearFit, {{"40", "", "400"}}, "Fit error to few points in Y2."},
        {"domain", 1, gtLogFit, {{"0", "400"}, {"40", "800"}}, "Fit error log of negitive number or zero in Y1."},
        {"5th order needs six points", 4, gtPoly5Fit,
         {{"10", "", "", "", "1"}, {"20", "", "", "", "2"}, {"30", "", "", "", "3"}, {"40", "", "", "", "4"},
          {"50", "", "", "", "5"}},
         "Fit error to few points in Y4."},
    };
    for (const FitErrorCase& c : cases) {
        // The previous case has changed a graph type and filled cells, so the state, the grid, the
        // calls and the dialogs start afresh.
        ResetDocumentState();
        sgrid = TStringGrid();
        InitDataGrid();
        screen.Clear();
        dialogs.Clear();
        SetData(c.rows);
        GraphType[c.set] = c.type;
        // A set drawn after the failing one is still drawn.
        sgrid.SetCells(1, 10, "80");
        // The extra point goes into column 5, which is Y4. When set 4 is the failing one it goes
        // into column 2, Y1, so that it does not become the sixth point the fit needs.
        sgrid.SetCells(c.set == 4 ? 2 : 5, 10, "800");
        // Raises the count that SetData has just set, so that row 10 is read; the rows between
        // stay empty.
        NumRows = 10;
        DrawGraph();
        ASSERT_EQ(dialogs.Asked().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].text, c.message) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].type, mtError) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].buttons, unsigned{mbOK}) << c.name;
        EXPECT_EQ(GraphType[c.set], gtOnlyPoints) << c.name;
        const Lines data = DataCalls(screen);
        const auto ellipses = std::count_if(data.begin(), data.end(),
                                            [](const std::string& call) { return call.rfind("Ellipse", 0) == 0; });
        // The failing set still shows a circle for each of its rows, and the extra point adds one.
        // No line is drawn, because there is no curve and the other set has a single point to
        // join.
        EXPECT_EQ(static_cast<std::size_t>(ellipses), c.rows.size() + 1) << c.name;
        EXPECT_EQ(std::count_if(data.begin(), data.end(),
                                [](const std::string& call) { return call.rfind("LineTo", 0) == 0; }),
                  0)
            << c.name;
    }
}

// The box texts are converted before anything is drawn or sized, so a refused one leaves the
// canvas and the bitmap untouched. The globals already converted by then do keep their new values.
TEST_F(Drawing, RefusedBoxTextDrawsNothing)
{
    Xmax = 42;
    Ymax = 43;
    SettingsBoxes.Edit9.SetText("8.0");
    EXPECT_THROW(DrawGraph(), EConvertError);
    EXPECT_TRUE(screen.Calls().empty());
    // The grid count "8.0" is no whole number and is refused before the scale is converted, so the
    // marker value 42 survives.
    EXPECT_EQ(Xmax, 42);

    // The scale texts convert in the order Xmax, Xmin, Ymax, Ymin.
    SettingsBoxes.Edit9.SetText("8");
    SettingsBoxes.Edit4.SetText("abc");
    try {
        DrawGraph();
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'abc' is not a valid floating point value");
    }
    EXPECT_TRUE(screen.Calls().empty());
    // Edit4 is Ymax, third in the order: Xmax has already changed from 42 to 160, while Ymax still
    // holds its marker value.
    EXPECT_EQ(Xmax, 160);
    EXPECT_EQ(Ymax, 43);
    EXPECT_EQ(GraphBitmap->Width(), 0);
}

// Cells are converted while the set is being drawn, so the first point is already on the canvas
// when "1,5", with a comma, is refused in row 2.
TEST_F(Drawing, RefusedCellStopsTheDrawingMidway)
{
    SetData({{"40", "400"}, {"1,5", "800"}});
    EXPECT_THROW(DrawGraph(), EConvertError);
    EXPECT_EQ(DataCalls(screen), (Lines{"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF"}));
}

TEST_F(Drawing, RefusedXCellStopsTheFirstSetThatUsesIt)
{
    // Row 2's X belongs to set 3 alone: sets 1 and 2 are drawn whole before the error.
    SetData({{"40", "400", "800"}, {"1,5", "", "", "800"}});
    EXPECT_THROW(DrawGraph(), EConvertError);
    EXPECT_EQ(DataCalls(screen), (Lines{"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF",
                                        "Ellipse 173,266 177,270 pen 0000FF brush FFFFFF"}));
}

// NumRows may exceed the grid's rows. Reading has to stop at the last existing row, and the point
// in row 40 must still be found.
TEST_F(Drawing, RowsBeyondTheGridAreNotRead)
{
    sgrid.SetCells(1, 40, "40");
    sgrid.SetCells(2, 40, "400");
    NumRows = 1000;
    DrawGraph();
    EXPECT_EQ(DataCalls(screen), (Lines{"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF"}));
}

// The scale goes up to 1E4000, far beyond a double, so this needs an extended floating type. The
// first two points fall on the same pixel, but the third has Y 2E3999, a fifth of the scale and so
// 80 pixels higher, and is still not joined.
TEST_F(Drawing, PointsAbove1E2999AreNeverJoined)
{
    SetBoxes("1E4000", "1E4000", "0", "0");
    SetData({{"1E3500", "2E3500"}, {"2E3500", "3E3500"}, {"3E3500", "2E3999"}});
    DrawGraph();
    const Lines data = DataCalls(screen);
    EXPECT_EQ(data.size(), 3u);
    EXPECT_EQ(std::count_if(data.begin(), data.end(),
                            [](const std::string& call) { return call.rfind("Ellipse", 0) == 0; }),
              3);
}

// One row with four Y values shows the sets drawn in column order, blue, red, green and black, at
// heights 368, 268, 168 and 68.
TEST_F(Drawing, SetsInTheirColoursAndOrder)
{
    SetData({{"40", "400", "800", "1200", "1600"}});
    DrawGraph();
    EXPECT_EQ(DataCalls(screen), (Lines{"Ellipse 173,366 177,370 pen FF0000 brush FFFFFF",
                                        "Ellipse 173,266 177,270 pen 0000FF brush FFFFFF",
                                        "Ellipse 173,166 177,170 pen 008000 brush FFFFFF",
                                        "Ellipse 173,66 177,70 pen 000000 brush FFFFFF"}));
}

TEST_F(Drawing, OnTheBitmap)
{
    // Without a recording canvas the graph is drawn on GraphBitmap, so here the resulting pixels
    // are checked instead of the calls.
    SetScreenCanvas(nullptr);
    SetData({{"40", "400"}, {"50", "700"}, {"80", "800", "800"}});
    GraphType[2] = gtBar;
    DrawGraph();
    const TBitmap& bitmap = *GraphBitmap;
    // The pixel checks below are meaningful just for a bitmap of this size, so a wrong one ends
    // the test.
    ASSERT_EQ(bitmap.Image().size(), QSize(500, 536));
    EXPECT_EQ(bitmap.Pixel(499, 535), clWhite);
    // The frame's left edge: x 79 and 80 with their second strokes, ending above y 472.
    for (int x : {79, 80, 81})
        EXPECT_EQ(bitmap.Pixel(x, 471), clBlack) << x;
    EXPECT_EQ(bitmap.Pixel(81, 472), clWhite);
    EXPECT_EQ(bitmap.Pixel(82, 300), clWhite);
    // A grid line and its second stroke.
    EXPECT_EQ(bitmap.Pixel(127, 300), clAqua);
    EXPECT_EQ(bitmap.Pixel(128, 300), clAqua);
    EXPECT_EQ(bitmap.Pixel(129, 300), clWhite);
    // The circle at (175, 368) lies on a label line crossing; its inside is white where the
    // line to it does not pass.
    EXPECT_EQ(bitmap.Pixel(175, 300), clBlack);
    EXPECT_EQ(bitmap.Pixel(174, 367), clWhite);
    EXPECT_EQ(bitmap.Pixel(174, 368), clWhite);
    EXPECT_EQ(bitmap.Pixel(175, 368), clBlue);
    EXPECT_EQ(bitmap.Pixel(174, 366), clBlue);
    EXPECT_EQ(bitmap.Pixel(173, 366), clWhite) << "corner outside the circle";
    // The bar of set 2 at (270, 268): black outline, red inside, over the label line at 270.
    EXPECT_EQ(bitmap.Pixel(267, 400), clBlack);
    // The bar's rectangle ends at 273, but its right edge is exclusive, so the outline's last
    // column is 272.
    EXPECT_EQ(bitmap.Pixel(272, 400), clBlack);
    EXPECT_EQ(bitmap.Pixel(270, 268), clBlack);
    EXPECT_EQ(bitmap.Pixel(270, 400), clRed);
    EXPECT_EQ(bitmap.Pixel(268, 269), clRed);
}

// Rows 1 to Count from Row(r), numbered from 1.
std::vector<std::vector<std::string>> MakeRows(int count, const std::function<std::vector<std::string>(int)>& row)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= count; ++r)
        rows.push_back(row(r));
    return rows;
}

// Six significant digits keep neighbouring X values apart even at 40000 rows, where they differ by
// 0.0025: 99.9975 still fits.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// X rising over 0 .. 100 with Y1 to Y4 on waves about the middle of a 0 .. 1600 scale; some
// points beyond the scale and some rows empty.
std::vector<std::string> WaveRow(int r, int count)
{
    const double x = 100.0 * r / count;
    // The wave runs from -100 to 1700, past both ends of the 0 to 1600 scale, so some points are
    // left out and break the lines.
    auto y = [&](double phase) { return Number(800 + 900 * std::sin(x / 7 + phase)); };
    // Every 97th row lacks Y1 and Y3, which mixes gaps that are bridged into the data.
    if (r % 97 == 0)
        return {Number(x), "", y(1), "", y(3)};
    return {Number(x), y(0), y(1), y(2), y(3)};
}

// A graph type for each of the four sets, the number of rows and the Y scale. A refusedRow of 0
// means none, as data rows count from 1.
struct BatchedGraphCase {
    const char* name;
    int rows;
    Integer types[4];
    const char* ymax = "1600";
    const char* ymin = "0";
    // A cell that the conversion refuses, in this row of Y1, or none.
    int refusedRow = 0;
};

// Enough rows that a set's shapes fill several batches.
constexpr int ManyRows = 12000;

const std::vector<BatchedGraphCase> BatchedGraphCases = {
    {"bars, bars with line, line and points", 300, {gtBar, gtBarAndLine, gtLine, gtOnlyPoints}},
    {"bars over many batches", ManyRows, {gtBar, gtBarAndLine, gtOnlyPoints, gtBar}},
    {"lines and points over many batches", ManyRows, {gtLine, gtOnlyPoints, gtLine, gtPoly5Fit}},
    {"bars of a reversed Y range", 2000, {gtBar, gtBarAndLine, gtBar, gtLine}, "0", "1600"},
    {"bars of negative values", 2000, {gtBarAndLine, gtBar, gtLine, gtBar}, "800", "-800"},
    {"fits over bars", 2000, {gtBar, gtLinearFit, gtBarAndLine, gtPoly3Fit}},
    {"a refused cell after many batches", ManyRows, {gtBarAndLine, gtBar, gtLine, gtLine}, "1600", "0", 9000},
};

// Checks that drawing shapes in batches on the bitmap gives the same pixels as making the recorded
// calls singly.
class BatchedGraph : public Drawing, public testing::WithParamInterface<BatchedGraphCase> {};

// The graph on the bitmap is the picture its calls make one by one.
TEST_P(BatchedGraph, IsThePictureOfItsCallsOneByOne)
{
    const BatchedGraphCase& c = GetParam();
    SetBoxes(c.ymax, "100", c.ymin, "0");
    // Row 0 is not a data row, so the grid needs one row more than the data. It is only ever
    // enlarged.
    sgrid.SetRowCount(std::max(sgrid.RowCount(), c.rows + 1));
    SetData(MakeRows(c.rows, [&](int r) { return WaveRow(r, c.rows); }));
    if (c.refusedRow)
        sgrid.SetCells(2, c.refusedRow, "1,5");
    auto draw = [&] {
        // Set anew for each drawing, because a failed fit turns its type into points and the
        // second drawing would then differ from the first.
        for (int k = 1; k <= 4; ++k)
            GraphType[k] = c.types[k - 1];
        if (c.refusedRow)
            EXPECT_THROW(DrawGraph(), EConvertError);
        else
            DrawGraph();
    };
    // The first drawing goes to the recording canvas and the second to the bitmap. Replaying the
    // recorded calls on a third surface gives the picture to compare with.
    draw();
    SetScreenCanvas(nullptr);
    draw();
    TBitmap oneByOne;
    oneByOne.SetHeight(LogicalPage.Height);
    oneByOne.SetWidth(LogicalPage.Width);
    Replay(screen.Calls(), oneByOne.Canvas());
    // Guards against an empty comparison: more calls than rows shows that the data really was
    // drawn.
    EXPECT_GT(screen.Calls().size(), static_cast<std::size_t>(c.rows));
    EXPECT_TRUE(GraphBitmap->Image() == oneByOne.Image());
    if (c.refusedRow) {
        // Every mark of the first set before the refused cell was drawn.
        std::size_t marks = 0;
        for (int r = 1; r < c.refusedRow; ++r)
            if (!sgrid.Cells(2, r).empty() && InPlotWindow(StrToFloat(sgrid.Cells(1, r)), StrToFloat(sgrid.Cells(2, r))))
                ++marks;
        // In the case with a refused cell set 1 draws bars, one rectangle each, and the error
        // comes before set 2 starts, so the rectangles are those of set 1 alone.
        EXPECT_EQ(screen.CallsOf(TCanvasCallKind::Rectangle).size(), marks);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, BatchedGraph, testing::ValuesIn(BatchedGraphCases), ByCaseName());

// Types, scale and preparation for one comparison. Here refusedRow refers to Y2, in column 3,
// while readAheadEvery works on Y1.
struct PremappedCase {
    const char* name;
    Integer types[4];
    const char* ymax;
    const char* xmax;
    const char* ymin;
    const char* xmin;
    // Rows of Y1 whose readings are made before the first drawing, or none.
    int readAheadEvery = 0;
    // A cell that the conversion refuses, in this row of Y2, or none.
    int refusedRow = 0;
};

// Enough rows that the points of a set are mapped ahead on several processors.
constexpr int RowsMappedAhead = 40000;

// Besides plain data the cases cover partly kept readings, a scale running backwards, a narrow
// window that shuts out many points, limits of 1E4931 close to the top of an 80-bit extended
// number, and an error far down in set 2.
const std::vector<PremappedCase> PremappedCases = {
    {"lines, bars and points", {gtLine, gtBar, gtOnlyPoints, gtBarAndLine}, "1600", "100", "0", "0"},
    {"some readings made ahead", {gtLine, gtLine, gtOnlyPoints, gtBar}, "1600", "100", "0", "0", 3},
    {"reversed ranges", {gtLine, gtBar, gtOnlyPoints, gtBarAndLine}, "0", "0", "1600", "100"},
    {"many points outside", {gtLine, gtBarAndLine, gtOnlyPoints, gtLine}, "900", "60", "700", "30"},
    {"a range that needs its checks", {gtLine, gtLine, gtLine, gtLine}, "1E4931", "100", "-1E4931", "0"},
    {"a refused cell", {gtLine, gtLine, gtBar, gtLine}, "1600", "100", "0", "0", 0, 30000},
};

class PremappedGraph : public Drawing, public testing::WithParamInterface<PremappedCase> {};

// Drawn first with no cell read, each point mapped as it comes, then again with every reading
// kept, the points mapped ahead: the same calls in the same order, up to the same error.
TEST_P(PremappedGraph, DrawsAsPointByPoint)
{
    // None of the types used here is a fit, so the first drawing leaves them as they are and both
    // drawings start alike.
    const PremappedCase& c = GetParam();
    SetBoxes(c.ymax, c.xmax, c.ymin, c.xmin);
    sgrid.SetRowCount(std::max(sgrid.RowCount(), RowsMappedAhead + 1));
    SetData(MakeRows(RowsMappedAhead, [&](int r) { return WaveRow(r, RowsMappedAhead); }));
    if (c.refusedRow)
        sgrid.SetCells(3, c.refusedRow, "1,5");
    // With readAheadEvery 3 it reads rows 1, 4, 7 and so on, so that some cells have a kept
    // reading and others do not. The first condition also prevents an endless loop when the step
    // is 0.
    for (int r = 1; c.readAheadEvery && r <= RowsMappedAhead; r += c.readAheadEvery)
        if (!sgrid.CellEmpty(2, r))
            sgrid.CellStrToFloat(2, r);
    for (int k = 1; k <= 4; ++k)
        GraphType[k] = c.types[k - 1];
    // Returns the calls as text with the error's type and message as the last entry, empty when
    // none was raised. An error therefore takes part in the comparison and does not end the test.
    auto draw = [&] {
        std::string raised;
        try {
            DrawGraph();
        } catch (const Exception& error) {
            raised = std::string(typeid(error).name()) + ": " + error.Message();
        }
        std::vector<std::string> calls;
        for (const TCanvasCall& call : screen.Calls())
            calls.push_back(Describe(call));
        calls.push_back(raised);
        // Empties the canvas so that the second result does not begin with the calls of the first.
        screen.Clear();
        return calls;
    };
    const std::vector<std::string> pointByPoint = draw();
    const std::vector<std::string> mappedAhead = draw();
    EXPECT_GT(pointByPoint.size(), 100u);
    // The errors are compared on their own first, so a difference there is reported by itself; the
    // full lists are compared as a single truth value, since printing them would run to tens of
    // thousands of lines.
    EXPECT_EQ(pointByPoint.back(), mappedAhead.back());
    EXPECT_TRUE(pointByPoint == mappedAhead);
}

INSTANTIATE_TEST_SUITE_P(Drawing, PremappedGraph, testing::ValuesIn(PremappedCases), ByCaseName());

// Titles of millions of characters, too wide for Qt's own 32-bit sums, against the same titles
// with short padding, which the canvas lays out whole: the picture is the same. The paddings
// differ by whole shaping items of 'x', which has no kerning with itself.
TEST_F(Drawing, TitlesOfMillionsOfCharactersShowAsTheirWholeLayout)
{
    SetScreenCanvas(nullptr);
    const std::string middle = "Orvik Graph v4.0 Main Title";
    auto draw = [&](std::size_t padding) {
        // Equal padding on both sides keeps the readable part in the middle of the title. The Y
        // title is padded at its end alone, so its readable start stays where it is.
        MainTitle = XAxisTitle = std::string(padding, 'x') + middle + std::string(padding, 'x');
        YAxisTitle = middle + std::string(padding + 30, 'x');
        DrawGraph();
        return GraphBitmap->Image();
    };
    const QImage whole = draw(40);
    // The short version has 40 + 27 + 40 = 107 characters, which keeps it below the length up to
    // which a title is laid out whole.
    ASSERT_LE(MainTitle.size(), 256u) << "laid out whole";
    // Adds 4096 * 1200 = 4915200 characters to each side, about 9.8 million in the main title.
    EXPECT_TRUE(draw(40 + 4096 * 1200) == whole);
}

// Adds a recording printer to the drawing fixture. The inherited TearDown takes it out again.
class Printing : public Drawing {
protected:
    void SetUp() override
    {
        Drawing::SetUp();
        SetPrinter(&page);
    }
    // A page of 4800 by 6600, of which the graph uses the full width and fifteen sixteenths of the
    // height.
    TRecordingPrinter page{4800, 6600};
};

// Screen positions are scaled by 4800 / 500 = 9.6 across and 6187 / 536, about 11.54, down, then
// cut to whole units. The first grid line at 80,118 so becomes 768,1362.
TEST_F(Printing, OnePageScaledToThePrinter)
{
    SetData({{"40", "400"}});
    PrintGraph();
    const Lines calls = Described(page.Recording().Calls());
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(Lines(calls.begin(), calls.begin() + 5),
              (Lines{"BeginDoc", "FillRect 0,0 4800,6600 brush FFFFFF",
                     Text(2400, 277, "Orvik Graph v4.0 Main Title", 0x0125, 12),
                     Text(240, 577, "Y - Axis Title (Units)", 0x0124, 12),
                     Text(2563, 5829, "X - Axis Title (Units)", 0x0125, 12)}));
    EXPECT_EQ(calls[5], "MoveTo 768,1362") << "the first grid line";
    EXPECT_EQ(calls.back(), "EndDoc");
    // Printing goes straight to the printer: neither the screen canvas nor the bitmap is touched.
    // PrintMode and the page size keep their values afterwards.
    EXPECT_TRUE(screen.Calls().empty());
    EXPECT_EQ(GraphBitmap->Width(), 0);
    EXPECT_TRUE(PrintMode);
    EXPECT_EQ(PrintPageWidth, 4800);
    // 6600 * 15 / 16 = 6187.5, cut to 6187.
    EXPECT_EQ(PrintPageHeight, 6187);
    EXPECT_EQ(XLabelDivisions, 4);
    EXPECT_EQ(YLabelDivisions, 8);

    // The labels in size 10 at their scaled anchors.
    const std::vector<TCanvasCall> texts = page.Recording().CallsOf(TCanvasCallKind::Text);
    // Three titles, three inner X labels, seven inner Y labels and four end labels.
    ASSERT_EQ(texts.size(), 3u + 3 + 7 + 4);
    EXPECT_EQ(Describe(texts[3]), Text(1689, 5563, "40", 0x0125));
    EXPECT_EQ(Describe(texts.back()), Text(710, 5413, "0", 0x0126));

    // The four-line frame, then the data point's two circles.
    Lines frame;
    // On paper the left edge is one thick line, at 79 * 9.6 = 758, where the screen has two. The
    // second stroke lies three units away instead of one.
    for (int x : {758}) {
        frame.push_back("MoveTo " + std::to_string(x) + ",738");
        frame.push_back("LineTo " + std::to_string(x) + ",738 " + std::to_string(x) + ",5448 pen 000000");
        frame.push_back("MoveTo " + std::to_string(x + 3) + ",738");
        frame.push_back("LineTo " + std::to_string(x + 3) + ",738 " + std::to_string(x + 3) + ",5448 pen 000000");
    }
    // The bottom edge and then the top edge, as start and end points. Each is split at the space,
    // and its second stroke is the same line moved three units down.
    for (const char* line : {"729,5402 4416,5402", "729,784 4416,784"}) {
        const std::string from = std::string(line).substr(0, std::string(line).find(' '));
        const std::string to = std::string(line).substr(std::string(line).find(' ') + 1);
        auto below = [](const std::string& point) {
            const auto comma = point.find(',');
            return point.substr(0, comma + 1) + std::to_string(std::stoi(point.substr(comma + 1)) + 3);
        };
        frame.push_back("MoveTo " + from);
        frame.push_back("LineTo " + from + " " + to + " pen 000000");
        frame.push_back("MoveTo " + below(from));
        frame.push_back("LineTo " + below(from) + " " + below(to) + " pen 000000");
    }
    frame.insert(frame.end(), {"MoveTo 4416,784", "LineTo 4416,784 4416,5448 pen 000000", "MoveTo 4419,784",
                               "LineTo 4419,784 4419,5448 pen 000000"});
    // (175, 368) scales to (1680, 4247).
    frame.insert(frame.end(), {"Ellipse 1672,4239 1688,4255 pen FF0000 brush FFFFFF",
                               "Ellipse 1669,4236 1691,4258 pen FF0000 brush FFFFFF", "EndDoc"});
    // Makes sure there are enough calls, as counting back further than the beginning would be
    // undefined.
    ASSERT_GE(calls.size(), frame.size());
    EXPECT_EQ(Lines(calls.end() - static_cast<std::ptrdiff_t>(frame.size()), calls.end()), frame);

    // The lowest sixteenth of the page stays white.
    for (const TCanvasCall& call : page.Recording().Calls()) {
        // The white background is the one fill in this graph and covers the whole page, so it is
        // exempt from the limit.
        if (call.Kind != TCanvasCallKind::FillRect) {
            EXPECT_LT(std::max(call.Y1, call.Y2), 6187) << Describe(call);
        }
    }
}

// A graph type and the calls that its two points must produce on the printer, up to and including
// EndDoc.
struct PrintedSetCase {
    const char* name;
    Integer type;
    Lines expected; // the calls after the frame
};

// (175, 368) scales to (1680, 4247) and (270, 268) to (2592, 3093); a bar's edges 172, 178 and
// 267, 273 to 1651, 1708 and 2563, 2620, its bottom 468 to 5402.
const std::vector<PrintedSetCase> PrintedSetCases = {
    {"bars and their join", gtBarAndLine,
     {"FillRect 1651,4247 1708,5402 brush FF0000", "Rectangle 1651,4247 1708,5402 pen 000000 brush FF0000",
      "FillRect 2563,3093 2620,5402 brush FF0000", "Rectangle 2563,3093 2620,5402 pen 000000 brush FF0000",
      "MoveTo 2592,3093", "LineTo 2592,3093 1680,4247 pen FF0000", "MoveTo 2592,3096",
      "LineTo 2592,3096 1680,4250 pen FF0000", "EndDoc"}},
    {"circles and their join", gtLine,
     {"Ellipse 1672,4239 1688,4255 pen FF0000 brush FFFFFF", "Ellipse 1669,4236 1691,4258 pen FF0000 brush FFFFFF",
      "Ellipse 2584,3085 2600,3101 pen FF0000 brush FFFFFF", "Ellipse 2581,3082 2603,3104 pen FF0000 brush FFFFFF",
      "MoveTo 2592,3093", "LineTo 2592,3093 1680,4247 pen FF0000", "MoveTo 2592,3096",
      "LineTo 2592,3096 1680,4250 pen FF0000", "EndDoc"}},
    {"bars alone", gtBar,
     {"FillRect 1651,4247 1708,5402 brush FF0000", "Rectangle 1651,4247 1708,5402 pen 000000 brush FF0000",
      "FillRect 2563,3093 2620,5402 brush FF0000", "Rectangle 2563,3093 2620,5402 pen 000000 brush FF0000",
      "EndDoc"}},
};

// Prints the same two points in three graph types and compares the data calls one by one.
class PrintedSet : public Printing, public testing::WithParamInterface<PrintedSetCase> {};

TEST_P(PrintedSet, ReachesThePrinterCallByCall)
{
    const PrintedSetCase& c = GetParam();
    SetData({{"40", "400"}, {"80", "800"}});
    GraphType[1] = c.type;
    PrintGraph();
    // The frame's last stroke is the scaled right edge, the second stroke at 4416 + 3 = 4419, so
    // it has to be passed in place of the screen's.
    EXPECT_EQ(DataCalls(page.Recording(), "LineTo 4419,784 4419,5448 pen 000000"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Printing, PrintedSet, testing::ValuesIn(PrintedSetCases), ByCaseName());

// The refused cell is met after the job has begun. The error has to reach the caller, but the job
// must be closed first, or the printer would stay in the printing state and the next job could not
// start properly.
TEST_F(Printing, ErrorAfterBeginDocStillEndsTheJob)
{
    SetData({{"40", "400"}, {"1,5", "800"}});
    EXPECT_THROW(PrintGraph(), EConvertError);
    const Lines calls = Described(page.Recording().Calls());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "BeginDoc");
    EXPECT_EQ(calls.back(), "EndDoc");
    EXPECT_FALSE(page.Printing());
    // The next print begins as usual.
    sgrid.SetCells(1, 2, "80");
    page.Recording().Clear();
    PrintGraph();
    EXPECT_EQ(Described(page.Recording().Calls()).back(), "EndDoc");
}

// The boxes are converted before BeginDoc, so a refused Ymin leaves no empty page behind.
TEST_F(Printing, RefusedBoxTextStartsNoJob)
{
    SettingsBoxes.Edit6.SetText("x");
    EXPECT_THROW(PrintGraph(), EConvertError);
    EXPECT_TRUE(page.Recording().Calls().empty());
    EXPECT_FALSE(page.Printing());
}

// A failed fit does not abort the job: the message is shown, the set falls back to points, and the
// page is finished.
TEST_F(Printing, FailedFitWhilePrinting)
{
    SetData({{"40", "", "400"}});
    GraphType[2] = gtLinearFit;
    PrintGraph();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "Fit error to few points in Y2.");
    EXPECT_EQ(GraphType[2], gtOnlyPoints);
    const Lines calls = Described(page.Recording().Calls());
    ASSERT_GE(calls.size(), 3u);
    // The last three calls are the inner circle, the outer circle and EndDoc; the pen is red, the
    // colour of set 2.
    EXPECT_EQ(calls[calls.size() - 3], "Ellipse 1672,4239 1688,4255 pen 0000FF brush FFFFFF");
    EXPECT_EQ(calls.back(), "EndDoc");
}

// Declining the print dialog must leave everything as it was, PrintMode included; accepting it
// prints one complete job.
TEST_F(Printing, PrintGraphCommand)
{
    dialogs.AnswerPrint(false);
    PrintGraphCommand();
    EXPECT_TRUE(page.Recording().Calls().empty());
    EXPECT_FALSE(PrintMode);

    dialogs.AnswerPrint(true);
    PrintGraphCommand();
    const Lines calls = Described(page.Recording().Calls());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "BeginDoc");
    EXPECT_EQ(calls.back(), "EndDoc");
    EXPECT_TRUE(dialogs.AllAnswered());
}

TEST_F(Printing, RealPrintIntoAPdf)
{
    TempDir dir;
    const std::string path = dir.File("graph.pdf");
    // Takes the recording printer out, so that PrintGraph works with QtPrinter. Its output format
    // and file have to be set before the job begins.
    SetPrinter(nullptr);
    QtPrinter().Device().setOutputFormat(QPrinter::PdfFormat);
    QtPrinter().Device().setOutputFileName(QString::fromStdString(path));
    SetData({{"40", "400", "800"}, {"80", "800", "1200"}, {"120", "1200", "400"}});
    GraphType[2] = gtBarAndLine;
    PrintGraph();
    EXPECT_FALSE(QtPrinter().Printing());
    EXPECT_EQ(PrintPageWidth, QtPrinter().PageWidth());
    // The same fifteen sixteenths as on the recorded page, this time of whatever height the real
    // device reports.
    EXPECT_EQ(PrintPageHeight, QtPrinter().PageHeight() * 15 / 16);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 1000u);
    // The header shows that a PDF was started, and the end marker that it was finished, which
    // needs the job to have been closed.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

} // namespace
