#pragma once

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Extended.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Word = std::uint16_t;

// The fixed page all of the graph is drawn in: origin top left, y downward. One logical pixel
// is one pixel of the graph bitmap; on paper the page is scaled to the printer's page.
struct TLogicalPage {
    static constexpr Integer Width = 500;
    static constexpr Integer Height = 536;
};
inline constexpr TLogicalPage LogicalPage{};

// The part of the page the axis ranges map onto: Xmin at Left, Xmax at Right, Ymin at
// Bottom, Ymax at Top.
struct TPlotArea {
    static constexpr Integer Left = 80;
    static constexpr Integer Right = 460;
    static constexpr Integer Top = 68;
    static constexpr Integer Bottom = 468;
    static constexpr Integer Width = Right - Left;
    static constexpr Integer Height = Bottom - Top;
};
inline constexpr TPlotArea PlotArea{};

// False: the primitives draw on GraphBitmap's canvas in logical pixels. True: on the
// printer's canvas, scaled to PrintPageWidth x PrintPageHeight device pixels.
extern bool PrintMode;
extern Integer PrintPageWidth;
extern Integer PrintPageHeight;

constexpr Word TextFmtCenter = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr Word TextFmtLeft = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr Word TextFmtRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
static_assert(TextFmtCenter == 0x0125 && TextFmtLeft == 0x0124 && TextFmtRight == 0x0126);

// Pen colours of the data sets Y1 to Y4, and of the grid.
struct TDataSetColors {
    constexpr TColor operator[](int set) const
    {
        constexpr TColor colors[] = {clBlue, clRed, clGreen, clBlack};
        return set >= 1 && set <= 4 ? colors[set - 1] : clBlack;
    }
};
inline constexpr TDataSetColors DataSetColors{};
constexpr TColor GridColor = clAqua;

// The canvas the primitives draw on: GraphBitmap's, or the printer's in print mode.
TCanvas& TargetCanvas();
// Puts another canvas in the place of GraphBitmap's, as tests do to watch the drawing;
// nullptr puts GraphBitmap's back.
void SetScreenCanvas(TCanvas* canvas);

// A logical coordinate on the target canvas: unchanged on the bitmap, scaled to the page in
// print mode (a 32-bit product, then a division truncating toward zero).
Integer DeviceX(Integer x);
Integer DeviceY(Integer y);

// Whether the point lies within the axis ranges, bounds included, in either order; never
// for an empty range.
bool InPlotWindow(Extended X, Extended Y);
// The logical pixel of a data value; only for ranges that are not empty.
Integer XToPixel(Extended X);
Integer YToPixel(Extended Y);

// InPlotWindow, XToPixel and YToPixel for the axis ranges given, as the many points of a data
// set need them.
class TPlotMapping {
public:
    TPlotMapping(Extended xmin, Extended xmax, Extended ymin, Extended ymax)
        : xmin_(xmin), ymin_(ymin), xRange_(xmax - xmin), yRange_(ymax - ymin),
          xRangeFinite_(std::isfinite(xRange_)), yRangeFinite_(std::isfinite(yRange_)),
          xLow_(xmin <= xmax ? xmin : xmax), xHigh_(xmin <= xmax ? xmax : xmin),
          yLow_(ymin <= ymax ? ymin : ymax), yHigh_(ymin <= ymax ? ymax : ymin),
          empty_(xmin == xmax || ymin == ymax),
          xChecksNeeded_(!xRangeFinite_ || !std::isfinite(xRange_ * PlotArea.Width)),
          yChecksNeeded_(!yRangeFinite_ || !std::isfinite(yRange_ * PlotArea.Height))
    {
    }

    bool InPlotWindow(Extended X, Extended Y) const
    {
        return !empty_ && xLow_ <= X && X <= xHigh_ && yLow_ <= Y && Y <= yHigh_;
    }
    Integer XToPixel(Extended X) const
    {
        return static_cast<Integer>(RoundToPixel(Mapped(X, xmin_, xRange_, xRangeFinite_, PlotArea.Width) + PlotArea.Left));
    }
    Integer YToPixel(Extended Y) const
    {
        return static_cast<Integer>(RoundToPixel(PlotArea.Bottom - Mapped(Y, ymin_, yRange_, yRangeFinite_, PlotArea.Height)));
    }

