/*
 * Checks, pixel by pixel, what the bitmap canvas paints for lines, ellipses, rectangles, fills and
 * text, and how the recording canvas and the printers handle calls and jobs. Small pictures are
 * compared with rows of letters that Pixels makes from the bitmap. Larger ones are compared with a
 * second way to the same picture: a batch of shapes against its recorded calls replayed one by
 * one, or a long text against one layout done by Qt. The letters work only while the pen and brush
 * have the colours that MakeBitmap sets. The printer tests use recording printers, printers of
 * their own and the one QtPrinter returns, whose device settings outlast a test.
 */
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/Exceptions.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "tests/support/RecordingCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using case_name::PrintTo;

// Pixels tells pen, brush and background apart by colour alone, so these two must differ from each
// other and from white.
constexpr TColor PenColour = clBlue;
constexpr TColor BrushColour = clRed;

// The picture exists only once both sides are set, so both setters come before anything is drawn.
// It starts out white, and the colours are set on the canvas without painting anything.
TBitmap MakeBitmap(int width, int height)
{
    TBitmap bitmap;
    bitmap.SetHeight(height);
    bitmap.SetWidth(width);
    bitmap.Canvas().Pen.Color = PenColour;
    bitmap.Canvas().Brush.Color = BrushColour;
    return bitmap;
}

// The pixels of the rectangle (left, top) .. (right - 1, bottom - 1), one text per row:
// "." white, "P" pen, "B" brush, "?" anything else.
std::vector<std::string> Pixels(const TBitmap& bitmap, int left, int top, int right, int bottom)
{
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x) {
            const TColor c = bitmap.Pixel(x, y);
            // A '?' stands for a colour that is none of the three, such as a smoothed edge, and it
            // makes the comparison with a hand-written row fail.
            row += c == clWhite ? '.' : c == PenColour ? 'P' : c == BrushColour ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

using Picture = std::vector<std::string>;

TEST(Bitmap, SizedOnceBothSidesAreSet)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Image().isNull());
    bitmap.SetHeight(536);
    // The height has to be remembered while there is still no image that could hold it.
    EXPECT_EQ(bitmap.Height(), 536);
    EXPECT_TRUE(bitmap.Image().isNull());
    bitmap.SetWidth(500);
    const QImage image = bitmap.Image();
    EXPECT_EQ(image.width(), 500);
    EXPECT_EQ(image.height(), 536);
    // The last column and row are 499 and 535. Reading that corner shows that the new image is
    // white right to its end.
    EXPECT_EQ(bitmap.Pixel(499, 535), clWhite);
    // Drawing on an empty bitmap does nothing and does not fail.
    TBitmap empty;
    empty.Canvas().MoveTo(0, 0);
    empty.Canvas().LineTo(10, 10);
    empty.Canvas().Ellipse(0, 0, 4, 4);
    empty.Canvas().FillRect(TRect{0, 0, 5, 5});
    empty.Canvas().DrawTextA("x", 1, 1, DT_LEFT);
    EXPECT_TRUE(empty.Image().isNull());
}

TEST(Bitmap, ResizeKeepsTheTopLeftPart)
{
    TBitmap bitmap = MakeBitmap(4, 3);
    bitmap.Canvas().FillRect(TRect{0, 0, 4, 3});
    // Only the width grows, from 4 to 6. Columns 4 and 5 must come out white, not in the brush
    // colour that is still set on the canvas.
    bitmap.SetWidth(6);
    EXPECT_EQ(Pixels(bitmap, 0, 0, 6, 3), (Picture{"BBBB..", "BBBB..", "BBBB.."}));
}

TEST(Bitmap, CopiesKeepTheirPicture)
{
    TBitmap bitmap = MakeBitmap(5, 5);
    // The copy and the QImage are both taken before anything is drawn. A QImage shares its pixels
    // until one side changes them, so a canvas that wrote straight into shared pixels would alter
    // these two as well. The fill is checked at (2, 2) and the line at (2, 0).
    const TBitmap copy(bitmap);
    const QImage image = bitmap.Image();
    bitmap.Canvas().FillRect(TRect{0, 0, 5, 5});
    bitmap.Canvas().MoveTo(0, 0);
    bitmap.Canvas().LineTo(5, 0);
    EXPECT_EQ(bitmap.Pixel(2, 2), BrushColour);
    EXPECT_EQ(copy.Pixel(2, 2), clWhite);
    EXPECT_EQ(copy.Pixel(2, 0), clWhite);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Picture expected; // the 7 x 5 pixels from (0, 0)
};

TEST(Bitmap, LinesLeaveTheirEndPointOut)
{
    // The start is painted and the end is not, so direction matters: from 1 to 5 the line covers
    // columns 1 to 4, and from 5 to 1 it covers columns 5 to 2. A half rounds toward the start.
    // From (0, 0) to (6, 3) the height at x = 1 is 0.5 and becomes 0, while on the way back from
    // (6, 3) it becomes 1. The last case spans 4,000,000,000 columns, more than a 32-bit int can
    // hold.
    const std::vector<LineCase> cases = {
        {"horizontal", 1, 2, 5, 2, {".......", ".......", ".PPPP..", ".......", "......."}},
        {"horizontal leftward", 5, 2, 1, 2, {".......", ".......", "..PPPP.", ".......", "......."}},
        {"vertical", 3, 0, 3, 4, {"...P...", "...P...", "...P...", "...P...", "......."}},
        {"diagonal", 0, 0, 4, 4, {"P......", ".P.....", "..P....", "...P...", "......."}},
        {"shallow, a half rounds toward the start", 0, 0, 6, 3,
         {"PP.....", "..PP...", "....PP.", ".......", "......."}},
        {"shallow backward", 6, 3, 0, 0, {".......", ".PP....", "...PP..", ".....PP", "......."}},
        {"steep", 1, 0, 3, 4, {".P.....", ".P.....", "..P....", "..P....", "......."}},
        {"a point paints nothing", 3, 3, 3, 3, {".......", ".......", ".......", ".......", "......."}},
        {"clipped at the edges", -100, 1, 100, 1, {".......", "PPPPPPP", ".......", ".......", "......."}},
        {"far outside", -2000000000, -5, 2000000000, -5,
         {".......", ".......", ".......", ".......", "......."}},
    };
    for (const LineCase& c : cases) {
        TBitmap bitmap = MakeBitmap(7, 5);
        bitmap.Canvas().MoveTo(c.x1, c.y1);
        bitmap.Canvas().LineTo(c.x2, c.y2);
        EXPECT_EQ(Pixels(bitmap, 0, 0, 7, 5), c.expected) << c.name;
        // The pen goes to the end point asked for, even where that pixel is left out, the line is
        // clipped or nothing is painted. The next LineTo starts from there, so a pen stopped at
        // the picture's edge would bend a chain of lines.
        EXPECT_EQ(bitmap.Canvas().PenX(), c.x2) << c.name;
    }
}

