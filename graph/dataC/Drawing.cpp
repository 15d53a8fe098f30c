#include "Drawing.h"

#include "Fits.h"
#include "Geometry.h"
#include "Grid.h"
#include "NumberFormat.h"

#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/FloatErrors.h"
#include "platform/NumberText.h"
#include "platform/Parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// How the inner labels of an axis are written: in exponent form, or fixed with as many
// decimals as the longer scale text has after its first ".".
struct LabelFormat {
    bool exponent = false;
    int precision = 0;
    int digits = 0;
};

struct GraphInputs {
    std::string sXmax, sXmin, sYmax, sYmin;
    Integer XGrid = 0;
    Integer YGrid = 0;
    LabelFormat XLabels;
    LabelFormat YLabels;
};

bool HasExponent(const std::string& text)
{
    return text.find_first_of("Ee") != std::string::npos;
}

LabelFormat MakeLabelFormat(const std::string& maxText, const std::string& minText)
{
    const std::string& model = minText.size() > maxText.size() ? minText : maxText;
    const int length = static_cast<int>(model.size());
    const std::size_t point = model.find('.');
    const int position = point == std::string::npos ? length : static_cast<int>(point) + 1;
    return LabelFormat{HasExponent(maxText) || HasExponent(minText), length, length - position};
}

std::string LabelText(Extended value, const LabelFormat& format)
{
    if (format.exponent)
        return FormatExpLabel(value);
    if (value == 0)
        return "0";
    return FloatToStrF(value, ffFixed, format.precision, format.digits);
}

// Steps 2 to 4: the texts, the conversions in their order, the label formats. Nothing is
// drawn before these succeed.
GraphInputs ReadInputs()
{
    GraphInputs in;
    in.sXmax = SettingsBoxes.Edit5.Text();
    in.sXmin = SettingsBoxes.Edit7.Text();
    in.sYmax = SettingsBoxes.Edit4.Text();
    in.sYmin = SettingsBoxes.Edit6.Text();
    in.YGrid = StrToInt(SettingsBoxes.Edit8.Text());
    in.XGrid = StrToInt(SettingsBoxes.Edit9.Text());
    Xmax = StrToFloat(in.sXmax);
    Xmin = StrToFloat(in.sXmin);
    Ymax = StrToFloat(in.sYmax);
    Ymin = StrToFloat(in.sYmin);
    in.XLabels = MakeLabelFormat(in.sXmax, in.sXmin);
    in.YLabels = MakeLabelFormat(in.sYmax, in.sYmin);
    return in;
}

Integer XLabelIntervals(Integer grid)
{
    switch (grid) {
    case 2: case 10: case 14: case 22: case 26: case 34: case 38:
        return 2;
    case 3: case 6: case 9: case 12: case 15: case 18: case 21: case 27: case 30: case 33: case 36:
        return 3;
    case 4: case 8: case 16: case 20: case 24: case 28: case 32: case 40:
        return 4;
    default:
        return 1;
    }
}

Integer YLabelIntervals(Integer grid)
{
    switch (grid) {
    case 2: case 22: case 26: case 34: case 38: return 2;
    case 15: case 33: return 3;
    case 5: case 10: case 25: case 35: return 5;
    case 3: case 6: case 12: case 30: case 36: return 6;
    case 7: case 14: case 21: case 28: return 7;
    case 4: case 8: case 16: case 24: case 32: return 8;
    case 9: case 18: case 27: return 9;
    case 20: case 40: return 10;
    default: return 1;
    }
}

void DrawTitles(Integer mainTitleY)
{
    DrawTextAt(250, mainTitleY, MainTitle, TextFmtCenter);
    DrawTextAt(25, 50, YAxisTitle, TextFmtLeft);
    DrawTextAt(267, 505, XAxisTitle, TextFmtCenter);
}

