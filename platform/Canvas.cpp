#include "Canvas.h"

#include "QtText.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

void TCanvas::MoveTo(int x, int y)
{
    DoMoveTo(x, y);
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    DoLine(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DoEllipse(TRect{x1, y1, x2, y2});
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DoRectangle(TRect{x1, y1, x2, y2});
}

void TCanvas::FillRect(const TRect& rect)
{
    DoFillRect(rect);
}

void TCanvas::DrawTextA(const std::string& text, int x, int y, unsigned flags)
{
    DoText(text, x, y, flags);
}

void TCanvas::DrawShapes(const std::vector<TShape>& shapes)
{
    const TPen pen = Pen;
    const TBrush brush = Brush;
    DoShapes(shapes);
    Pen = pen;
    Brush = brush;
    const auto lastLine = std::find_if(shapes.rbegin(), shapes.rend(),
                                       [](const TShape& shape) { return shape.Kind == TShapeKind::Line; });
    if (lastLine != shapes.rend()) {
        penX_ = lastLine->Rect.Right;
        penY_ = lastLine->Rect.Bottom;
    }
}

void TCanvas::DoShapes(const std::vector<TShape>& shapes)
{
    for (const TShape& shape : shapes) {
        Pen.Color = shape.Pen;
        Brush.Color = shape.Brush;
        const TRect& r = shape.Rect;
        switch (shape.Kind) {
        case TShapeKind::Line:
            MoveTo(r.Left, r.Top);
            LineTo(r.Right, r.Bottom);
            break;
        case TShapeKind::Ellipse: Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
        case TShapeKind::Rectangle: Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
        case TShapeKind::FillRect: FillRect(r); break;
        }
    }
}

void TCanvas::DoMoveTo(int, int) {}

TRect Normalised(const TRect& rect)
{
    return TRect{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                 std::max(rect.Top, rect.Bottom)};
}

namespace {

// Positions along a line in 1/64 pixel, the unit of Qt's advances; in 64 bits, so that a text
// far wider than Qt's own 32-bit sums is still placed exactly.
using Fixed = long long;
constexpr Fixed FixedPixel = 64;

Fixed ToFixed(qreal pixels)
{
    return std::llround(pixels * FixedPixel);
}

// A text up to this length is laid out whole.
constexpr std::size_t WholeLayoutLength = 256;
// Qt shapes a line in items of at most this many characters and gives each tab an item of its
// own; nothing kerns or ligates across items.
constexpr std::size_t ShapingItemLength = 4096;
constexpr char Tab = '\t';
// Qt's text widths end before U+009C, its drawing does not: it draws the character as the
// other C1 controls, so widths are measured with one of those in its place.
constexpr char WidthEnd = '\x9c';
constexpr char WidthEndStandIn = '\x80';

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

QString MeasuredText(std::string_view run)
{
    QString text = QString::fromLatin1(run.data(), static_cast<qsizetype>(run.size()));
    text.replace(QChar(Byte(WidthEnd)), QChar(Byte(WidthEndStandIn)));
    return text;
}

// The left edge of a text of the width on the empty rectangle (x, y, x, y): the offsets
// truncate toward zero as the platform's do.
long long AlignedLeft(long long x, long long width, unsigned flags)
{
    if (flags & DT_CENTER)
        return x - width / 2;
    if (flags & DT_RIGHT)
        return x - width;
    return x;
}

int AlignedTop(int y, int height, unsigned flags)
{
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            return y - height / 2;
        if (flags & DT_BOTTOM)
            return y - height;
    }
    return y;
}

struct FontKey {
    int size = 0;
    bool bold = false;
    int pixelsPerInch = 0;
    int deviceDpiX = 0;
    int deviceDpiY = 0;
    bool operator==(const FontKey&) const = default;
};

struct RunHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view run) const { return std::hash<std::string_view>{}(run); }
};

// What Qt's layout of one font on one device has shown: the advance of each character alone,
// the step from each character to one after it (its advance and their kerning), the pairs that
// shape into fewer glyphs than their characters do apart (ligatures), and the widths of the
// runs that ligatures join.
class FontAdvances {
public:
    static constexpr std::int32_t Ligature = std::numeric_limits<std::int32_t>::min();

