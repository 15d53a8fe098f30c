#include "Canvas.h"

#include "BitmapFile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int ScreenPixelsPerInch = 96;

QRgb ToRgb(TColor color)
{
    return qRgb(RedOf(color), GreenOf(color), BlueOf(color));
}

// Direct access to the pixels of a 32-bit image; taking it detaches a shared copy.
class PixelRows {
public:
    explicit PixelRows(QImage& image)
        : width_(image.width()), height_(image.height()), bits_(image.isNull() ? nullptr : image.bits()),
          stride_(image.bytesPerLine())
    {
    }
    bool Empty() const { return bits_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_); }
    // Pixels from one row to the next.
    qsizetype RowStep() const { return stride_ / static_cast<qsizetype>(sizeof(QRgb)); }
    bool Contains(long long x, long long y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    void Plot(int x, int y, QRgb color) const
    {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            Row(y)[x] = color;
    }
    // Pixels Left .. Right - 1 of row Y, clipped.
    void Span(int y, long long left, long long right, QRgb color) const
    {
        if (y < 0 || y >= height_)
            return;
        left = std::max<long long>(left, 0);
        right = std::min<long long>(right, width_);
        if (left < right)
            std::fill(Row(y) + left, Row(y) + right, color);
    }

private:
    int width_;
    int height_;
    uchar* bits_;
    qsizetype stride_;
};

// Bresenham's line from (x1, y1) towards (x2, y2), the end point itself left out. Along the
// major axis step i (0 <= i < length) the minor offset is i * minor / major rounded to
// nearest, a half rounded toward the start. Only the steps inside the image are walked, each
// handed to Plot(pixel, x, y).
template <class Plot>
void WalkLine(const PixelRows& pixels, int x1, int y1, int x2, int y2, Plot&& plot)
{
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0)
        return;
    const long long majorStart = xMajor ? x1 : y1;
    const long long minorStart = xMajor ? y1 : x1;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Both ends inside, as for all of the graph's lines: walk the pixels without clipping.
    if (pixels.Contains(x1, y1) && pixels.Contains(x2, y2)) {
        const qsizetype majorMove = xMajor ? majorStep : majorStep * pixels.RowStep();
        const qsizetype minorMove = xMajor ? minorStep * pixels.RowStep() : minorStep;
        const int xMajorStep = xMajor ? majorStep : 0, yMajorStep = xMajor ? 0 : majorStep;
        const int xMinorStep = xMajor ? 0 : minorStep, yMinorStep = xMajor ? minorStep : 0;
        QRgb* pixel = pixels.Row(y1) + x1;
        int x = x1, y = y1;
        long long decision = 2 * minor - major;
        for (long long i = 0; i < major; ++i) {
            plot(pixel, x, y);
            if (decision > 0) {
                pixel += minorMove;
                x += xMinorStep;
                y += yMinorStep;
                decision -= 2 * major;
            }
            decision += 2 * minor;
            pixel += majorMove;
            x += xMajorStep;
            y += yMajorStep;
        }
        return;
    }
    const long long majorLimit = xMajor ? pixels.Width() : pixels.Height();
    const long long minorLimit = xMajor ? pixels.Height() : pixels.Width();
    if (pixels.Empty())
        return;

    // Steps whose major coordinate lies in 0 .. majorLimit - 1.
    long long first = majorStep > 0 ? -majorStart : majorStart - (majorLimit - 1);
    long long last = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
    first = std::max<long long>(first, 0);
    last = std::min(last, major - 1);
    if (first > last)
        return;

    // Offset and decision value at the first step, from the closed form.
    const __int128 offset128 = (static_cast<__int128>(2) * first * minor + major - 1) / (2 * static_cast<__int128>(major));
    long long offset = static_cast<long long>(offset128);
    long long decision = static_cast<long long>(static_cast<__int128>(2) * minor * (first + 1) - major -
                                                static_cast<__int128>(2) * major * offset);
    for (long long i = first; i <= last; ++i) {
        const long long a = majorStart + majorStep * i;
        const long long b = minorStart + minorStep * offset;
        if (b >= 0 && b < minorLimit) {
            const int x = static_cast<int>(xMajor ? a : b);
            const int y = static_cast<int>(xMajor ? b : a);
            plot(pixels.Row(y) + x, x, y);
        }
        if (decision > 0) {
            ++offset;
            decision -= 2 * major;
        }
        decision += 2 * minor;
    }
}

void PaintLine(const PixelRows& pixels, int x1, int y1, int x2, int y2, QRgb color)
{
    WalkLine(pixels, x1, y1, x2, y2, [color](QRgb* pixel, int, int) { *pixel = color; });
}

