#pragma once

#include "platform/Canvas.h"

#include <string>
#include <vector>

// A canvas that keeps every call in order, with the pen, brush and font at the call.
enum class TCanvasCallKind { MoveTo, LineTo, Ellipse, Rectangle, FillRect, Text, BeginDoc, EndDoc };

struct TCanvasCall {
    TCanvasCallKind Kind = TCanvasCallKind::MoveTo;
    // MoveTo: the point in X1, Y1. LineTo: from the pen position (X1, Y1) to (X2, Y2).
    // Shapes: the rectangle as given. Text: the anchor in X1, Y1.
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    std::string Text;
    unsigned Flags = 0;
    TColor PenColor = clBlack;
    TColor BrushColor = clWhite;
    TFont Font;
};

// One line per call, for comparing whole drawings: "LineTo 80,118 460,118 pen FFFF00",
// "Text 250,16 \"Title\" 0125 font 10 bold 000000 brush FFFFFF", colours as $BBGGRR.
std::string Describe(const TCanvasCall& call);

// Makes the calls again on another canvas, each with its own pen, brush and font.
void Replay(const std::vector<TCanvasCall>& calls, TCanvas& canvas);

class TRecordingCanvas : public TCanvas {
public:
    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    std::vector<TCanvasCall> CallsOf(TCanvasCallKind kind) const;
    void Clear() { calls_.clear(); }
    void Record(TCanvasCallKind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0, std::string text = {},
                unsigned flags = 0);

protected:
    void DoMoveTo(int x, int y) override;
    void DoLine(int x1, int y1, int x2, int y2) override;
    void DoEllipse(const TRect& box) override;
    void DoRectangle(const TRect& rect) override;
    void DoFillRect(const TRect& rect) override;
    void DoText(const std::string& text, int x, int y, unsigned flags) override;

private:
    std::vector<TCanvasCall> calls_;
};

// A printer page of a given size whose canvas records; BeginDoc and EndDoc are recorded among
// the canvas's calls.
class TRecordingPrinter : public TPrinter {
public:
    TRecordingPrinter(int pageWidth, int pageHeight) : width_(pageWidth), height_(pageHeight) {}
    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    TCanvas& Canvas() override { return canvas_; }
    TRecordingCanvas& Recording() { return canvas_; }

protected:
    void DoBeginDoc() override { canvas_.Record(TCanvasCallKind::BeginDoc); }
    void DoEndDoc() override { canvas_.Record(TCanvasCallKind::EndDoc); }

private:
    int width_;
    int height_;
    TRecordingCanvas canvas_;
};