// Grid lines at i * Length div Count from the start of the axis. A count above the axis's
// length in pixels puts a line on every pixel of it; drawing each once looks the same.
void DrawGrid(Integer XGrid, Integer YGrid)
{
    TargetCanvas().Pen.Color = GridColor;
    if (YGrid > PlotArea.Height) {
        for (Integer y = PlotArea.Top; y < PlotArea.Bottom; ++y)
            DrawThickLine(PlotArea.Left, y, PlotArea.Right, y);
    } else {
        for (Integer i = 1; i <= YGrid - 1; ++i) {
            const Integer y = i * PlotArea.Height / YGrid + PlotArea.Top;
            DrawThickLine(PlotArea.Left, y, PlotArea.Right, y);
        }
    }
    if (XGrid > PlotArea.Width) {
        for (Integer x = PlotArea.Left; x < PlotArea.Right; ++x)
            DrawThickLine(x, PlotArea.Top, x, PlotArea.Bottom);
    } else {
        for (Integer i = 1; i <= XGrid - 1; ++i) {
            const Integer x = i * PlotArea.Width / XGrid + PlotArea.Left;
            DrawThickLine(x, PlotArea.Top, x, PlotArea.Bottom);
        }
    }
    TargetCanvas().Pen.Color = clBlack;
}

// Label values in the written order: the product with the range, the division, then the end.
Extended XLabelValue(Integer i, Integer n)
{
    return FloatChecked([&] { return Xmin + static_cast<Extended>(i) * (Xmax - Xmin) / n; });
}

Extended YLabelValue(Integer i, Integer n)
{
    return FloatChecked([&] { return Ymax - static_cast<Extended>(i) * (Ymax - Ymin) / n; });
}

void DrawXLabels(const GraphInputs& in)
{
    const Integer n = XLabelIntervals(in.XGrid);
    XLabelDivisions = n;
    if (n == 2) {
        DrawThickLine(269, 68, 269, 472);
        DrawTextAt(271, 482, LabelText(XLabelValue(1, 2), in.XLabels), TextFmtCenter);
        return;
    }
    for (Integer i = 1; i <= n - 1; ++i) {
        const Integer x = i * PlotArea.Width / n + PlotArea.Left;
        DrawThickLine(x, 68, x, 472);
        DrawTextAt(x + 1, 482, LabelText(XLabelValue(i, n), in.XLabels), TextFmtCenter);
    }
}

void DrawYLabels(const GraphInputs& in)
{
    const Integer n = YLabelIntervals(in.YGrid);
    YLabelDivisions = n;
    for (Integer i = 1; i <= n - 1; ++i) {
        const Integer y = i * PlotArea.Height / n + PlotArea.Top;
        DrawThickLine(76, y, 460, y);
        DrawTextAt(74, y, LabelText(YLabelValue(i, n), in.YLabels), TextFmtRight);
    }
}

void DrawEndLabels(const GraphInputs& in)
{
    DrawTextAt(81, 482, in.sXmin, TextFmtCenter);
    DrawTextAt(462, 482, in.sXmax, TextFmtCenter);
    DrawTextAt(74, 69, in.sYmax, TextFmtRight);
    DrawTextAt(74, 469, in.sYmin, TextFmtRight);
}

// Steps 8 to 12, the same on screen and on paper.
void DrawGridAndLabels(const GraphInputs& in)
{
    DrawGrid(in.XGrid, in.YGrid);
    DrawXLabels(in);
    DrawYLabels(in);
    DrawEndLabels(in);
}

void DrawScreenFrame()
{
    DrawThickLine(80, 64, 80, 472);
    DrawThickLine(79, 64, 79, 472);
    DrawThickLine(76, 468, 460, 468);
    DrawThickLine(76, 469, 460, 469);
    DrawThickLine(76, 68, 460, 68);
    DrawThickLine(460, 68, 460, 472);
}

void DrawPrintFrame()
{
    DrawThickLine(79, 64, 79, 472);
    DrawThickLine(76, 468, 460, 468);
    DrawThickLine(76, 68, 460, 68);
    DrawThickLine(460, 68, 460, 472);
}

Extended CheckedSum(Extended a, Extended b)
{
    const Extended sum = a + b;
    if (!std::isfinite(sum))
        throw EOverflow();
    return sum;
}

