/*
 * Checks how graph data becomes pixels and drawing calls, on the screen and on a printed page.
 * Tests set the global ranges and PrintMode, call a mapping or drawing routine and compare either
 * the returned pixel or the calls noted by a recording canvas. Values map to a design area with X
 * from 80 to 460 and Y from 468 up to 68, and in print mode these design pixels are scaled to the
 * page. A second fixture draws into a real bitmap and checks single pixels.
 */
#include "graph/dataC/Geometry.h"
#include "graph/graC.h"
#include "platform/Canvas.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Every test starts on the recording screen with print mode off; UsePrinterPage switches to the
// recording page.
class Geometry : public testing::Test {
protected:
    void SetUp() override
    {
        ResetDocumentState();
        PrintMode = false;
        PrintPageWidth = PrintPageHeight = 0;
        SetScreenCanvas(&screen);
    }
    void TearDown() override
    {
        // The canvases are members of the fixture and die with it, so the global pointers to them
        // must be cleared first.
        SetScreenCanvas(nullptr);
        SetPrinter(nullptr);
        PrintMode = false;
    }

    // A range may run backwards or be empty; nothing is checked here, because both are cases under
    // test.
    static void SetRanges(Extended xmin, Extended xmax, Extended ymin, Extended ymax)
    {
        Xmin = xmin;
        Xmax = xmax;
        Ymin = ymin;
        Ymax = ymax;
    }

    // Print mode on a recording page of 4800 x 6600 device pixels.
    void UsePrinterPage()
    {
        SetPrinter(&page);
        PrintMode = true;
        PrintPageWidth = page.PageWidth();
        // Multiplies before dividing, in integers: 6600 · 15 / 16 = 6187, with the half cut off.
        PrintPageHeight = page.PageHeight() * 15 / 16;
    }

    // Turns the recorded calls into text, so that kind, order, coordinates and colours are
    // compared in one step and a failure is readable. Colours appear as blue, green, red: clBlue
    // is FF0000.
    static std::vector<std::string> Described(const TRecordingCanvas& canvas)
    {
        std::vector<std::string> lines;
        for (const TCanvasCall& call : canvas.Calls())
            lines.push_back(Describe(call));
        return lines;
    }

    TRecordingCanvas screen;
    TRecordingPrinter page{4800, 6600};
};

// One value on one axis; low is the value at the left or bottom edge and may exceed high.
struct MappingCase {
    const char* name;
    Extended low, high, value;
    Integer expected;
};

TEST_F(Geometry, XToPixel)
{
    // The span is 380 pixels from 80. In the range 0 to 760 a value of 1 falls on 80.5 and 3 on
    // 81.5, and halves go to the even neighbour. With the range 100 to 0, 25 lies three quarters
    // along: 80 + 285 = 365.
    const std::vector<MappingCase> cases = {
        {"left end", 0, 100, 0, 80},
        {"right end", 0, 100, 100, 460},
        {"middle", 0, 100, 50, 270},
        {"80.5 goes to the even 80", 0, 760, 1, 80},
        {"81.5 goes to the even 82", 0, 760, 3, 82},
        {"reversed range", 100, 0, 25, 365},
        {"reversed range, Xmin still at 80", 100, 0, 100, 80},
        {"negative range", -6, 6, 0, 270},
        {"design scale", 0, 160, 40, 175},
    };
    for (const MappingCase& c : cases) {
        SetRanges(c.low, c.high, 0, 1);
        EXPECT_EQ(XToPixel(c.value), c.expected) << c.name;
    }
}

TEST_F(Geometry, YToPixel)
{
    // Pixels grow downwards, so the value is subtracted: 468 - 400 · 800 / 1600 = 268.
    const std::vector<MappingCase> cases = {
        {"bottom", 0, 1600, 0, 468},
        {"top", 0, 1600, 1600, 68},
        {"middle", 0, 1600, 800, 268},
        {"467.5 goes to the even 468", 0, 800, 1, 468},
        {"466.5 goes to the even 466", 0, 800, 3, 466},
        {"reversed range", 1600, 0, 400, 168},
        {"symmetric range", -800, 800, 0, 268},
    };
    for (const MappingCase& c : cases) {
        SetRanges(0, 1, c.low, c.high);
        EXPECT_EQ(YToPixel(c.value), c.expected) << c.name;
    }
}