    // Measures what is not known yet in the painter's font on its device.
    class Measure {
    public:
        Measure(FontAdvances& known, const QPainter& painter)
            : known_(known), steps_(known.steps_.data()), font_(painter.font()), device_(painter.device()),
              metrics_(font_, device_)
        {
        }
        Fixed Advance(char c)
        {
            const Fixed advance = known_.advances_[Byte(c)];
            return advance != Unknown ? advance : MeasureAdvance(c);
        }
        // The step from First to the Second after it, or Ligature.
        std::int32_t Step(char first, char second)
        {
            const std::int32_t step = steps_[Byte(first) << 8 | Byte(second)];
            return step != UnknownStep ? step : MeasureStep(first, second);
        }
        // Qt's width of characters joined by ligatures.
        Fixed RunWidth(std::string_view run)
        {
            const auto found = known_.runs_.find(run);
            if (found != known_.runs_.end())
                return found->second;
            if (known_.runs_.size() >= MaxKnownRuns)
                known_.runs_.clear();
            return known_.runs_.emplace(std::string(run), Width(run)).first->second;
        }
        // Qt's width of the run up to its first U+009C.
        Fixed WidthToEnd(std::string_view run)
        {
            return ToFixed(metrics_.horizontalAdvance(
                QString::fromLatin1(run.data(), static_cast<qsizetype>(run.size()))));
        }
        // A tab at the pen position Pen (>= 0) reaches the next multiple of the tab distance. Qt
        // counts the distances passed in 1/64, rounded to nearest, so that a pen within 1/128
        // of a distance before a multiple counts as past it.
        Fixed TabWidth(Fixed pen)
        {
            if (known_.tabDistance_ == Unknown)
                known_.tabDistance_ = std::max<Fixed>(ToFixed(metrics_.horizontalAdvance(QString(QChar(Tab)))), 1);
            const Fixed distance = known_.tabDistance_;
            const Fixed passed = (pen * FixedPixel + distance / 2) / distance / FixedPixel;
            return (passed + 1) * distance - pen;
        }

    private:
        Q_NEVER_INLINE Fixed MeasureAdvance(char c) { return known_.advances_[Byte(c)] = Width(std::string_view(&c, 1)); }
        Q_NEVER_INLINE std::int32_t MeasureStep(char first, char second)
        {
            const char pair[] = {first, second};
            const std::string_view both(pair, 2);
            std::int32_t& step = steps_[Byte(first) << 8 | Byte(second)];
            if (Glyphs(both) < Glyphs(both.substr(0, 1)) + Glyphs(both.substr(1)))
                step = Ligature;
            else
                step = static_cast<std::int32_t>(Width(both) - Advance(second));
            return step;
        }
        Fixed Width(std::string_view run) { return ToFixed(metrics_.horizontalAdvance(MeasuredText(run))); }
        qsizetype Glyphs(std::string_view run)
        {
            QTextLayout layout(MeasuredText(run), font_, device_);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            qsizetype glyphs = 0;
            for (const QGlyphRun& glyphRun : line.glyphRuns())
                glyphs += glyphRun.glyphIndexes().size();
            return glyphs;
        }

        FontAdvances& known_;
        std::int32_t* steps_;
        QFont font_;
        QPaintDevice* device_;
        QFontMetricsF metrics_;
    };

private:
    static constexpr Fixed Unknown = std::numeric_limits<Fixed>::min();
    static constexpr std::int32_t UnknownStep = Ligature + 1;
    static constexpr std::size_t MaxKnownRuns = 65536;

    std::vector<Fixed> advances_ = std::vector<Fixed>(256, Unknown);
    std::vector<std::int32_t> steps_ = std::vector<std::int32_t>(256 * 256, UnknownStep);
    std::unordered_map<std::string, Fixed, RunHash, std::equal_to<>> runs_;
    Fixed tabDistance_ = Unknown;
};

// A step along a line as Qt shapes it, from the pen position Pen: a tab, a character shaped
// alone, or characters joined by ligatures. Advance includes the kerning with the character
// after it.
struct LineUnit {
    std::size_t begin = 0;
    std::size_t end = 0;
    Fixed pen = 0;
    Fixed advance = 0;
    bool tab = false;
    bool itemStart = false;
};

// Hands the units of the item Begin .. End, which holds no tab, to Visit while it returns true.
// A boundary between two characters is joined when a ligature may reach across it: one of the
// two characters, or one beside them, as a ligature's glyph kerns otherwise than its characters.
template <class Visit>
bool WalkItem(std::string_view text, FontAdvances::Measure& measure, std::size_t begin, std::size_t end, Fixed& pen,
              Visit& visit)
{
    constexpr std::int32_t Ligature = FontAdvances::Ligature;
    auto stepAfter = [&](std::size_t index) {
        return index + 1 < end ? measure.Step(text[index], text[index + 1]) : 0;
    };
    // The steps over the boundaries after the characters before Last, at it and after it.
    std::int32_t before = 0;
    std::int32_t at = stepAfter(begin);
    std::size_t unitBegin = begin;
    for (std::size_t last = begin; last < end; ++last) {
        const std::int32_t after = stepAfter(last + 1);
        const bool itemEnd = last + 1 == end;
        if (!itemEnd && (before == Ligature || at == Ligature || after == Ligature)) {
            before = at;
            at = after;
            continue;
        }
        // A joined run's width stands in for the advance of its last character.
        const std::string_view run = text.substr(unitBegin, last + 1 - unitBegin);
        Fixed advance = itemEnd ? measure.Advance(run.back()) : at;
        if (run.size() > 1)
            advance += measure.RunWidth(run) - measure.Advance(run.back());
        if (!visit(LineUnit{unitBegin, last + 1, pen, advance, false, unitBegin == begin}))
            return false;
        pen += advance;
        unitBegin = last + 1;
        before = at;
        at = after;
    }
    return true;
}