// Rows of an ellipse inscribed in a box of Width x Height pixels: a pixel is inside when its
// centre lies in the ellipse through the box's edges, tested exactly in integers at doubled
// coordinates. Positions count from the box's left edge.
class EllipseRows {
public:
    EllipseRows(long long width, long long height) : width_(width), height_(height) {}

    // The pixels of row J (0 .. height - 1) inside the ellipse, as Left .. Right - 1;
    // Left = Right when none is.
    void Span(long long j, long long& left, long long& right) const
    {
        left = right = 0;
        if (j < 0 || j >= height_)
            return;
        const __int128 w = width_;
        const __int128 h = height_;
        const __int128 y = 2 * j - (height_ - 1);
        const __int128 limit = w * w * (h * h - y * y);
        // Largest m of the parity of width - 1 with m^2 h^2 <= limit.
        long long m = static_cast<long long>(std::sqrt(static_cast<long double>(limit)) / static_cast<long double>(height_));
        const long long parity = (width_ - 1) & 1;
        if ((m & 1) != parity)
            --m;
        while (m + 2 <= width_ - 1 && static_cast<__int128>(m + 2) * (m + 2) * h * h <= limit)
            m += 2;
        while (m >= 0 && static_cast<__int128>(m) * m * h * h > limit)
            m -= 2;
        if (m < 0)
            return;
        m = std::min(m, width_ - 1);
        // X = 2i - (width - 1) runs over -m .. m.
        left = (width_ - 1 - m) / 2;
        right = (width_ - 1 + m) / 2 + 1;
    }

private:
    long long width_;
    long long height_;
};

// One row of an ellipse: outline from Left to InnerLeft - 1 and from InnerRight to Right - 1,
// inside between them.
struct EllipseRow {
    long long left = 0;
    long long innerLeft = 0;
    long long innerRight = 0;
    long long right = 0;
};

// A pixel is inside when it is not at its row's ends and both rows beside it cover it; the
// rest of the row is outline.
EllipseRow RowOf(const EllipseRows& rows, long long j)
{
    long long aboveLeft, aboveRight, left, right, belowLeft, belowRight;
    rows.Span(j - 1, aboveLeft, aboveRight);
    rows.Span(j, left, right);
    rows.Span(j + 1, belowLeft, belowRight);
    long long innerLeft = std::max({left + 1, aboveLeft, belowLeft});
    long long innerRight = std::min({right - 1, aboveRight, belowRight});
    if (aboveLeft == aboveRight || belowLeft == belowRight || innerLeft >= innerRight)
        innerLeft = innerRight = right;
    return EllipseRow{left, innerLeft, innerRight, right};
}

// The rows of the last ellipse size drawn: the data points are all of one size. Its pixels as
// offsets from the box's top left pixel, in rows of Step pixels, each with whether it is
// outline; made when an ellipse of the size lies wholly inside an image.
struct EllipseShape {
    long long width = -1;
    long long height = -1;
    std::vector<EllipseRow> rows;
    qsizetype step = 0;
    std::vector<std::pair<qsizetype, bool>> pixels;
};
constexpr long long CachedEllipseRows = 1024;
constexpr long long ListedEllipsePixels = 4096;

// The pixels of an ellipse as runs of one colour within the image, each handed to
// Span(row, y, left, right, colour) for the columns Left .. Right - 1 of row Y.
template <class Span>
void WalkEllipse(const PixelRows& pixels, const TRect& rect, QRgb pen, QRgb brush, EllipseShape& shape, Span&& span)
{
    const TRect box = Normalised(rect);
    const long long width = static_cast<long long>(box.Right) - box.Left;
    const long long height = static_cast<long long>(box.Bottom) - box.Top;
    if (width <= 0 || height <= 0 || pixels.Empty())
        return;
    const long long firstRow = std::max<long long>(0, -static_cast<long long>(box.Top));
    const long long lastRow = std::min<long long>(height - 1, pixels.Height() - 1 - static_cast<long long>(box.Top));
    if (firstRow > lastRow)
        return;
    const EllipseRows rows(width, height);
    const bool cached = height <= CachedEllipseRows;
    if (cached && (shape.width != width || shape.height != height)) {
        shape.rows.clear();
        for (long long j = 0; j < height; ++j)
            shape.rows.push_back(RowOf(rows, j));
        shape.width = width;
        shape.height = height;
        shape.pixels.clear();
        shape.step = 0;
    }
    if (cached && pixels.Contains(box.Left, box.Top) && pixels.Contains(box.Right - 1LL, box.Bottom - 1LL)) {
        int y = box.Top;
        for (const EllipseRow& row : shape.rows) {
            QRgb* line = pixels.Row(y);
            span(line, y, box.Left + row.left, box.Left + row.innerLeft, pen);
            span(line, y, box.Left + row.innerLeft, box.Left + row.innerRight, brush);
            span(line, y, box.Left + row.innerRight, box.Left + row.right, pen);
            ++y;
        }
        return;
    }
    const auto clipped = [&](QRgb* line, int y, long long left, long long right, QRgb color) {
        left = std::max<long long>(left, 0);
        right = std::min<long long>(right, pixels.Width());
        if (left < right)
            span(line, y, left, right, color);
    };
    for (long long j = firstRow; j <= lastRow; ++j) {
        const EllipseRow row = cached ? shape.rows[static_cast<std::size_t>(j)] : RowOf(rows, j);
        const int y = static_cast<int>(box.Top + j);
        QRgb* line = pixels.Row(y);
        clipped(line, y, box.Left + row.left, box.Left + row.innerLeft, pen);
        clipped(line, y, box.Left + row.innerLeft, box.Left + row.innerRight, brush);
        clipped(line, y, box.Left + row.innerRight, box.Left + row.right, pen);
    }
}