void DrawFitCurve(int k)
{
    const Extended step = FloatChecked([] { return (Xmax - Xmin) * 2 / 190; });
    Extended x = Xmin;
    for (int segment = 0; segment < FitCurveSegments; ++segment) {
        const Extended y1 = EvalFit(k, x);
        const Extended x2 = CheckedSum(x, step);
        const Extended y2 = EvalFit(k, x2);
        DrawDataSegment(x, y1, x2, y2);
        x = x2;
    }
}

// The X cells as numbers: all four sets share the column, and the grid reads each cell's text
// once. A cell that does not convert raises its error at its first need.
class XColumn {
public:
    // Rows 1 to NumRows, and never beyond the grid's last row.
    XColumn() : rows_(std::max(std::min(NumRows, sgrid.RowCount() - 1), 0)) {}
    int Rows() const { return rows_; }
    Extended operator[](int row) const { return sgrid.CellStrToFloat(1, row); }

private:
    int rows_;
};

// A data point with its place in the plot: whether it lies in the plot window, and its pixel
// when it does. Each point is mapped once, for its mark and for both segments that end at it.
struct PlottedPoint {
    Extended x = NoPointSentinel;
    Extended y = NoPointSentinel;
    bool inside = false;
    Integer px = 0;
    Integer py = 0;
};

PlottedPoint Plot(const TPlotMapping& mapping, Extended x, Extended y)
{
    PlottedPoint point{x, y, mapping.InPlotWindow(x, y)};
    if (point.inside) {
        point.px = mapping.InsideXToPixel(x);
        point.py = mapping.InsideYToPixel(y);
    }
    return point;
}

// The pixels of a set's points, mapped ahead on several processors for the rows whose X and Y
// the grid keeps read and accepted, when the mapping has no check to make. Each row of the set
// is then either not mapped, outside the plot window, or inside at its pixel.
class PremappedSet {
public:
    explicit PremappedSet(int rows) : rows_(rows) {}

    void Map(int k, const TPlotMapping& mapping)
    {
        mapped_ = rows_ >= 2 * LeastRowsPerPart && !mapping.ChecksNeeded();
        if (!mapped_)
            return;
        points_.resize(static_cast<std::size_t>(rows_) + 1);
        ForEachPart(1, rows_ + 1, LeastRowsPerPart, [this, k, &mapping](int from, int to) {
            for (int row = from; row < to; ++row) {
                Point& point = points_[static_cast<std::size_t>(row)];
                Extended x, y;
                if (sgrid.CellEmpty(k + 1, row) || !sgrid.CellKeptStrToFloat(1, row, x)
                    || !sgrid.CellKeptStrToFloat(k + 1, row, y)) {
                    point.state = NotMapped;
                } else if (!mapping.InPlotWindow(x, y)) {
                    point.state = Outside;
                } else {
                    point.state = Inside;
                    point.px = static_cast<std::int16_t>(mapping.InsideXToPixel(x));
                    point.py = static_cast<std::int16_t>(mapping.InsideYToPixel(y));
                }
            }
        });
    }
    // The point of a row with a Y, as Plot makes it.
    PlottedPoint Plotted(const TPlotMapping& mapping, const XColumn& xs, int k, int row) const
    {
        const Extended x = xs[row];
        const Extended y = sgrid.CellStrToFloat(k + 1, row);
        if (!mapped_ || points_[static_cast<std::size_t>(row)].state == NotMapped)
            return Plot(mapping, x, y);
        const Point& point = points_[static_cast<std::size_t>(row)];
        return PlottedPoint{x, y, point.state == Inside, point.px, point.py};
    }

private:
    // Fewer rows a part would cost more in starting a thread than they save.
    static constexpr int LeastRowsPerPart = 16384;
    static_assert(LogicalPage.Width < 32768 && LogicalPage.Height < 32768);
    enum State : std::uint8_t { NotMapped, Outside, Inside };
    struct Point {
        std::int16_t px = 0;
        std::int16_t py = 0;
        State state = NotMapped;
    };