TEST(Bitmap, LongLineCrossingTheImage)
{
    TBitmap bitmap = MakeBitmap(500, 536);
    bitmap.Canvas().MoveTo(-1000000, -1000000);
    // This is the exact diagonal y = x, and it enters the picture only after a million columns.
    // Clipping must keep it on course: an error of one pixel would miss (250, 250) or paint (250,
    // 251).
    bitmap.Canvas().LineTo(1000000, 1000000);
    EXPECT_EQ(bitmap.Pixel(0, 0), PenColour);
    EXPECT_EQ(bitmap.Pixel(250, 250), PenColour);
    EXPECT_EQ(bitmap.Pixel(499, 499), PenColour);
    EXPECT_EQ(bitmap.Pixel(250, 251), clWhite);
}

// The numbers are two corners of a box whose right and bottom sides lie outside the shape. From
// (1, 1) to (5, 5) the shape covers columns and rows 1 to 4. Ellipses and rectangles share this
// rule and this type.
struct ShapeCase {
    const char* name;
    int x1, y1, x2, y2;
    Picture expected; // the 8 x 7 pixels from (0, 0)
};

TEST(Bitmap, Ellipses)
{
    // Clipping must cut the shape and not squeeze it into what is visible. The box from -2 to 2
    // holds the same 4 x 4 circle as the first case, and only its lower right quarter shows: "BP"
    // over "P.". A box one pixel wide and high is all pen, and a box without width paints nothing.
    const std::vector<ShapeCase> cases = {
        {"data point circle", 1, 1, 5, 5,
         {"........", "..PP....", ".PBBP...", ".PBBP...", "..PP....", "........", "........"}},
        {"five wide", 0, 0, 5, 5,
         {".PPP....", "PBBBP...", "PBBBP...", "PBBBP...", ".PPP....", "........", "........"}},
        {"corners in any order", 5, 5, 1, 1,
         {"........", "..PP....", ".PBBP...", ".PBBP...", "..PP....", "........", "........"}},
        {"wide", 0, 0, 8, 4,
         {".PPPPPP.", "PBBBBBBP", "PBBBBBBP", ".PPPPPP.", "........", "........", "........"}},
        {"one pixel", 2, 2, 3, 3,
         {"........", "........", "..P.....", "........", "........", "........", "........"}},
        {"empty box", 2, 2, 2, 6,
         {"........", "........", "........", "........", "........", "........", "........"}},
        {"clipped", -2, -2, 2, 2,
         {"BP......", "P.......", "........", "........", "........", "........", "........"}},
    };
    for (const ShapeCase& c : cases) {
        TBitmap bitmap = MakeBitmap(8, 7);
        bitmap.Canvas().Ellipse(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Pixels(bitmap, 0, 0, 8, 7), c.expected) << c.name;
    }
}

struct RepeatedEllipseCase {
    const char* name;
    int width, height;
};

const std::vector<RepeatedEllipseCase> RepeatedEllipseCases = {
    {"data point circle", 4, 4}, {"five wide", 5, 5}, {"wide", 8, 4}, {"printer circle", 22, 22},
    {"one pixel", 1, 1},         {"large", 70, 60},
};

class RepeatedEllipse : public testing::TestWithParam<RepeatedEllipseCase> {};

// The circles of a data set are all of one size: each later one paints what the first did.
TEST_P(RepeatedEllipse, PaintsAsTheFirstOfItsSize)
{
    const RepeatedEllipseCase& c = GetParam();
    // The side leaves room for two ellipses that do not touch. For 4 x 4 it is 12: the compared
    // one covers columns 1 to 4, the other begins at column 7, and the comparison reads columns 0
    // to 6. For 70 x 60 the side is 144, the other one begins at column 73, and the comparison
    // ends at 72.
    const int side = 2 * std::max(c.width, c.height) + 4;
    TBitmap first = MakeBitmap(side, side);
    first.Canvas().Ellipse(1, 1, 1 + c.width, 1 + c.height);
    TBitmap later = MakeBitmap(side, side);
    // An ellipse of the same size goes to the far corner first, so the compared one is the second
    // of its size on this canvas. If anything is kept from the first, it must not carry over its
    // position.
    later.Canvas().Ellipse(side - 1 - c.width, side - 1 - c.height, side - 1, side - 1);
    later.Canvas().Ellipse(1, 1, 1 + c.width, 1 + c.height);
    // A picture of another width: rows of another length.
    TBitmap wider = MakeBitmap(side + 7, side);
    wider.Canvas().Ellipse(side - 1 - c.width, side - 1 - c.height, side - 1, side - 1);
    wider.Canvas().Ellipse(1, 1, 1 + c.width, 1 + c.height);
    const Picture expected = Pixels(first, 0, 0, side / 2 + 1, side / 2 + 1);
    EXPECT_EQ(Pixels(later, 0, 0, side / 2 + 1, side / 2 + 1), expected);
    EXPECT_EQ(Pixels(wider, 0, 0, side / 2 + 1, side / 2 + 1), expected);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, RepeatedEllipse, testing::ValuesIn(RepeatedEllipseCases), ByCaseName());

TEST(Bitmap, LargeEllipseIsClosedAndSymmetric)
{
    // The box covers columns 10 to 109 and rows 10 to 69, which leaves a margin of ten pixels on
    // each side. The mirror of the box is therefore the mirror of the whole picture: 10 + 109 =
    // 119 and 10 + 69 = 79, the sums used below.
    TBitmap bitmap = MakeBitmap(120, 80);
    bitmap.Canvas().Ellipse(10, 10, 110, 70);
    const Picture picture = Pixels(bitmap, 0, 0, 120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const char here = picture[y][x];
            // Mirror images about the box's centre lines.
            EXPECT_EQ(here, picture[y][119 - x]) << x << "," << y;
            EXPECT_EQ(here, picture[79 - y][x]) << x << "," << y;
            // The brush never touches the outside.
            if (here == 'B') {
                EXPECT_NE(picture[y - 1][x], '.');
                EXPECT_NE(picture[y + 1][x], '.');
                EXPECT_NE(picture[y][x - 1], '.');
                EXPECT_NE(picture[y][x + 1], '.');
            }
        }
    // Rows come first in the index. The outline must reach the four sides of the box, at columns
    // 10 and 109 and rows 10 and 69, while column 110 and row 70 are already outside it.
    EXPECT_EQ(picture[40][10], 'P');
    EXPECT_EQ(picture[40][109], 'P');
    EXPECT_EQ(picture[40][110], '.');
    EXPECT_EQ(picture[10][60], 'P');
    EXPECT_EQ(picture[69][60], 'P');
    EXPECT_EQ(picture[70][60], '.');
    EXPECT_EQ(picture[40][60], 'B');
}