void PaintEllipse(const PixelRows& pixels, const TRect& rect, QRgb pen, QRgb brush, EllipseShape& shape)
{
    const TRect box = Normalised(rect);
    if (shape.width * shape.height <= ListedEllipsePixels && shape.width == static_cast<long long>(box.Right) - box.Left &&
        shape.height == static_cast<long long>(box.Bottom) - box.Top && pixels.Contains(box.Left, box.Top) &&
        pixels.Contains(box.Right - 1LL, box.Bottom - 1LL)) {
        if (shape.step != pixels.RowStep()) {
            shape.step = pixels.RowStep();
            shape.pixels.clear();
            qsizetype line = 0;
            for (const EllipseRow& row : shape.rows) {
                for (long long x = row.left; x < row.right; ++x)
                    shape.pixels.emplace_back(line + x, x < row.innerLeft || x >= row.innerRight);
                line += shape.step;
            }
        }
        QRgb* corner = pixels.Row(box.Top) + box.Left;
        const QRgb colors[] = {brush, pen};
        for (const auto& [offset, outline] : shape.pixels)
            corner[offset] = colors[outline];
        return;
    }
    WalkEllipse(pixels, rect, pen, brush, shape, [](QRgb* line, int, long long left, long long right, QRgb color) {
        for (long long x = left; x < right; ++x)
            line[x] = color;
    });
}

// Columns Left .. Right - 1 of the rows Top .. Bottom - 1, clipped to the image once.
struct ClippedRect {
    ClippedRect(const PixelRows& pixels, long long left, long long top, long long right, long long bottom)
        : left(std::max<long long>(left, 0)), top(std::max<long long>(top, 0)),
          right(std::min<long long>(right, pixels.Width())), bottom(std::min<long long>(bottom, pixels.Height()))
    {
    }
    bool Empty() const { return left >= right || top >= bottom; }
    long long left, top, right, bottom;
};

void FillRows(const PixelRows& pixels, const ClippedRect& area, QRgb color)
{
    if (area.Empty())
        return;
    QRgb* row = pixels.Row(static_cast<int>(area.top));
    for (long long y = area.top; y < area.bottom; ++y, row += pixels.RowStep())
        std::fill(row + area.left, row + area.right, color);
}

void PaintRectangle(const PixelRows& pixels, const TRect& rect, QRgb pen, QRgb brush)
{
    const TRect r = Normalised(rect);
    if (r.Left == r.Right || r.Top == r.Bottom || pixels.Empty())
        return;
    const long long left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    FillRows(pixels, ClippedRect(pixels, left, top, right, top + 1), pen);
    if (bottom - top > 1)
        FillRows(pixels, ClippedRect(pixels, left, bottom - 1, right, bottom), pen);
    // The rows between: an outline pixel at each end, the brush between them.
    const ClippedRect middle(pixels, left, top + 1, right, bottom - 1);
    if (middle.Empty())
        return;
    const ClippedRect inside(pixels, left + 1, top + 1, right - 1, bottom - 1);
    const bool leftEdge = middle.left == left;
    const bool rightEdge = middle.right == right;
    QRgb* row = pixels.Row(static_cast<int>(middle.top));
    for (long long y = middle.top; y < middle.bottom; ++y, row += pixels.RowStep()) {
        if (leftEdge)
            row[left] = pen;
        if (!inside.Empty())
            std::fill(row + inside.left, row + inside.right, brush);
        if (rightEdge)
            row[right - 1] = pen;
    }
}