// Hands the units of the line from the start of its item at Index, with the pen at Pen, to
// Visit while it returns true.
template <class Visit>
void WalkLine(std::string_view text, FontAdvances::Measure& measure, std::size_t index, Fixed pen, Visit visit)
{
    while (index < text.size()) {
        if (text[index] == Tab) {
            const LineUnit tab{index, index + 1, pen, measure.TabWidth(pen), true, true};
            if (!visit(tab))
                return;
            pen += tab.advance;
            ++index;
            continue;
        }
        const std::string_view item = text.substr(index, ShapingItemLength);
        const std::size_t end = index + std::min(item.size(), item.find(Tab));
        if (!WalkItem(text, measure, index, end, pen, visit))
            return;
        index = end;
    }
}

// The pen positions of a long line: where its box ends and which of its characters can be
// visible.
class LongLine {
public:
    LongLine(std::string_view text, FontAdvances::Measure& measure)
        : text_(text), measure_(measure), widthEnd_(text.find(WidthEnd))
    {
    }

    // The width of the box, or only as far as a pen position of Enough; notes the starts of
    // the items on the way.
    Fixed BoxWidth(Fixed enough)
    {
        Fixed width = 0;
        WalkLine(text_, measure_, 0, 0, [&](const LineUnit& unit) {
            if (unit.itemStart) [[unlikely]]
                NoteItemStart(unit);
            if (widthEnd_ < unit.end) [[unlikely]] {
                width = WidthToEnd(unit);
                return false;
            }
            width = unit.pen + unit.advance;
            return width < enough;
        });
        return width;
    }

    // Hands the pieces of the line with a character whose origin lies in From .. To to Draw,
    // each without a tab and within one item, with the pen position of its start.
    template <class Draw>
    void Pieces(Fixed from, Fixed to, Draw draw)
    {
        const auto next = std::upper_bound(itemStarts_.begin(), itemStarts_.end(), from,
                                           [](Fixed pen, const ItemStart& item) { return pen < item.pen; });
        const ItemStart start = next == itemStarts_.begin() ? ItemStart{0, 0} : *std::prev(next);
        std::size_t pieceBegin = 0, pieceEnd = 0;
        Fixed piecePen = 0;
        auto flush = [&] {
            if (pieceEnd > pieceBegin)
                draw(text_.substr(pieceBegin, pieceEnd - pieceBegin), piecePen);
            pieceBegin = pieceEnd = 0;
        };
        WalkLine(text_, measure_, start.index, start.pen, [&](const LineUnit& unit) {
            if (unit.pen >= to)
                return false;
            const bool before = unit.pen + unit.advance <= from;
            if (unit.tab || unit.itemStart || before)
                flush();
            if (unit.tab || before)
                return true;
            if (pieceEnd == pieceBegin) {
                pieceBegin = unit.begin;
                piecePen = unit.pen;
            }
            pieceEnd = unit.end;
            return true;
        });
        flush();
    }

private:
    struct ItemStart {
        std::size_t index;
        Fixed pen;
    };
    Q_NEVER_INLINE void NoteItemStart(const LineUnit& unit) { itemStarts_.push_back({unit.begin, unit.pen}); }
    // The pen position at the first U+009C, which lies in the unit.
    Q_NEVER_INLINE Fixed WidthToEnd(const LineUnit& unit)
    {
        if (widthEnd_ == unit.begin)
            return unit.pen;
        return unit.pen + measure_.WidthToEnd(text_.substr(unit.begin, unit.end - unit.begin));
    }

    std::string_view text_;
    FontAdvances::Measure& measure_;
    std::size_t widthEnd_;
    std::vector<ItemStart> itemStarts_;
};

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

