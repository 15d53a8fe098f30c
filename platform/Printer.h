#pragma once

#include "Canvas.h"

#include <memory>

class QPainter;
class QPrinter;

// The printer of the program: Qt's printer, which the print dialog sets up. Device() is the
// object to hand to a QPrintDialog or to direct to a PDF file.
class TQtPrinter : public TPrinter {
public:
    TQtPrinter();
    ~TQtPrinter() override;
    QPrinter& Device() { return *device_; }
    // A PDF file prints at 300 dots per inch, the resolution of a common office printer, so that
    // marks and strokes drawn in device pixels have their size on paper; a real printer keeps
    // its own. For the device's present choice; BeginDoc and the print dialog apply it.
    void UsePdfResolution();
    int PageWidth() const override;
    int PageHeight() const override;
    TCanvas& Canvas() override;

protected:
    void DoBeginDoc() override;
    void DoEndDoc() override;

private:
    class PainterCanvas;
    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterCanvas> canvas_;
};

// The program's own printer, made at its first use and freed with the application object.
TQtPrinter& QtPrinter();
// Makes QtPrinter the printer that Printer() gives when none is installed.
void UseQtPrinter();