void PaintFill(const PixelRows& pixels, const TRect& rect, QRgb brush)
{
    const TRect r = Normalised(rect);
    if (!pixels.Empty())
        FillRows(pixels, ClippedRect(pixels, r.Left, r.Top, r.Right, r.Bottom), brush);
}

// Paints a batch of shapes last first, so that each pixel is painted once, by the last shape
// over it. Covered holds, per pixel, the number of the batch that painted it. Rectangles and
// fills that end on one bottom row, as a graph's bars do, are kept per column instead: such a
// shape covers its columns from its top down to that row, so an earlier one needs painting
// only above the highest top so far.
class ShapesLastFirst {
public:
    void Paint(const PixelRows& pixels, const std::vector<TShape>& shapes, EllipseShape& ellipse)
    {
        if (pixels.Empty())
            return;
        Begin(pixels);
        for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
            const TRect& r = shape->Rect;
            const QRgb pen = ToRgb(shape->Pen);
            switch (shape->Kind) {
            case TShapeKind::Line:
                WalkLine(pixels, r.Left, r.Top, r.Right, r.Bottom,
                         [&](QRgb* pixel, int x, int y) { PaintUncovered(pixel, x, y, pen); });
                break;
            case TShapeKind::Ellipse:
                WalkEllipse(pixels, r, pen, ToRgb(shape->Brush), ellipse,
                            [&](QRgb* line, int y, long long left, long long right, QRgb color) {
                                for (long long x = left; x < right; ++x)
                                    PaintUncovered(line + x, static_cast<int>(x), y, color);
                            });
                break;
            case TShapeKind::Rectangle:
            case TShapeKind::FillRect: PaintRect(pixels, *shape); break;
            }
        }
    }

private:
    qsizetype Index(int x, int y) const { return static_cast<qsizetype>(y) * width_ + x; }

    void Begin(const PixelRows& pixels)
    {
        if (pixels.Width() != width_ || pixels.Height() != height_) {
            width_ = pixels.Width();
            height_ = pixels.Height();
            covered_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
            batch_ = 0;
        }
        if (++batch_ == 0) {
            std::fill(covered_.begin(), covered_.end(), 0);
            batch_ = 1;
        }
        bottom_ = 0;
        columnTop_.assign(static_cast<std::size_t>(width_), 0);
    }

    void PaintUncovered(QRgb* pixel, int x, int y, QRgb color)
    {
        std::uint32_t& covered = covered_[static_cast<std::size_t>(Index(x, y))];
        if (covered == batch_ || (y >= columnTop_[static_cast<std::size_t>(x)] && y < bottom_))
            return;
        *pixel = color;
        covered = batch_;
    }

    // Marks the columns' covered parts pixel by pixel, to keep them per column down to Bottom.
    void ChangeBottom(int bottom)
    {
        for (int x = 0; x < width_; ++x)
            for (int y = columnTop_[static_cast<std::size_t>(x)]; y < bottom_; ++y)
                covered_[static_cast<std::size_t>(Index(x, y))] = batch_;
        bottom_ = bottom;
        std::fill(columnTop_.begin(), columnTop_.end(), bottom);
    }

    // A rectangle's outline takes the pen, all else the brush; a fill is brush only.
    void PaintRect(const PixelRows& pixels, const TShape& shape)
    {
        const TRect r = Normalised(shape.Rect);
        if (r.Left == r.Right || r.Top == r.Bottom)
            return;
        const ClippedRect area(pixels, r.Left, r.Top, r.Right, r.Bottom);
        if (area.Empty())
            return;
        const int top = static_cast<int>(area.top);
        const int bottom = static_cast<int>(area.bottom);
        if (bottom != bottom_)
            ChangeBottom(bottom);
        const bool outlined = shape.Kind == TShapeKind::Rectangle;
        const QRgb pen = ToRgb(shape.Pen);
        const QRgb brush = ToRgb(shape.Brush);
        for (int x = static_cast<int>(area.left); x < area.right; ++x) {
            int& columnTop = columnTop_[static_cast<std::size_t>(x)];
            const bool edgeColumn = outlined && (x == r.Left || x == r.Right - 1LL);
            for (int y = top; y < columnTop; ++y) {
                if (covered_[static_cast<std::size_t>(Index(x, y))] == batch_)
                    continue;
                const bool edge = edgeColumn || (outlined && (y == r.Top || y == r.Bottom - 1LL));
                pixels.Row(y)[x] = edge ? pen : brush;
            }
            columnTop = std::min(columnTop, top);
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> covered_;
    std::uint32_t batch_ = 0;
    std::vector<int> columnTop_;
    int bottom_ = 0;
};

bool SameShape(const TShape& a, const TShape& b)
{
    return a.Kind == b.Kind && a.Rect.Left == b.Rect.Left && a.Rect.Top == b.Rect.Top &&
           a.Rect.Right == b.Rect.Right && a.Rect.Bottom == b.Rect.Bottom && a.Pen == b.Pen && a.Brush == b.Brush;
}

} // namespace