class CanvasTextPainter::Fonts {
public:
    FontAdvances& For(const FontKey& key)
    {
        for (auto& [known, advances] : fonts_)
            if (known == key)
                return *advances;
        // The canvases draw in two or three fonts; a few more are kept all the same.
        if (fonts_.size() >= 8)
            fonts_.erase(fonts_.begin());
        return *fonts_.emplace_back(key, std::make_unique<FontAdvances>()).second;
    }

private:
    std::vector<std::pair<FontKey, std::unique_ptr<FontAdvances>>> fonts_;
};

CanvasTextPainter::CanvasTextPainter() : fonts_(std::make_unique<Fonts>()) {}

CanvasTextPainter::~CanvasTextPainter() = default;

void CanvasTextPainter::Paint(QPainter& painter, const TFont& font, TColor brush, const std::string& text, int x,
                              int y, unsigned flags, int pixelsPerInch, const QRect& visible)
{
    if (text.empty())
        return;
    QFont face(QStringLiteral("DejaVu Sans"));
    const int size = std::max(font.Size, 1);
    if (pixelsPerInch > 0) {
        // Points to pixels rounded to nearest, as the platform's fonts are sized.
        face.setPixelSize(std::max((size * pixelsPerInch + 36) / 72, 1));
    } else {
        face.setPointSize(size);
    }
    face.setBold(font.Bold);
    painter.setFont(face);
    const QFontMetrics metrics = painter.fontMetrics();
    const int height = metrics.height();
    const int top = AlignedTop(y, height, flags);
    const int baseline = top + metrics.ascent();

    if (text.size() <= WholeLayoutLength) {
        const QString line = ToQString(text);
        const int width = metrics.horizontalAdvance(line);
        const int left = static_cast<int>(AlignedLeft(x, width, flags));
        painter.fillRect(QRect(left, top, width, height), ToQColor(brush));
        painter.setPen(ToQColor(font.Color));
        painter.drawText(QPoint(left, baseline), line);
        return;
    }

    // Glyphs reach at most this far beside their own advance.
    const Fixed reach = (static_cast<Fixed>(metrics.maxWidth()) + height) * FixedPixel;
    const long long visibleLeft = visible.left();
    const long long visibleRight = visibleLeft + visible.width();
    const QPaintDevice* device = painter.device();
    FontAdvances::Measure measure(
        fonts_->For(FontKey{size, font.Bold, pixelsPerInch, device->logicalDpiX(), device->logicalDpiY()}), painter);
    LongLine line(text, measure);
    // A text that starts at X is walked only until it has passed the visible part.
    const bool startsAtX = !(flags & (DT_CENTER | DT_RIGHT));
    const Fixed enough = startsAtX ? (visibleRight - x) * FixedPixel + reach : std::numeric_limits<Fixed>::max();
    const Fixed boxWidth = line.BoxWidth(enough);
    // Qt's width in whole pixels, rounded to nearest.
    const long long width = (boxWidth + FixedPixel / 2) / FixedPixel;
    const long long left = AlignedLeft(x, width, flags);

    const long long boxLeft = std::max(left, visibleLeft);
    const long long boxRight = std::min(left + width, visibleRight);
    if (boxLeft < boxRight)
        painter.fillRect(QRect(static_cast<int>(boxLeft), top, static_cast<int>(boxRight - boxLeft), height),
                         ToQColor(brush));
    painter.setPen(ToQColor(font.Color));
    const Fixed origin = left * FixedPixel;
    line.Pieces((visibleLeft * FixedPixel - reach) - origin, (visibleRight * FixedPixel + reach) - origin,
                [&](std::string_view piece, Fixed pen) {
                    painter.drawText(QPointF(static_cast<qreal>(origin + pen) / FixedPixel, baseline),
                                     QString::fromLatin1(piece.data(), static_cast<qsizetype>(piece.size())));
                });
}

void TPrinter::BeginDoc()
{
    if (printing_)
        throw EPrinter("Printing in progress");
    DoBeginDoc();
    printing_ = true;
}

void TPrinter::EndDoc()
{
    if (!printing_)
        throw EPrinter("Printing not in progress");
    // The job counts as ended even when finishing it fails, so that the next one can begin.
    printing_ = false;
    DoEndDoc();
}

namespace {

TPrinter* g_printer = nullptr;
TPrinter& (*g_defaultPrinter)() = nullptr;

} // namespace

TPrinter& Printer()
{
    if (g_printer)
        return *g_printer;
    if (!g_defaultPrinter)
        throw EPrinter("There is no default printer currently selected");
    return g_defaultPrinter();
}

void SetPrinter(TPrinter* printer)
{
    g_printer = printer;
}

void SetDefaultPrinter(TPrinter& (*printer)())
{
    g_defaultPrinter = printer;
}