TEST_F(Geometry, MappingOverflowIsTheFloatingPointError)
{
    // Each bound is a valid number but their difference, 2E4932, is not, so even the value in the
    // middle raises the error.
    SetRanges(-1E4932L, 1E4932L, 0, 1);
    EXPECT_THROW(XToPixel(0), EOverflow);
}

// For points in the plot window the unchecked mapping gives the checked one's pixel, and where
// the checks are needed it keeps them: the same pixel or the same error.
TEST_F(Geometry, InsideMappingAsTheCheckedOne)
{
    struct RangeCase {
        const char* name;
        Extended low, high;
    };
    // The ranges approach the limit step by step. A width of 2E4929 times the pixel span still
    // fits, 2E4931 times the span does not, and for the last range the width alone overflows.
    const std::vector<RangeCase> ranges = {
        {"plain", 0, 100},
        {"reversed", 100, -3},
        {"tiny", 1E-4000L, 3E-4000L},
        {"far from zero", 1E300L, 1E300L + 1E285L},
        {"huge", -1E4929L, 1E4929L},
        {"range times span overflows", -1E4931L, 1E4931L},
        {"range overflows", -1E4932L, 1E4932L},
    };
    // Turns an overflow into a text, so that pixels and errors can be compared alike; any other
    // exception still ends the test.
    auto outcome = [](auto map) -> std::string {
        try {
            return std::to_string(map());
        } catch (const EOverflow&) {
            return "overflow";
        }
    };
    // A fixed seed repeats the same sequence on each run.
    std::mt19937_64 random(5);
    for (const RangeCase& r : ranges)
        for (int i = 0; i <= 1000; ++i) {
            // The first and last step take the exact ends of the range, the others random places
            // between them.
            const Extended t = i == 0 ? 0 : i == 1000 ? 1 : std::uniform_real_distribution<double>(0, 1)(random);
            // Weights the two ends instead of using high - low, which would itself overflow for
            // the widest range.
            const Extended value = r.low * (1 - t) + r.high * t;
            // Rounding can push the value just past an end, where the unchecked mapping must not
            // be used. std::clamp needs its lower bound first, hence min and max for the reversed
            // range.
            const Extended inside = std::clamp(value, std::min(r.low, r.high), std::max(r.low, r.high));
            // The range under test is on one axis and a plain 0 to 1 on the other, so only one
            // axis can cause a difference.
            const TPlotMapping xs(r.low, r.high, 0, 1);
            const TPlotMapping ys(0, 1, r.low, r.high);
            ASSERT_TRUE(xs.InPlotWindow(inside, 0.5L) && ys.InPlotWindow(0.5L, inside)) << r.name;
            EXPECT_EQ(outcome([&] { return xs.InsideXToPixel(inside); }), outcome([&] { return xs.XToPixel(inside); }))
                << r.name << " " << i;
            EXPECT_EQ(outcome([&] { return ys.InsideYToPixel(inside); }), outcome([&] { return ys.YToPixel(inside); }))
                << r.name << " " << i;
        }
}

struct WindowCase {
    const char* name;
    Extended xmin, xmax, ymin, ymax, x, y;
    bool inside;
};

TEST_F(Geometry, InPlotWindow)
{
    // The bounds belong to the window, in either direction of the range. An empty range contains
    // nothing, not even the value equal to both its bounds.
    const std::vector<WindowCase> cases = {
        {"inside", 0, 100, 0, 1600, 50, 800, true},
        {"on the X bounds", 0, 100, 0, 1600, 100, 0, true},
        {"on the lower bounds", 0, 100, 0, 1600, 0, 1600, true},
        {"just beyond Xmax", 0, 100, 0, 1600, 100.000001L, 800, false},
        {"below Ymin", 0, 100, 0, 1600, 50, -1, false},
        {"reversed X range", 100, 0, 0, 1600, 25, 800, true},
        {"reversed Y range", 0, 100, 1600, 0, 25, 1600, true},
        {"outside a reversed range", 100, 0, 0, 1600, -1, 800, false},
        {"empty X range", 5, 5, 0, 1600, 5, 800, false},
        {"empty Y range", 0, 100, 7, 7, 50, 7, false},
    };
    for (const WindowCase& c : cases) {
        SetRanges(c.xmin, c.xmax, c.ymin, c.ymax);
        EXPECT_EQ(InPlotWindow(c.x, c.y), c.inside) << c.name;
    }
}