    // Whether InsideXToPixel or InsideYToPixel takes the checked way.
    bool ChecksNeeded() const { return xChecksNeeded_ || yChecksNeeded_; }
    // XToPixel and YToPixel of a point in the plot window. Where a range times its span is
    // finite, no step can overflow for such a point and its pixel lies within the page, so the
    // same arithmetic runs without the checks.
    Integer InsideXToPixel(Extended X) const
    {
        if (xChecksNeeded_)
            return XToPixel(X);
        return static_cast<Integer>(std::llrint((X - xmin_) * PlotArea.Width / xRange_ + PlotArea.Left));
    }
    Integer InsideYToPixel(Extended Y) const
    {
        if (yChecksNeeded_)
            return YToPixel(Y);
        return static_cast<Integer>(std::llrint(PlotArea.Bottom - (Y - ymin_) * PlotArea.Height / yRange_));
    }

private:
    // (Value - Low) * Span / Range in the written order. An overflow of the arithmetic is
    // reported as the platform's floating-point error.
    static Extended Mapped(Extended value, Extended low, Extended range, bool rangeFinite, Integer span)
    {
        const Extended scaled = (value - low) * span;
        if (!std::isfinite(scaled) || !rangeFinite)
            throw EOverflow();
        return scaled / range;
    }
    // Round of the platform, ties to even; beyond 64 bits, and for NaN, the invalid operation.
    // The rounding mode is always to nearest, so the processor's conversion in that mode rounds
    // as Round does.
    static Int64 RoundToPixel(Extended value)
    {
        constexpr Extended Limit = 9223372036854775808.0L;
        if (value > -0x1p62L && value < 0x1p62L)
            return std::llrint(value);
        const Extended rounded = std::rint(value);
        if (!(rounded >= -Limit && rounded < Limit))
            throw EInvalidOp();
        return static_cast<Int64>(rounded);
    }

    Extended xmin_, ymin_;
    Extended xRange_, yRange_;
    bool xRangeFinite_, yRangeFinite_;
    // The ranges' bounds in order; a bound that is not a number leaves no point inside.
    Extended xLow_, xHigh_, yLow_, yHigh_;
    bool empty_;
    bool xChecksNeeded_, yChecksNeeded_;
};

void DrawTextAt(Integer X, Integer Y, const std::string& Text, Word Format);
// Two strokes: the second 1 pixel (3 device pixels) to the right of a vertical line, below
// any other.
void DrawThickLine(Integer X1, Integer Y1, Integer X2, Integer Y2);
// Joins two data points when both lie in the plot window.
void DrawDataSegment(Extended X1, Extended Y1, Extended X2, Extended Y2);
// The circle of a data point in the plot window.
void DrawDataPoint(Extended X, Extended Y);
// The bar of a data point in the plot window, from the point down to the plot's bottom,
// filled in the pen colour and outlined in black.
void DrawDataBar(Extended X, Extended Y);

// The two marks at the logical pixel of a point already found in the plot window.
void DrawPointMark(Integer px, Integer py);
void DrawBarMark(Integer px, Integer py);

// Thick lines and marks gathered for the target canvas and handed to it in batches, each drawn
// as DrawThickLine, DrawPointMark and DrawBarMark draw it, in the pen colour of the canvas when
// the batch began. Nothing else may draw on the canvas before Flush.
class TMarkBatch {
public:
    TMarkBatch();
    TMarkBatch(const TMarkBatch&) = delete;
    TMarkBatch& operator=(const TMarkBatch&) = delete;

    void ThickLine(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void PointMark(Integer px, Integer py);
    void BarMark(Integer px, Integer py);
    // Draws what is gathered; the canvas's pen and brush are then those the calls leave.
    void Flush();

private:
    // Enough shapes per batch that a batch costs little, few enough to keep its memory small.
    static constexpr std::size_t ShapesPerBatch = 16384;

    // Each field stored in its place: a shape made whole elsewhere and copied in waits for its
    // parts' stores to land.
    void Add(TShapeKind kind, Integer left, Integer top, Integer right, Integer bottom, TColor pen, TColor brush)
    {
        TShape& shape = shapes_.emplace_back();
        shape.Kind = kind;
        shape.Rect.Left = left;
        shape.Rect.Top = top;
        shape.Rect.Right = right;
        shape.Rect.Bottom = bottom;
        shape.Pen = pen;
        shape.Brush = brush;
        if (shapes_.size() >= ShapesPerBatch)
            Flush();
    }

    TCanvas& canvas_;
    TColor pen_;
    TColor brush_;
    std::vector<TShape> shapes_;
};