TEST(Bitmap, RectanglesAndFills)
{
    // The outline is one pixel wide and lies inside the box, so a box two columns wide has no room
    // for the brush. In the clipped case the left side at column -3 and the bottom at row 9 are
    // out of sight. The top at row 4 and the right side at column 2 remain.
    const std::vector<ShapeCase> cases = {
        {"rectangle", 1, 1, 6, 5,
         {"........", ".PPPPP..", ".PBBBP..", ".PBBBP..", ".PPPPP..", "........", "........"}},
        {"corners in any order", 6, 5, 1, 1,
         {"........", ".PPPPP..", ".PBBBP..", ".PBBBP..", ".PPPPP..", "........", "........"}},
        {"two wide", 2, 0, 4, 3,
         {"..PP....", "..PP....", "..PP....", "........", "........", "........", "........"}},
        {"zero height", 1, 4, 6, 4,
         {"........", "........", "........", "........", "........", "........", "........"}},
        {"clipped", -3, 4, 3, 10,
         {"........", "........", "........", "........", "PPP.....", "BBP.....", "BBP....."}},
    };
    for (const ShapeCase& c : cases) {
        TBitmap bitmap = MakeBitmap(8, 7);
        bitmap.Canvas().Rectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Pixels(bitmap, 0, 0, 8, 7), c.expected) << c.name;
    }
    TBitmap bitmap = MakeBitmap(8, 7);
    // A fill has no outline: the box from (1, 2) to (4, 4) is brush throughout, in columns 1 to 3
    // and rows 2 to 3, though a pen colour is set.
    bitmap.Canvas().FillRect(TRect{1, 2, 4, 4});
    EXPECT_EQ(Pixels(bitmap, 0, 0, 8, 7),
              (Picture{"........", "........", ".BBB....", ".BBB....", "........", "........", "........"}));
}

// For a line the TRect holds the start in its first two numbers and the end in the last two. They
// must not be sorted like the corners of a box, because the end point is left out and a half
// rounds toward the start.
TShape LineShape(int x1, int y1, int x2, int y2, TColor pen)
{
    return TShape{TShapeKind::Line, TRect{x1, y1, x2, y2}, pen, clWhite};
}

// The brush is white unless given, so a circle hides what lies under it instead of letting it show
// through.
TShape EllipseShape(const TRect& box, TColor pen, TColor brush = clWhite)
{
    return TShape{TShapeKind::Ellipse, box, pen, brush};
}

// A bar as the graph draws one: filled in its colour, then outlined in black over it.
void AddBar(std::vector<TShape>& shapes, const TRect& rect, TColor color)
{
    // Both shapes have the same box, and the Rectangle paints its inside too. It goes over the
    // whole area of the fill, with black on the edge and the same colour again within. In the
    // other order the fill would wipe out the outline.
    shapes.push_back(TShape{TShapeKind::FillRect, rect, color, color});
    shapes.push_back(TShape{TShapeKind::Rectangle, rect, clBlack, color});
}

std::vector<TShape> Bars(const std::vector<std::pair<TRect, TColor>>& bars)
{
    std::vector<TShape> shapes;
    for (const auto& [rect, color] : bars)
        AddBar(shapes, rect, color);
    return shapes;
}