struct ScalingCase {
    const char* name;
    Integer x, y, deviceX, deviceY;
};

TEST_F(Geometry, PrintScaling)
{
    UsePrinterPage();
    EXPECT_EQ(PrintPageHeight, 6187);
    // The 500 x 536 design area is stretched to the page: 79 · 4800 / 500 = 758.4 gives 758.
    // Negative results are cut toward zero as well, so -9.6 becomes -9 and not -10.
    const std::vector<ScalingCase> cases = {
        {"plot area top left", 80, 68, 768, 784},
        {"plot area bottom right", 460, 468, 4416, 5402},
        {"frame line top", 79, 64, 758, 738},
        {"frame line bottom", 79, 472, 758, 5448},
        {"main title", 250, 24, 2400, 277},
        {"truncated toward zero", -1, -1, -9, -11},
        {"page corner", 500, 536, 4800, 6187},
    };
    for (const ScalingCase& c : cases) {
        EXPECT_EQ(DeviceX(c.x), c.deviceX) << c.name;
        EXPECT_EQ(DeviceY(c.y), c.deviceY) << c.name;
    }
    PrintMode = false;
    EXPECT_EQ(DeviceX(80), 80);
    EXPECT_EQ(DeviceY(68), 68);
}

struct ThickLineCase {
    const char* name;
    bool print;
    Integer x1, y1, x2, y2;
    std::vector<std::string> expected;
};

TEST_F(Geometry, DrawThickLine)
{
    // Only an exactly vertical line is doubled to the right; one that is off by a single pixel is
    // doubled below. In print the ends are scaled first and then shifted by 3 device pixels, so
    // the shift is not scaled.
    const std::vector<ThickLineCase> cases = {
        {"horizontal: second stroke below", false, 80, 100, 460, 100,
         {"MoveTo 80,100", "LineTo 80,100 460,100 pen 000000", "MoveTo 80,101", "LineTo 80,101 460,101 pen 000000"}},
        {"vertical: second stroke to the right", false, 200, 68, 200, 468,
         {"MoveTo 200,68", "LineTo 200,68 200,468 pen 000000", "MoveTo 201,68", "LineTo 201,68 201,468 pen 000000"}},
        {"slanted: second stroke below", false, 100, 100, 101, 300,
         {"MoveTo 100,100", "LineTo 100,100 101,300 pen 000000", "MoveTo 100,101", "LineTo 100,101 101,301 pen 000000"}},
        {"printed vertical: 3 device pixels to the right", true, 79, 64, 79, 472,
         {"MoveTo 758,738", "LineTo 758,738 758,5448 pen 000000", "MoveTo 761,738",
          "LineTo 761,738 761,5448 pen 000000"}},
        {"printed horizontal: 3 device pixels below", true, 76, 468, 460, 468,
         {"MoveTo 729,5402", "LineTo 729,5402 4416,5402 pen 000000", "MoveTo 729,5405",
          "LineTo 729,5405 4416,5405 pen 000000"}},
    };
    for (const ThickLineCase& c : cases) {
        // Both recordings are emptied so that each case sees only its own calls.
        screen.Clear();
        page.Recording().Clear();
        if (c.print)
            UsePrinterPage();
        else
            PrintMode = false;
        // The routine takes no canvas; PrintMode decides where it draws, so it has to be set for
        // each case.
        DrawThickLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Described(c.print ? page.Recording() : screen), c.expected) << c.name;
    }
}

TEST_F(Geometry, DrawDataPoint)
{
    SetRanges(0, 160, 0, 1600);
    screen.Pen.Color = clBlue;
    DrawDataPoint(50, 700);
    // X lies beyond Xmax, so this point must leave no call.
    DrawDataPoint(160.5L, 700);
    EXPECT_EQ(Described(screen), (std::vector<std::string>{"Ellipse 197,291 201,295 pen FF0000 brush FFFFFF"}));

    // In print only the centre is scaled; the radii of 8 and 11 are device pixels, and two circles
    // are drawn to thicken the outline.
    UsePrinterPage();
    page.Canvas().Pen.Color = clRed;
    DrawDataPoint(50, 700);
    // (199, 293) scales to (1910, 3382).
    EXPECT_EQ(Described(page.Recording()),
              (std::vector<std::string>{"Ellipse 1902,3374 1918,3390 pen 0000FF brush FFFFFF",
                                        "Ellipse 1899,3371 1921,3393 pen 0000FF brush FFFFFF"}));
}

