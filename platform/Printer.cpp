#include "Printer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QPrintEngine>
#include <QPrinter>

namespace {

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

// Draws in device pixels while a job is open; outside one it keeps its state and draws nothing.
class TQtPrinter::PainterCanvas : public TCanvas {
public:
    // Paper is the whole sheet in the painter's coordinates, margins included.
    void Attach(QPainter* painter, const QRect& paper = QRect())
    {
        painter_ = painter;
        paper_ = paper;
    }

protected:
    void DoLine(int x1, int y1, int x2, int y2) override
    {
        if (!painter_)
            return;
        UsePen();
        painter_->setBrush(Qt::NoBrush);
        painter_->drawLine(QPoint(x1, y1), QPoint(x2, y2));
    }
    // An outline drawn through a rectangle of size w - 1 covers w device pixels, so the box's
    // right and bottom edges stay outside as on the bitmap.
    void DoEllipse(const TRect& box) override
    {
        const TRect r = Normalised(box);
        if (!painter_ || r.Left == r.Right || r.Top == r.Bottom)
            return;
        UsePen();
        painter_->setBrush(ToQColor(Brush.Color));
        painter_->drawEllipse(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    }
    void DoRectangle(const TRect& rect) override
    {
        const TRect r = Normalised(rect);
        if (!painter_ || r.Left == r.Right || r.Top == r.Bottom)
            return;
        UsePen();
        painter_->setBrush(ToQColor(Brush.Color));
        painter_->drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    }
    void DoFillRect(const TRect& rect) override
    {
        const TRect r = Normalised(rect);
        if (!painter_ || r.Left == r.Right || r.Top == r.Bottom)
            return;
        painter_->fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(Brush.Color));
    }
    void DoText(const std::string& text, int x, int y, unsigned flags) override
    {
        if (painter_)
            text_.Paint(*painter_, Font, Brush.Color, text, x, y, flags, 0, paper_);
    }

private:
    void UsePen()
    {
        // One device pixel wide, solid; the flat cap leaves a line's end point out.
        QPen pen(ToQColor(Pen.Color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter_->setPen(pen);
    }

    QPainter* painter_ = nullptr;
    QRect paper_;
    CanvasTextPainter text_;
};

TQtPrinter::TQtPrinter()
    : device_(std::make_unique<QPrinter>(QPrinter::HighResolution)), canvas_(std::make_unique<PainterCanvas>())
{
}

TQtPrinter::~TQtPrinter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void TQtPrinter::UsePdfResolution()
{
    constexpr int officePrinterResolution = 300;
    // Set on the engine alone: a resolution set through QPrinter is carried over to the engine
    // of a real printer chosen later.
    if (device_->outputFormat() == QPrinter::PdfFormat && device_->resolution() != officePrinterResolution)
        device_->printEngine()->setProperty(QPrintEngine::PPK_Resolution, officePrinterResolution);
}

int TQtPrinter::PageWidth() const
{
    return device_->width();
}

int TQtPrinter::PageHeight() const
{
    return device_->height();
}

TCanvas& TQtPrinter::Canvas()
{
    return *canvas_;
}

void TQtPrinter::DoBeginDoc()
{
    UsePdfResolution();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device_.get()))
        throw EPrinter("Printer selected is not valid");
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter_ = std::move(painter);
    const QRectF page = device_->pageRect(QPrinter::DevicePixel);
    canvas_->Attach(painter_.get(),
                    device_->paperRect(QPrinter::DevicePixel).translated(-page.topLeft()).toAlignedRect());
}

void TQtPrinter::DoEndDoc()
{
    canvas_->Attach(nullptr);
    const bool finished = painter_->end();
    painter_.reset();
    if (!finished)
        throw EPrinter("The print job could not be finished");
}

namespace {

TQtPrinter* g_qtPrinter = nullptr;

void FreeQtPrinter()
{
    delete g_qtPrinter;
    g_qtPrinter = nullptr;
}

} // namespace

TQtPrinter& QtPrinter()
{
    if (!g_qtPrinter) {
        g_qtPrinter = new TQtPrinter;
        // Qt's printer must go before the application object does.
        qAddPostRoutine(FreeQtPrinter);
    }
    return *g_qtPrinter;
}

void UseQtPrinter()
{
    SetDefaultPrinter([]() -> TPrinter& { return QtPrinter(); });
}