// The first list is taken by value, so the function appends to a copy of its own and calls can be
// nested, as the cases below do. The order of the lists matters, since later shapes cover earlier
// ones.
std::vector<TShape> Joined(std::vector<TShape> first, const std::vector<TShape>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Each inner vector is handed to one DrawShapes call, so a case can also check what one batch
// leaves for the next. At the default size the last row is 11, and a bar with its bottom at 12
// stands on the picture's lower edge.
struct ShapesCase {
    const char* name;
    std::vector<std::vector<TShape>> batches;
    int width = 16;
    int height = 12;
};

// The graph's picture with bars down to the plot's bottom row, their joins and circles, in
// the data sets' colours: every kind of shape over every other, in three batches.
std::vector<std::vector<TShape>> GraphLikeBatches()
{
    // The fixed seed makes the shapes the same on each run. How uniform_int_distribution maps the
    // numbers is left to the standard library, so another library may give other shapes. The test
    // still holds, because it paints the same batches both ways and keeps no expected picture.
    std::mt19937 random(20261226);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const TColor colors[] = {clBlue, clRed, clGreen, clBlack, clAqua};
    std::vector<std::vector<TShape>> batches(3);
    for (std::vector<TShape>& batch : batches) {
        int previousX = between(80, 460), previousY = between(68, 468);
        for (int i = 0; i < 400; ++i) {
            const TColor color = colors[between(0, 4)];
            const int x = between(60, 480), y = between(50, 480);
            // A bar's y can lie below its bottom: y = 475 with a bottom of 468 gives reversed
            // corners, and y = 468 gives a bar without height. Bottoms drawn from 440 to 540 can
            // also pass the picture's last row, 535. A join is two lines one pixel apart.
            switch (between(0, 3)) {
            case 0: AddBar(batch, TRect{x - 3, y, x + 3, 468}, color); break;
            case 1: batch.push_back(EllipseShape(TRect{x - 2, y - 2, x + 2, y + 2}, color)); break;
            case 2: AddBar(batch, TRect{x - 3, y, x + 3, between(440, 540)}, color); break;
            default:
                batch.push_back(LineShape(previousX, previousY, x, y, color));
                batch.push_back(LineShape(previousX, previousY + 1, x, y + 1, color));
                break;
            }
            // Moves on after each shape, whatever its kind, so a join can start from the place of
            // a bar or a circle and run across both.
            previousX = x;
            previousY = y;
        }
    }
    return batches;
}

// No expected pictures are given, because the replayed calls supply them. The shapes overlap so
// that a wrong order or a skipped shape changes some pixel. In the first bar case blue covers
// columns 2 to 7 and red covers 5 to 10 from row 6 down, so columns 5 to 7 show which came last.
// Shapes that repeat have others between them in some cases, where leaving out the repeat would
// show.
const std::vector<ShapesCase> ShapesCases = {
    {"an empty batch", {{}}},
    {"a later bar covers an earlier one", {Bars({{{2, 3, 8, 12}, clBlue}, {{5, 6, 11, 12}, clRed}})}},
    {"an earlier taller bar shows above a later one", {Bars({{{2, 1, 8, 12}, clBlue}, {{4, 8, 10, 12}, clRed}})}},
    {"bars at one place, the last one lowest", {Bars({{{4, 2, 10, 12}, clRed}, {{4, 5, 10, 12}, clBlue},
                                                      {{4, 9, 10, 12}, clGreen}})}},
    {"bars and lines in turn",
     {Joined(Joined(Bars({{{2, 4, 8, 12}, clRed}}), {LineShape(0, 6, 16, 6, clBlue), LineShape(0, 7, 16, 7, clBlue)}),
             Joined(Bars({{{6, 5, 12, 12}, clRed}}), {LineShape(9, 0, 3, 12, clBlue)}))}},
    {"a line over an earlier bar and under a later one",
     {Joined(Joined(Bars({{{1, 3, 7, 12}, clGreen}}), {LineShape(0, 9, 16, 2, clBlack)}),
             Bars({{{8, 4, 14, 12}, clBlue}}))}},
    {"a zero-height bar paints nothing", {Bars({{{3, 12, 9, 12}, clRed}, {{3, 7, 9, 7}, clBlue}})}},
    {"a bar of zero width paints nothing", {Bars({{{5, 2, 5, 12}, clRed}})}},
    {"one pixel wide and one pixel high bars", {Bars({{{4, 5, 5, 12}, clRed}, {{6, 11, 12, 12}, clBlue},
                                                      {{2, 3, 3, 4}, clGreen}})}},
    {"two pixels wide and two high", {Bars({{{4, 5, 6, 12}, clRed}, {{7, 10, 12, 12}, clBlue}})}},
    {"bars with their corners reversed", {Bars({{{8, 12, 2, 3}, clRed}, {{12, 12, 6, 7}, clBlue}})}},
    {"bars clipped at the picture's edges", {Bars({{{-3, 2, 3, 12}, clRed}, {{13, -4, 19, 12}, clBlue},
                                                   {{5, -10, 9, 12}, clGreen}})}},
    {"a bar wider than the picture", {Bars({{{-100, 4, 100, 12}, clRed}, {{3, 8, 7, 12}, clBlue}})}},
    {"bars ending below the picture", {Bars({{{2, 3, 8, 40}, clRed}, {{4, 6, 10, 12}, clBlue},
                                             {{1, 8, 5, 13}, clGreen}})}},
    {"bars beside and outside the picture", {Bars({{{2, 15, 8, 20}, clRed}, {{-9, 2, -1, 12}, clBlue},
                                                   {{16, 2, 30, 12}, clGreen}, {{3, -9, 9, -2}, clBlack}})}},
    {"bars ending on different rows",
     {Joined(Bars({{{2, 3, 8, 12}, clRed}, {{4, 2, 10, 9}, clBlue}, {{1, 5, 6, 11}, clGreen},
                   {{7, 6, 13, 9}, clAqua}, {{3, 1, 12, 4}, clBlack}}),
             {LineShape(0, 0, 16, 12, clRed)})}},
    {"fills and rectangles of their own",
     {{TShape{TShapeKind::FillRect, TRect{1, 1, 9, 9}, clBlack, clGreen}, LineShape(0, 4, 16, 4, clBlue),
       TShape{TShapeKind::Rectangle, TRect{5, 2, 14, 11}, clRed, clAqua},
       TShape{TShapeKind::FillRect, TRect{3, 6, 7, 11}, clBlack, clYellow}}}},
    {"circles over circles and lines",
     {{EllipseShape({2, 2, 6, 6}, clBlue), EllipseShape({4, 3, 8, 7}, clRed), LineShape(0, 5, 16, 5, clGreen),
       EllipseShape({5, 4, 10, 9}, clBlack, clYellow)}}},
    {"circles clipped at the edges",
     {{EllipseShape({-2, -2, 2, 2}, clBlue), EllipseShape({14, 10, 18, 14}, clRed),
       EllipseShape({-50, -40, 60, 50}, clGreen, clAqua)}}},
    {"circles over bars and bars over circles",
     {Joined(Joined({EllipseShape({3, 5, 7, 9}, clBlue)}, Bars({{{5, 7, 11, 12}, clRed}})),
             {EllipseShape({8, 4, 12, 8}, clGreen)})}},
    {"lines clipped and outside",
     {{LineShape(-100, 1, 100, 1, clBlue), LineShape(-5, -5, -1, -1, clRed), LineShape(8, -30, 8, 30, clGreen),
       LineShape(-2000000000, -5, 2000000000, 20, clBlack), LineShape(3, 3, 3, 3, clRed)}}},
    {"lines crossing each other",
     {{LineShape(0, 0, 15, 11, clBlue), LineShape(15, 0, 0, 11, clRed), LineShape(7, 0, 7, 12, clGreen),
       LineShape(0, 6, 16, 6, clAqua)}}},
    {"the program's colours, white included",
     {Joined(Bars({{{1, 2, 5, 12}, clWhite}, {{4, 3, 8, 12}, clAqua}}),
             {LineShape(0, 4, 16, 9, clWhite), EllipseShape({9, 1, 13, 5}, clWhite, clBlack)})}},
    {"a circle again right after itself",
     {{EllipseShape({2, 2, 6, 6}, clBlue), EllipseShape({2, 2, 6, 6}, clBlue), LineShape(0, 4, 16, 4, clRed),
       EllipseShape({2, 2, 6, 6}, clBlue), EllipseShape({3, 2, 7, 6}, clBlue), EllipseShape({2, 2, 6, 6}, clBlue)}}},
    {"a circle again after joins of no length",
     {{EllipseShape({2, 2, 6, 6}, clBlue), LineShape(4, 4, 4, 4, clBlue), LineShape(4, 5, 4, 5, clBlue),
       EllipseShape({2, 2, 6, 6}, clBlue), EllipseShape({2, 2, 6, 6}, clRed, clGreen)}}},
    {"a circle again over the join from it",
     {{EllipseShape({2, 2, 6, 6}, clBlue), LineShape(4, 4, 12, 9, clRed), LineShape(4, 5, 12, 10, clRed),
       EllipseShape({2, 2, 6, 6}, clBlue)}}},
    {"a line again right after itself",
     {{LineShape(0, 3, 16, 8, clBlue), LineShape(0, 3, 16, 8, clBlue), LineShape(0, 3, 16, 8, clRed),
       EllipseShape({5, 3, 9, 7}, clGreen), LineShape(0, 3, 16, 8, clRed)}}},
    {"batches in a row", {Bars({{{2, 3, 8, 12}, clRed}}), {LineShape(0, 5, 16, 5, clBlue)},
                          Bars({{{6, 8, 12, 12}, clGreen}, {{1, 1, 3, 12}, clBlue}})}},
    {"the graph's picture in three batches", GraphLikeBatches(), 500, 536},
};

class BitmapShapes : public testing::TestWithParam<ShapesCase> {};

// Some pixels that are not white, which a batch must leave alone where it paints nothing.
void PaintBackground(TBitmap& bitmap)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clYellow;
    // The left half becomes yellow and a green line crosses both halves, so a batch that cleared
    // or overwrote pixels outside its shapes would be noticed on either side.
    canvas.FillRect(TRect{0, 0, bitmap.Width() / 2, bitmap.Height()});
    canvas.Pen.Color = clGreen;
    canvas.MoveTo(0, bitmap.Height() - 1);
    canvas.LineTo(bitmap.Width(), 0);
    // The colours from MakeBitmap are put back, because the test ends by checking that the batches
    // left the pen and brush as they were.
    canvas.Pen.Color = PenColour;
    canvas.Brush.Color = BrushColour;
}

