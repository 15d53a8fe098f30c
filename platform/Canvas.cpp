#include "Canvas.h"

#include "QtText.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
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

void TCanvas::DoMoveTo(int, int) {}

TRect Normalised(const TRect& rect)
{
    return TRect{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                 std::max(rect.Top, rect.Bottom)};
}

namespace {

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

void PaintCanvasText(QPainter& painter, const TFont& font, TColor brush, const std::string& text, int x,
                     int y, unsigned flags, int pixelsPerInch)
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
    const QString line = ToQString(text);
    const int width = metrics.horizontalAdvance(line);
    const int height = metrics.height();

    // The empty rectangle (x, y, x, y): the offsets truncate toward zero as the platform's do.
    int left = x;
    if (flags & DT_CENTER)
        left = x - width / 2;
    else if (flags & DT_RIGHT)
        left = x - width;
    int top = y;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = y - height / 2;
        else if (flags & DT_BOTTOM)
            top = y - height;
    }
    painter.fillRect(QRect(left, top, width, height), ToQColor(brush));
    painter.setPen(ToQColor(font.Color));
    painter.drawText(QPoint(left, top + metrics.ascent()), line);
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
TQtPrinter* g_qtPrinter = nullptr;

void FreeQtPrinter()
{
    delete g_qtPrinter;
    g_qtPrinter = nullptr;
}

} // namespace

TPrinter& Printer()
{
    return g_printer ? *g_printer : QtPrinter();
}

void SetPrinter(TPrinter* printer)
{
    g_printer = printer;
}

TQtPrinter& QtPrinter()
{
    if (!g_qtPrinter) {
        g_qtPrinter = new TQtPrinter;
        // Qt's printer must go before the application object does.
        qAddPostRoutine(FreeQtPrinter);
    }
    return *g_qtPrinter;
}