TEST_F(Geometry, DrawDataBar)
{
    SetRanges(0, 160, 0, 1600);
    screen.Pen.Color = clGreen;
    screen.Brush.Color = clWhite;
    // X = 80 maps to 270 and the bar reaches 3 pixels to each side; Y = 800 gives its top at 268.
    // The fill takes the pen's colour, while the outline is black.
    DrawDataBar(80, 800);
    DrawDataBar(80, 1600.5L);
    EXPECT_EQ(Described(screen), (std::vector<std::string>{"FillRect 267,268 273,468 brush 008000",
                                                           "Rectangle 267,268 273,468 pen 000000 brush 008000"}));
    // Drawing needs other colours for a while; the caller's pen and brush must be back afterwards,
    // or the next bar would turn black.
    EXPECT_EQ(screen.Pen.Color, clGreen);
    EXPECT_EQ(screen.Brush.Color, clWhite);

    // A bar at Ymin has no height; with a reversed Y range it still runs down to 468.
    screen.Clear();
    DrawDataBar(80, 0);
    SetRanges(0, 160, 1600, 0);
    DrawDataBar(80, 1200);
    EXPECT_EQ(Described(screen), (std::vector<std::string>{"FillRect 267,468 273,468 brush 008000",
                                                           "Rectangle 267,468 273,468 pen 000000 brush 008000",
                                                           "FillRect 267,368 273,468 brush 008000",
                                                           "Rectangle 267,368 273,468 pen 000000 brush 008000"}));

    SetRanges(0, 160, 0, 1600);
    UsePrinterPage();
    page.Canvas().Pen.Color = clBlue;
    // Unlike the circle, the bar has its corners scaled: 267 becomes 2563 and 273 becomes 2620, so
    // it widens with the page.
    DrawDataBar(80, 800);
    EXPECT_EQ(Described(page.Recording()),
              (std::vector<std::string>{"FillRect 2563,3093 2620,5402 brush FF0000",
                                        "Rectangle 2563,3093 2620,5402 pen 000000 brush FF0000"}));
}

TEST_F(Geometry, DrawDataSegment)
{
    SetRanges(0, 100, 0, 1600);
    DrawDataSegment(0, 0, 100, 1600);
    // One end outside: left out whole, not clipped.
    DrawDataSegment(50, 800, 100.5L, 800);
    DrawDataSegment(50, 800, 50, -1);
    EXPECT_EQ(Described(screen), (std::vector<std::string>{"MoveTo 80,468", "LineTo 80,468 460,68 pen 000000",
                                                           "MoveTo 80,469", "LineTo 80,469 460,69 pen 000000"}));
}

TEST_F(Geometry, EmptyRangesDrawNoData)
{
    // An empty range would mean a division by zero in the mapping; the window test turns the data
    // away before that.
    SetRanges(5, 5, 0, 1600);
    DrawDataPoint(5, 100);
    DrawDataBar(5, 100);
    DrawDataSegment(5, 100, 5, 200);
    SetRanges(0, 100, 7, 7);
    DrawDataPoint(5, 7);
    DrawDataBar(5, 7);
    DrawDataSegment(5, 7, 6, 7);
    EXPECT_TRUE(screen.Calls().empty());
}

TEST_F(Geometry, DrawTextAt)
{
    // Position is scaled in print, but the font is used as set on the canvas: the size stays 12
    // while (250, 24) becomes (2400, 277).
    screen.Font = TFont{10, clBlack, true};
    DrawTextAt(74, 118, "1400", TextFmtRight);
    UsePrinterPage();
    page.Canvas().Font = TFont{12, clBlack, true};
    DrawTextAt(250, 24, "Main", TextFmtCenter);
    EXPECT_EQ(Described(screen),
              (std::vector<std::string>{"Text 74,118 \"1400\" 0126 font 10 bold 000000 brush FFFFFF"}));
    EXPECT_EQ(Described(page.Recording()),
              (std::vector<std::string>{"Text 2400,277 \"Main\" 0125 font 12 bold 000000 brush FFFFFF"}));
}