TEST_P(BitmapShapes, ABatchPaintsWhatItsCallsPaint)
{
    const ShapesCase& c = GetParam();
    TBitmap batched = MakeBitmap(c.width, c.height);
    TBitmap oneByOne = MakeBitmap(c.width, c.height);
    PaintBackground(batched);
    PaintBackground(oneByOne);
    for (const std::vector<TShape>& batch : c.batches) {
        batched.Canvas().DrawShapes(batch);
        // The recording canvas turns the batch into single calls, and Replay draws those on the
        // second bitmap. The recorder is new for each batch, since an older one would still hold
        // the earlier calls and paint them again.
        TRecordingCanvas calls;
        calls.DrawShapes(batch);
        Replay(calls.Calls(), oneByOne.Canvas());
        // The pen's place is compared after each batch. A later LineTo starts from it, so a batch
        // has to leave it where its single calls would.
        EXPECT_EQ(batched.Canvas().PenX(), oneByOne.Canvas().PenX());
        EXPECT_EQ(batched.Canvas().PenY(), oneByOne.Canvas().PenY());
    }
    // The picture can have 500 x 536 = 268,000 pixels. ASSERT ends the test at the first one that
    // differs, so a bad batch gives one report with its place.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(batched.Pixel(x, y), oneByOne.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(batched.Canvas().Pen.Color, PenColour);
    EXPECT_EQ(batched.Canvas().Brush.Color, BrushColour);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, BitmapShapes, testing::ValuesIn(ShapesCases), ByCaseName());

TEST(Bitmap, ABatchAfterAResizeCoversTheNewSize)
{
    TBitmap bitmap = MakeBitmap(8, 7);
    // The first batch is painted at 8 x 7, before the picture grows. Whatever the canvas may keep
    // for that size must not limit the second batch.
    bitmap.Canvas().DrawShapes(Bars({{{1, 1, 5, 7}, clRed}}));
    bitmap.SetWidth(12);
    bitmap.SetHeight(9);
    bitmap.Canvas().DrawShapes({LineShape(0, 8, 12, 8, clBlue), EllipseShape({8, 0, 12, 4}, clGreen)});
    // The line's clBlue is PenColour, so it reads as P. Row 8 and columns 8 to 11 did not exist
    // for the first batch. The red pixel at (2, 3) belongs to the old bar and shows that the
    // resizing kept it.
    EXPECT_EQ(Pixels(bitmap, 0, 0, 12, 9)[8], std::string(12, 'P'));
    EXPECT_EQ(bitmap.Pixel(10, 0), clGreen);
    EXPECT_EQ(bitmap.Pixel(2, 3), clRed);
}