    int rows_;
    bool mapped_ = false;
    std::vector<Point> points_;
};

// The rows of a set in order: each point's mark, then the segment back to the point before
// (DrawDataSegment of the point and the one before). An empty row is bridged, the first point
// starts no segment, and a point equal to the one before adds none.
void DrawDataSet(int k, XColumn& xs, PremappedSet& premapped)
{
    const Integer t = GraphType[k];
    TargetCanvas().Pen.Color = DataSetColors[k];
    const bool bars = t == gtBar || t == gtBarAndLine;
    const bool joined = t == gtLine || t == gtBarAndLine;
    const TPlotMapping mapping(Xmin, Xmax, Ymin, Ymax);
    premapped.Map(k, mapping);
    PlottedPoint current;
    PlottedPoint previous;
    TMarkBatch batch;
    try {
        for (int row = 1; row <= xs.Rows(); ++row) {
            if (!sgrid.CellEmpty(k + 1, row)) {
                current = premapped.Plotted(mapping, xs, k, row);
                if (current.inside) {
                    if (bars)
                        batch.BarMark(current.px, current.py);
                    else
                        batch.PointMark(current.px, current.py);
                }
            }
            if (previous.x > NoPointLimit || current.x > NoPointLimit)
                previous = current;
            if ((current.x != previous.x || current.y != previous.y) && joined && current.inside && previous.inside)
                batch.ThickLine(current.px, current.py, previous.px, previous.py);
            previous = current;
        }
    } catch (...) {
        // What was drawn before the failing row stays drawn.
        batch.Flush();
        throw;
    }
    batch.Flush();
    if (t <= 16)
        return;
    ComputeFit(k);
    if (!FitTooFewPoints && !FitDomainError) {
        DrawFitCurve(k);
        return;
    }
    GraphType[k] = gtOnlyPoints;
    const std::string text = FitTooFewPoints ? "Fit error to few points in Y" + IntToStr(k) + "."
                                             : "Fit error log of negitive number or zero in Y" + IntToStr(k) + ".";
    Dialogs().MessageDlg(text, mtError, mbOK);
}

void DrawDataSets()
{
    XColumn xs;
    PremappedSet premapped(xs.Rows());
    for (int k = 1; k <= 4; ++k)
        DrawDataSet(k, xs, premapped);
}

void SetTitleFont(TCanvas& canvas, int size)
{
    canvas.Font.Size = size;
    canvas.Font.Color = clBlack;
    canvas.Font.Bold = true;
}

} // namespace

void DrawGraph()
{
    PrintMode = false;
    const GraphInputs in = ReadInputs();
    TCanvas& canvas = TargetCanvas();
    if (!GraphBitmap)
        GraphBitmap = std::make_unique<TBitmap>();
    GraphBitmap->SetHeight(LogicalPage.Height);
    GraphBitmap->SetWidth(LogicalPage.Width);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect{0, 0, LogicalPage.Width, LogicalPage.Height});
    SetTitleFont(canvas, 10);
    DrawTitles(16);
    DrawGridAndLabels(in);
    DrawScreenFrame();
    DrawDataSets();
}

void PrintGraph()
{
    PrintMode = true;
    const GraphInputs in = ReadInputs();
    TPrinter& printer = Printer();
    printer.BeginDoc();
    try {
        PrintPageWidth = printer.PageWidth();
        PrintPageHeight = printer.PageHeight() * 15 / 16;
        TCanvas& canvas = printer.Canvas();
        canvas.Brush.Color = clWhite;
        canvas.FillRect(TRect{0, 0, printer.PageWidth(), printer.PageHeight()});
        SetTitleFont(canvas, 12);
        DrawTitles(24);
        canvas.Font.Size = 10;
        DrawGridAndLabels(in);
        DrawPrintFrame();
        DrawDataSets();
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

void PrintGraphCommand()
{
    if (Dialogs().ExecutePrint())
        PrintGraph();
}