class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap& owner) : owner_(owner) {}

protected:
    void DoLine(int x1, int y1, int x2, int y2) override
    {
        PaintLine(PixelRows(owner_.image_), x1, y1, x2, y2, ToRgb(Pen.Color));
    }
    void DoEllipse(const TRect& box) override
    {
        PaintEllipse(PixelRows(owner_.image_), box, ToRgb(Pen.Color), ToRgb(Brush.Color), ellipse_);
    }
    void DoRectangle(const TRect& rect) override
    {
        PaintRectangle(PixelRows(owner_.image_), rect, ToRgb(Pen.Color), ToRgb(Brush.Color));
    }
    void DoFillRect(const TRect& rect) override { PaintFill(PixelRows(owner_.image_), rect, ToRgb(Brush.Color)); }
    // Lines and circles are painted as they come; a batch with rectangles, as bars are drawn,
    // last first.
    void DoShapes(const std::vector<TShape>& shapes) override
    {
        const PixelRows pixels(owner_.image_);
        const bool rectangles = std::any_of(shapes.begin(), shapes.end(), [](const TShape& shape) {
            return shape.Kind == TShapeKind::Rectangle || shape.Kind == TShapeKind::FillRect;
        });
        if (rectangles) {
            lastFirst_.Paint(pixels, shapes, ellipse_);
            return;
        }
        // A shape painted again right after itself changes no pixel; the many points of a
        // dense data set often fall on one pixel, with joins of no length between them.
        const TShape* lastPainted = nullptr;
        for (const TShape& shape : shapes) {
            const TRect& r = shape.Rect;
            const bool noLength = shape.Kind == TShapeKind::Line && r.Left == r.Right && r.Top == r.Bottom;
            if (noLength || (lastPainted && SameShape(shape, *lastPainted)))
                continue;
            if (shape.Kind == TShapeKind::Line)
                PaintLine(pixels, r.Left, r.Top, r.Right, r.Bottom, ToRgb(shape.Pen));
            else
                PaintEllipse(pixels, r, ToRgb(shape.Pen), ToRgb(shape.Brush), ellipse_);
            lastPainted = &shape;
        }
    }
    void DoText(const std::string& text, int x, int y, unsigned flags) override
    {
        if (owner_.image_.isNull() || text.empty())
            return;
        QPainter painter(&owner_.image_);
        text_.Paint(painter, Font, Brush.Color, text, x, y, flags, ScreenPixelsPerInch, owner_.image_.rect());
    }

private:
    TBitmap& owner_;
    EllipseShape ellipse_;
    ShapesLastFirst lastFirst_;
    CanvasTextPainter text_;
};

TBitmap::TBitmap() : canvas_(std::make_unique<BitmapCanvas>(*this)) {}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), image_(other.image_),
      canvas_(std::make_unique<BitmapCanvas>(*this))
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    width_ = other.width_;
    height_ = other.height_;
    image_ = other.image_;
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int width)
{
    Resize(std::max(width, 0), height_);
}

void TBitmap::SetHeight(int height)
{
    Resize(width_, std::max(height, 0));
}

void TBitmap::Resize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB32);
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            const int rows = std::min(height, height_);
            const std::size_t bytes = static_cast<std::size_t>(std::min(width, width_)) * sizeof(QRgb);
            for (int y = 0; y < rows; ++y)
                std::memcpy(resized.scanLine(y), image_.constScanLine(y), bytes);
        }
    }
    image_ = resized;
    width_ = width;
    height_ = height;
}

TCanvas& TBitmap::Canvas()
{
    return *canvas_;
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (image_.isNull() || x < 0 || x >= width_ || y < 0 || y >= height_)
        return clBlack;
    const QRgb rgb = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
    return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
           static_cast<TColor>(qBlue(rgb)) << 16;
}

void TBitmap::SaveToFile(const std::string& path) const
{
    if (!image_.isNull())
        SaveBitmapFile(image_, path);
}