// The box of the pixels that are not white.
QRect PaintedBox(const TBitmap& bitmap)
{
    // A null QRect united with another gives the other, so the box starts at the first painted
    // pixel and not at (0, 0). A picture that is all white returns the null QRect, which callers
    // compare with QRect().
    QRect box;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != clWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct TextCase {
    const char* name;
    unsigned flags;
    int left;
    int top;
};

TEST(Bitmap, TextOnTheEmptyRectangle)
{
    // The brush fills the text's box, so the painted pixels show where the box lies.
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(13); // 10 points at 96 pixels per inch
    face.setBold(true);
    const QFontMetrics metrics(face);
    const int width = metrics.horizontalAdvance(QStringLiteral("Label 1600"));
    const int height = metrics.height();
    // A missing or empty font could give a box of almost no size, and the comparisons below would
    // then say little about where the text stands.
    ASSERT_GT(width, 30);
    ASSERT_GT(height, 10);
    const int x = 100, y = 50;
    // The text is placed around the single point (x, y). Centring moves the box left by half its
    // width, rounded down: a width of 81 would put 40 columns before x and 41 from x on.
    // DT_VCENTER does the same with the height, and without it the box hangs down from y.
    const std::vector<TextCase> cases = {
        {"left", DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, x, y - height / 2},
        {"centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, x - width / 2, y - height / 2},
        {"right", DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, x - width, y - height / 2},
        {"top", DT_LEFT | DT_NOCLIP, x, y},
    };
    for (const TextCase& c : cases) {
        TBitmap bitmap = MakeBitmap(200, 100);
        bitmap.Canvas().Font.Size = 10;
        bitmap.Canvas().Font.Bold = true;
        bitmap.Canvas().Font.Color = clBlack;
        bitmap.Canvas().DrawTextA("Label 1600", x, y, c.flags);
        EXPECT_EQ(PaintedBox(bitmap), QRect(c.left, c.top, width, height)) << c.name;
        // Opaque: the box's corner is brush, and some pixels inside are the text's.
        EXPECT_EQ(bitmap.Pixel(c.left, c.top), BrushColour) << c.name;
        bool textPixel = false;
        for (int py = c.top; py < c.top + height; ++py)
            for (int px = c.left; px < c.left + width; ++px)
                textPixel = textPixel || bitmap.Pixel(px, py) == clBlack;
        EXPECT_TRUE(textPixel) << c.name;
    }
}

TEST(Bitmap, TextIsRepeatable)
{
    TBitmap first = MakeBitmap(200, 40);
    TBitmap second = MakeBitmap(200, 40);
    for (TBitmap* bitmap : {&first, &second}) {
        bitmap->Canvas().Brush.Color = clWhite;
        bitmap->Canvas().Font.Size = 10;
        bitmap->Canvas().DrawTextA("X - Axis Title (Units)", 100, 20, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EXPECT_EQ(first.Image(), second.Image());
    // Two blank pictures would be equal too. The brush is white here, so only the text's own
    // pixels can give a box.
    EXPECT_NE(PaintedBox(first), QRect());
}

// Repeats the text and cuts it off at exactly the length given, in the middle of a repeat if need
// be: "AV" at length 5 gives "AVAVA". The text must have at least one character, or the loop would
// not end.
std::string Repeated(const std::string& text, std::size_t length)
{
    std::string repeated;
    while (repeated.size() < length)
        repeated += text;
    repeated.resize(length);
    return repeated;
}

// The text formats of the graph's titles and labels.
constexpr unsigned TextCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
// Left is what remains when neither DT_CENTER nor DT_RIGHT is set, and WholeLayout and FormatName
// read the flags the same way.
constexpr unsigned TextLeft = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr unsigned TextRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr unsigned TextFormats[] = {TextCentred, TextLeft, TextRight};

// A text in one of the formats above as Qt lays it out whole, on its box filled with the brush:
// the canvas's pixels. The image has Dpi dots per inch; the font size counts at PixelsPerInch
// when that is above 0, else at Dpi.
QImage WholeLayout(QSize size, int dpi, const TFont& font, int pixelsPerInch, const std::string& text, int x, int y,
                   unsigned flags)
{
    QImage image(size, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 96 / 0.0254 rounds to 3780 and 300 / 0.0254
    // to 11811. It has to be set before the font is measured, because a size in points becomes
    // pixels through it.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont face(QStringLiteral("DejaVu Sans"));
    // Adding 36, half of 72, rounds to the nearest pixel: 10 points at 96 per inch give (960 + 36)
    // / 72 = 13.
    if (pixelsPerInch > 0)
        face.setPixelSize((font.Size * pixelsPerInch + 36) / 72);
    else
        face.setPointSize(font.Size);
    face.setBold(font.Bold);
    painter.setFont(face);
    // The metrics come from the painter, so they hold for the image's resolution. QFontMetrics
    // made from the font alone would not know about the 300 dots per inch of a page.
    const QFontMetrics metrics = painter.fontMetrics();
    // Each byte becomes the one character with the same code, so the byte 0x9C in the cases below
    // arrives as U+009C.
    const QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const int width = metrics.horizontalAdvance(line);
    const int left = flags & DT_CENTER ? x - width / 2 : flags & DT_RIGHT ? x - width : x;
    // Half the height is taken off without looking at the flags, so this function serves only
    // formats with DT_VCENTER, as the three above are.
    const int top = y - metrics.height() / 2;
    painter.fillRect(QRect(left, top, width, metrics.height()), QColor(RedOf(BrushColour), GreenOf(BrushColour),
                                                                        BlueOf(BrushColour)));
    painter.setPen(Qt::black);
    // drawText wants the baseline, which lies one ascent below the top of the box. The text is not
    // clipped to the box, so it may run on past the filled part.
    painter.drawText(QPoint(left, top + metrics.ascent()), line);
    return image;
}

std::string FormatName(unsigned flags)
{
    return flags & DT_CENTER ? "centred" : flags & DT_RIGHT ? "right" : "left";
}

struct LongTextCase {
    const char* name;
    std::string text;
};

// Texts that fit and texts far wider than the picture, which the canvas lays out only in part:
// every one has the pixels of its whole layout, wherever it stands.
const std::vector<LongTextCase>& LongTexts()
{
    static const std::vector<LongTextCase> cases = [] {
        std::string latin1;
        // An int counter is needed, since one of type unsigned char would wrap round before it
        // reached 256.
        for (int c = 1; c < 256; ++c)
            latin1 += static_cast<char>(c);
        // Several lengths are set around shaping items of 4096 characters. 4094 of 'x' put "ff" at
        // the end of the first item and "i" at the start of the next. 370 + 3722 = 4092 characters
        // leave room for "AVAV" before the item ends. The soft hyphen literal is split before "er"
        // because a hex escape would take the 'e' as one more digit.
        return std::vector<LongTextCase>{
            {"the default main title", "Orvik Graph v4.0 Main Title"},
            {"a label", "-2.50E+01"},
            {"a title wider than the picture", Repeated("X - Axis Title (Units), ", 120)},
            {"kerned capitals", Repeated("AVATAR To Ty. WAVE Yo ", 3000)},
            {"ligatures", Repeated("office affluent flow fiffle off, stuff. ff- ", 3000)},
            {"tabs, pens near tab stops", Repeated("Column\tA\t\tV.\taaaaaaaaa\taaVaaVAT..\t", 3000)},
            {"U+009C ends the box, not the text", Repeated("c\x9cur \x80\x85 \x01", 2000)},
            {"U+009C past the picture", Repeated("Wide x ", 1000) + "\x9c" + Repeated("tail ", 1000)},
            {"soft hyphens and line breaks", Repeated("co\xadop\xad\xad" "er\nate\r f\xadi ", 3000)},
            {"kerning lost between Qt's shaping items", Repeated("AV", 12000)},
            {"a ligature across a shaping item's end", Repeated("x", 4094) + Repeated("ffi", 2000)},
            // At -3000 the picture begins in the line breaks and shows the item's end in the capitals.
            {"a shaping item's end in the picture", Repeated("x", 370) + Repeated("\n", 3722) + Repeated("AV", 3000)},
            {"thousands of characters without width", Repeated("\n", 6000) + "visible" + Repeated("\n", 6000)},
            {"every Latin-1 character", Repeated(latin1, 10000)},
        };
    }();
    return cases;
}

TEST(Bitmap, LongTextsHaveThePixelsOfTheirWholeLayout)
{
    const QSize size(500, 40);
    const TFont font{10, clBlack, true};
    // The anchor stands in the middle, on both edge columns, near the left edge and far outside on
    // either side. Left-aligned at -3000, only the stretch from 3000 to 3499 pixels into the text
    // can show. At 3000 the whole text lies beyond the right edge.
    for (const LongTextCase& c : LongTexts())
        for (unsigned flags : TextFormats)
            for (int x : {250, 0, 499, 25, -3000, 3000}) {
                TBitmap bitmap = MakeBitmap(size.width(), size.height());
                bitmap.Canvas().Font = font;
                bitmap.Canvas().DrawTextA(c.text, x, 20, flags);
                EXPECT_TRUE(bitmap.Image() == WholeLayout(size, 96, font, 96, c.text, x, 20, flags))
                    << c.name << ", " << FormatName(flags) << " at " << x;
            }
}

// The printer's canvas sizes its fonts at the device's resolution.
TEST(CanvasTextPainter, LongTextsOnAPageHaveThePixelsOfTheirWholeLayout)
{
    const QSize size(2500, 120);
    const int dpi = 300;
    // One painter serves both fonts and each text, format and position in turn, so whatever it may
    // keep from one call must not show in the next.
    CanvasTextPainter text;
    for (const TFont& font : {TFont{12, clBlack, true}, TFont{10, clBlack, true}})
        for (const LongTextCase& c : LongTexts())
            for (unsigned flags : TextFormats)
                for (int x : {1250, 0, 2499, -20000}) {
                    QImage page(size, QImage::Format_RGB32);
                    page.setDotsPerMeterX(qRound(dpi / 0.0254));
                    page.setDotsPerMeterY(qRound(dpi / 0.0254));
                    page.fill(Qt::white);
                    {
                        // The inner block destroys the painter, which ends the painting on the
                        // page before the page is compared.
                        QPainter painter(&page);
                        // The 0 here matches the 0 given to WholeLayout, where it makes the font
                        // size count at the page's own resolution: 12 points at 300 dots per inch
                        // are 50 pixels.
                        text.Paint(painter, font, BrushColour, c.text, x, 60, flags, 0, page.rect());
                    }
                    EXPECT_TRUE(page == WholeLayout(size, dpi, font, 0, c.text, x, 60, flags))
                        << c.name << ", " << font.Size << " points, " << FormatName(flags) << " at " << x;
                }
}

struct HugeTextCase {
    const char* name;
    unsigned flags;
    int x;
    std::size_t before; // characters of padding before the middle part
    std::size_t after;  // and after it
};

// A text of millions of characters, too wide for Qt's own 32-bit sums, against the same text
// with short padding, laid out whole: its middle stands where the whole layout puts it. The
// paddings differ by whole shaping items of 'x', which has no kerning with itself.
TEST(Bitmap, TextsOfMillionsOfCharactersShowTheirMiddleWhereTheWholeLayoutDoes)
{
    // That is 4,915,200 characters of padding for a side. Being whole items, they leave the ends
    // of the shaping items at the same places within the middle part as in the short text.
    constexpr std::size_t Items = 4096 * 1200;
    const std::string middle = "Orvik Graph: AVATAR office, fly To";
    // The padding goes where it cannot move the middle: the same on both sides when centred, only
    // before it when right-aligned and only after it when left-aligned.
    const std::vector<HugeTextCase> cases = {
        {"centred", TextCentred, 250, 40, 40},
        {"centred left of the picture", TextCentred, -150, 85, 85},
        {"right-aligned", TextRight, 400, 70, 0},
        {"left-aligned", TextLeft, 100, 0, 70},
    };
    const QSize size(500, 40);
    const TFont font{10, clBlack, true};
    for (const HugeTextCase& c : cases) {
        const std::string shortText = std::string(c.before, 'x') + middle + std::string(c.after, 'x');
        // The short text is the measure for the huge one, so it must stay within the length that
        // is laid out whole. The longest has 85 + 34 + 85 = 204 characters.
        ASSERT_LE(shortText.size(), 256u) << "laid out whole";
        // A side without padding stays without, because characters there would push the middle
        // away from its anchor. The first centred text comes to 9,830,514 characters.
        const std::string hugeText = std::string(c.before ? c.before + Items : 0, 'x') + middle +
                                     std::string(c.after ? c.after + Items : 0, 'x');
        TBitmap whole = MakeBitmap(size.width(), size.height());
        TBitmap huge = MakeBitmap(size.width(), size.height());
        for (auto [bitmap, text] : {std::pair{&whole, &shortText}, std::pair{&huge, &hugeText}}) {
            bitmap->Canvas().Font = font;
            bitmap->Canvas().DrawTextA(*text, c.x, 20, c.flags);
        }
        EXPECT_TRUE(huge.Image() == whole.Image()) << c.name;
        EXPECT_NE(PaintedBox(whole), QRect()) << c.name;
    }
}

TEST(Bitmap, SavesAsBmp)
{
    TempDir dir;
    TBitmap bitmap = MakeBitmap(500, 536);
    bitmap.Canvas().Ellipse(10, 10, 14, 14);
    bitmap.SaveToFile(dir.File("graph.bmp"));
    const std::string bytes = ReadWholeFile(dir.File("graph.bmp"));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    QImage read(QString::fromStdString(dir.File("graph.bmp")));
    ASSERT_FALSE(read.isNull());
    // Reading the file may give another pixel format, and QImage treats images of different
    // formats as unequal, so the picture is converted before the comparison.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), bitmap.Image());

    // A folder that does not exist has to end in the error. The save may neither create it nor
    // fail silently.
    EXPECT_THROW(bitmap.SaveToFile(dir.File("missing/graph.bmp")), EInOutError);
}

TEST(RecordingCanvas, KeepsEveryCallWithItsState)
{
    TRecordingCanvas canvas;
    canvas.Pen.Color = clAqua;
    canvas.MoveTo(1, 2);
    canvas.LineTo(3, 4);
    canvas.Brush.Color = clRed;
    canvas.Ellipse(5, 6, 7, 8);
    canvas.Rectangle(9, 10, 11, 12);
    canvas.FillRect(TRect{13, 14, 15, 16});
    canvas.Font = TFont{12, clGreen, true};
    canvas.DrawTextA("Title", 17, 18, DT_CENTER);
    const std::vector<TCanvasCall>& calls = canvas.Calls();
    // Six calls for six drawing steps: setting the pen, brush or font adds none and shows up only
    // in the calls that follow.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].Kind, TCanvasCallKind::MoveTo);
    EXPECT_EQ(calls[1].Kind, TCanvasCallKind::LineTo);
    // LineTo is kept with its start as well, taken from the MoveTo before it, so a single call
    // describes the whole line.
    EXPECT_EQ((std::vector<int>{calls[1].X1, calls[1].Y1, calls[1].X2, calls[1].Y2}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(calls[1].PenColor, clAqua);
    // The brush turned red only after this line was drawn. The call must hold the white of its own
    // moment, which a reference to the canvas's present brush would not give.
    EXPECT_EQ(calls[1].BrushColor, clWhite);
    EXPECT_EQ(calls[2].Kind, TCanvasCallKind::Ellipse);
    EXPECT_EQ(calls[2].BrushColor, clRed);
    EXPECT_EQ(calls[3].Kind, TCanvasCallKind::Rectangle);
    EXPECT_EQ(calls[4].Kind, TCanvasCallKind::FillRect);
    EXPECT_EQ(calls[4].X2, 15);
    EXPECT_EQ(calls[5].Kind, TCanvasCallKind::Text);
    EXPECT_EQ(calls[5].Text, "Title");
    EXPECT_EQ(calls[5].Flags, DT_CENTER);
    EXPECT_EQ(calls[5].Font, (TFont{12, clGreen, true}));
    EXPECT_EQ(canvas.CallsOf(TCanvasCallKind::LineTo).size(), 1u);
}

TEST(RecordingCanvas, KeepsTheCallsOfABatch)
{
    TRecordingCanvas canvas;
    canvas.Pen.Color = clAqua;
    std::vector<TShape> shapes = {LineShape(1, 2, 3, 4, clBlue), EllipseShape({5, 6, 7, 8}, clRed, clGreen)};
    AddBar(shapes, TRect{9, 10, 11, 12}, clGreen);
    canvas.DrawShapes(shapes);
    std::vector<std::string> described;
    for (const TCanvasCall& call : canvas.Calls())
        described.push_back(Describe(call));
    // Four shapes give five calls, because a line becomes a MoveTo and a LineTo. The colours are
    // written with blue in the highest byte, so clBlue reads FF0000 and clRed 0000FF.
    EXPECT_EQ(described, (std::vector<std::string>{"MoveTo 1,2", "LineTo 1,2 3,4 pen FF0000",
                                                   "Ellipse 5,6 7,8 pen 0000FF brush 008000",
                                                   "FillRect 9,10 11,12 brush 008000",
                                                   "Rectangle 9,10 11,12 pen 000000 brush 008000"}));
    EXPECT_EQ(canvas.Calls()[0].BrushColor, clWhite);
    // The call holds the pen colour of its shape, although the described text of a FillRect shows
    // only the brush.
    EXPECT_EQ(canvas.Calls()[3].PenColor, clGreen);
    // The shapes bring their own colours, and afterwards the canvas has its old pen and brush
    // again. The pen's place does change: it stays at the end of the line, since ellipses and bars
    // do not move it.
    EXPECT_EQ(canvas.Pen.Color, clAqua);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
    EXPECT_EQ(canvas.PenX(), 3);
    EXPECT_EQ(canvas.PenY(), 4);
}

TEST(Printer, JobsBeginAndEndOnce)
{
    TRecordingPrinter printer(4800, 6600);
    EXPECT_EQ(printer.PageWidth(), 4800);
    EXPECT_EQ(printer.PageHeight(), 6600);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    printer.Canvas().FillRect(TRect{0, 0, 4800, 6600});
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    const std::vector<TCanvasCall>& calls = printer.Recording().Calls();
    // Three calls only: the EndDoc and BeginDoc that threw left no trace, and the refused second
    // BeginDoc did not end the job that was running.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Kind, TCanvasCallKind::BeginDoc);
    EXPECT_EQ(calls[1].Kind, TCanvasCallKind::FillRect);
    EXPECT_EQ(calls[2].Kind, TCanvasCallKind::EndDoc);
}

TEST(Printer, InstalledPrinterTakesThePrints)
{
    TRecordingPrinter printer(100, 200);
    SetPrinter(&printer);
    EXPECT_EQ(&Printer(), &printer);
    // The installed printer is a local of this test, so it must be taken out again before it is
    // destroyed, or Printer() would refer to a dead object. The check above is an EXPECT, which
    // lets the test go on to this line even when it fails.
    SetPrinter(nullptr);
    EXPECT_EQ(&Printer(), &QtPrinter());
}

TEST(Printer, QtPrinterWritesAPdf)
{
    TempDir dir;
    const std::string path = dir.File("page.pdf");
    TQtPrinter& printer = QtPrinter();
    // The format and the file name have to be set before BeginDoc, which opens the output.
    printer.Device().setOutputFormat(QPrinter::PdfFormat);
    printer.Device().setOutputFileName(QString::fromStdString(path));
    EXPECT_GT(printer.PageWidth(), 1000);
    EXPECT_GT(printer.PageHeight(), printer.PageWidth());
    printer.BeginDoc();
    TCanvas& canvas = printer.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect{0, 0, printer.PageWidth(), printer.PageHeight()});
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(100, 100);
    canvas.LineTo(1000, 100);
    canvas.Ellipse(200, 200, 222, 222);
    canvas.Rectangle(300, 300, 330, 600);
    canvas.Font.Size = 12;
    canvas.DrawTextA("Printed", 500, 500, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    printer.EndDoc();
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");

    // The folder is missing, so the output cannot be opened. BeginDoc must report that at once and
    // leave Printing() false, because a printer that still counted as printing would refuse the
    // next job.
    printer.Device().setOutputFileName(QString::fromStdString(dir.File("missing/page.pdf")));
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
}

// A PDF file takes the resolution of a common office printer, so that strokes and marks drawn
// in device pixels have their paper size.
TEST(Printer, APdfFilePrintsAt300DotsPerInch)
{
    TempDir dir;
    TQtPrinter printer;
    printer.Device().setOutputFormat(QPrinter::PdfFormat);
    printer.Device().setOutputFileName(QString::fromStdString(dir.File("page.pdf")));
    printer.BeginDoc();
    // Nothing in the test sets a resolution, so the 300 has to come from the printer itself by the
    // time the job has begun. The page size must then be the paintable area, without the margins,
    // at that same resolution.
    EXPECT_EQ(printer.Device().resolution(), 300);
    const QRect page = printer.Device().pageLayout().paintRectPixels(300);
    EXPECT_EQ(printer.PageWidth(), page.width());
    EXPECT_EQ(printer.PageHeight(), page.height());
    printer.EndDoc();
}

TEST(Printer, ARealPrinterKeepsItsOwnResolution)
{
    const QPrinterInfo real = QPrinterInfo::defaultPrinter();
    if (real.isNull())
        GTEST_SKIP() << "no printer installed";
    TQtPrinter printer;
    printer.Device().setPrinterName(real.printerName());
    // The device's own value is read before the PDF format is chosen, as the later check needs the
    // figure from before any change.
    const int own = printer.Device().resolution();
    // A PDF file chosen in between, then the printer again.
    printer.Device().setOutputFormat(QPrinter::PdfFormat);
    printer.UsePdfResolution();
    printer.Device().setOutputFormat(QPrinter::NativeFormat);
    printer.Device().setPrinterName(real.printerName());
    // The first call met a PDF file and this one meets the real printer again. It has to bring
    // back the device's own resolution and not leave the one used for the file.
    printer.UsePdfResolution();
    EXPECT_EQ(printer.Device().resolution(), own);
}

} // namespace