// The primitives on the real bitmap: every pixel where the rasteriser puts it.
class GeometryOnBitmap : public Geometry {
protected:
    void SetUp() override
    {
        Geometry::SetUp();
        // Without a screen canvas the drawing goes to GraphBitmap. The program's own bitmap is set
        // aside and comes back in TearDown.
        SetScreenCanvas(nullptr);
        saved_ = std::move(GraphBitmap);
        GraphBitmap = std::make_unique<TBitmap>();
        GraphBitmap->SetHeight(536);
        GraphBitmap->SetWidth(500);
        GraphBitmap->Canvas().Pen.Color = clBlue;
        GraphBitmap->Canvas().Brush.Color = clWhite;
        SetRanges(0, 160, 0, 1600);
    }
    void TearDown() override
    {
        GraphBitmap = std::move(saved_);
        Geometry::TearDown();
    }
    static TColor At(int x, int y) { return GraphBitmap->Pixel(x, y); }

private:
    std::unique_ptr<TBitmap> saved_;
};

TEST_F(GeometryOnBitmap, ThickLines)
{
    // The horizontal line covers X 80 to 459 on rows 100 and 101: neither stroke paints its end
    // point.
    DrawThickLine(80, 100, 460, 100);
    DrawThickLine(200, 68, 200, 468);
    EXPECT_EQ(At(80, 100), clBlue);
    EXPECT_EQ(At(80, 101), clBlue);
    EXPECT_EQ(At(459, 101), clBlue);
    EXPECT_EQ(At(460, 100), clWhite) << "end point";
    EXPECT_EQ(At(460, 101), clWhite) << "end point of the second stroke";
    EXPECT_EQ(At(80, 102), clWhite);
    EXPECT_EQ(At(201, 68), clBlue);
    EXPECT_EQ(At(201, 467), clBlue);
    EXPECT_EQ(At(201, 468), clWhite);
    EXPECT_EQ(At(202, 300), clWhite);
}

TEST_F(GeometryOnBitmap, BarIsFilledAndOutlinedInBlack)
{
    DrawDataBar(80, 800);
    // Rectangle (267, 268) - (273, 468): outline at x 267 and 272, y 268 and 467.
    EXPECT_EQ(At(267, 300), clBlack);
    EXPECT_EQ(At(272, 300), clBlack);
    EXPECT_EQ(At(270, 268), clBlack);
    EXPECT_EQ(At(270, 467), clBlack);
    EXPECT_EQ(At(268, 269), clBlue);
    EXPECT_EQ(At(271, 466), clBlue);
    // Right and bottom edge are exclusive, so column 273 and row 468 keep the background.
    EXPECT_EQ(At(273, 300), clWhite);
    EXPECT_EQ(At(270, 468), clWhite);
    EXPECT_EQ(At(270, 267), clWhite);
}

TEST_F(GeometryOnBitmap, CircleIsFilledWhite)
{
    // A red ground separates the circle's white inside from pixels that were never painted. The
    // brush is then set back to white, and the pen stays blue for the outline.
    GraphBitmap->Canvas().Brush.Color = clRed;
    GraphBitmap->Canvas().FillRect(TRect{190, 285, 210, 300});
    GraphBitmap->Canvas().Brush.Color = clWhite;
    DrawDataPoint(50, 700);
    // Box (197, 291) - (201, 295) around (199, 293).
    EXPECT_EQ(At(198, 292), clWhite);
    EXPECT_EQ(At(199, 293), clWhite);
    EXPECT_EQ(At(198, 291), clBlue);
    EXPECT_EQ(At(199, 291), clBlue);
    EXPECT_EQ(At(197, 292), clBlue);
    EXPECT_EQ(At(200, 293), clBlue);
    EXPECT_EQ(At(198, 294), clBlue);
    EXPECT_EQ(At(197, 291), clRed) << "corner outside the circle";
    EXPECT_EQ(At(201, 293), clRed) << "right edge of the box";
    EXPECT_EQ(At(199, 295), clRed) << "bottom edge of the box";
}

} // namespace
