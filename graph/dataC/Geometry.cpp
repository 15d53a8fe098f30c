/*
 * Maps data values to logical pixels and those to the target canvas, and draws text, lines and
 * marks there. The data routines test the plot window, map with the current axis ranges and pass
 * logical pixels on; TMarkBatch scales them when printing, so callers must not scale them first.
 * Shapes reach the canvas in Flush, with pen and brush colours carried from call to call.
 * PrintMode and the page size must be set before drawing for print starts.
 */
#include "Geometry.h"

#include "graph/graC.h"
#include "platform/Exceptions.h"

#include <cmath>

bool PrintMode = false;
Integer PrintPageWidth = 0;
Integer PrintPageHeight = 0;

namespace {
TCanvas* g_screenCanvas = nullptr;
}

void SetScreenCanvas(TCanvas* canvas)
{
    // Kept as a bare pointer, so the canvas must outlive its use here or be withdrawn with
    // nullptr.
    g_screenCanvas = canvas;
}

TCanvas& TargetCanvas()
{
    if (PrintMode)
        return Printer().Canvas();
    if (g_screenCanvas)
        return *g_screenCanvas;
    // Start-up makes the bitmap; a drawing without it still has somewhere to go.
    if (!GraphBitmap)
        GraphBitmap = std::make_unique<TBitmap>();
    return GraphBitmap->Canvas();
}

namespace {

// The platform's 32-bit product, which wraps instead of overflowing.
Integer Product32(Integer a, Integer b)
{
    return static_cast<Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace

Integer DeviceX(Integer x)
{
    // Multiplying first keeps the fraction until the end: on a page 4960 wide, x = 80 gives 396800
    // / 500 = 793.
    return PrintMode ? Product32(x, PrintPageWidth) / LogicalPage.Width : x;
}

Integer DeviceY(Integer y)
{
    return PrintMode ? Product32(y, PrintPageHeight) / LogicalPage.Height : y;
}

bool InPlotWindow(Extended X, Extended Y)
{
    return TPlotMapping(Xmin, Xmax, Ymin, Ymax).InPlotWindow(X, Y);
}

Integer XToPixel(Extended X)
{
    return TPlotMapping(Xmin, Xmax, Ymin, Ymax).XToPixel(X);
}

Integer YToPixel(Extended Y)
{
    return TPlotMapping(Xmin, Xmax, Ymin, Ymax).YToPixel(Y);
}

void DrawTextAt(Integer X, Integer Y, const std::string& Text, Word Format)
{
    TargetCanvas().DrawTextA(Text, DeviceX(X), DeviceY(Y), Format);
}

// canvas_ is declared first, so it is bound before the colours are read from it.
TMarkBatch::TMarkBatch() : canvas_(TargetCanvas()), pen_(canvas_.Pen.Color), brush_(canvas_.Brush.Color) {}

void TMarkBatch::Flush()
{
    canvas_.DrawShapes(shapes_);
    shapes_.clear();
    canvas_.Pen.Color = pen_;
    canvas_.Brush.Color = brush_;
}

void TMarkBatch::ThickLine(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    if (PrintMode) {
        X1 = DeviceX(X1);
        Y1 = DeviceY(Y1);
        X2 = DeviceX(X2);
        Y2 = DeviceY(Y2);
    }
    const Integer d = PrintMode ? 3 : 1;
    Add(TShapeKind::Line, X1, Y1, X2, Y2, pen_, brush_);
    // Compared after scaling; a vertical line shifted down would mostly cover itself, so its
    // second stroke moves sideways.
    if (X1 == X2)
        Add(TShapeKind::Line, X1 + d, Y1, X2 + d, Y2, pen_, brush_);
    else
        Add(TShapeKind::Line, X1, Y1 + d, X2, Y2 + d, pen_, brush_);
}

void TMarkBatch::PointMark(Integer px, Integer py)
{
    if (!PrintMode) {
        Add(TShapeKind::Ellipse, px - 2, py - 2, px + 2, py + 2, pen_, brush_);
        return;
    }
    const Integer dx = DeviceX(px);
    const Integer dy = DeviceY(py);
    Add(TShapeKind::Ellipse, dx - 8, dy - 8, dx + 8, dy + 8, pen_, brush_);
    Add(TShapeKind::Ellipse, dx - 11, dy - 11, dx + 11, dy + 11, pen_, brush_);
}

// Filled in the pen colour, then outlined in black over the same fill; afterwards the brush is
// white.
void TMarkBatch::BarMark(Integer px, Integer py)
{
    const TRect bar{DeviceX(px - 3), DeviceY(py), DeviceX(px + 3), DeviceY(PlotArea.Bottom)};
    Add(TShapeKind::FillRect, bar.Left, bar.Top, bar.Right, bar.Bottom, pen_, pen_);
    Add(TShapeKind::Rectangle, bar.Left, bar.Top, bar.Right, bar.Bottom, clBlack, pen_);
    // Stays in force for later marks of this batch, and Flush passes it on to the canvas.
    brush_ = clWhite;
}

void DrawThickLine(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    TMarkBatch batch;
    batch.ThickLine(X1, Y1, X2, Y2);
    batch.Flush();
}

void DrawDataSegment(Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    // A segment with one end outside is left out whole, not clipped; the test also keeps an empty
    // range from reaching the division.
    if (InPlotWindow(X1, Y1) && InPlotWindow(X2, Y2))
        DrawThickLine(XToPixel(X1), YToPixel(Y1), XToPixel(X2), YToPixel(Y2));
}

void DrawPointMark(Integer px, Integer py)
{
    TMarkBatch batch;
    batch.PointMark(px, py);
    batch.Flush();
}

void DrawBarMark(Integer px, Integer py)
{
    TMarkBatch batch;
    batch.BarMark(px, py);
    batch.Flush();
}

void DrawDataPoint(Extended X, Extended Y)
{
    if (!InPlotWindow(X, Y))
        return;
    const Integer px = XToPixel(X);
    DrawPointMark(px, YToPixel(Y));
}

void DrawDataBar(Extended X, Extended Y)
{
    if (!InPlotWindow(X, Y))
        return;
    const Integer px = XToPixel(X);
    DrawBarMark(px, YToPixel(Y));
}
