/*
 * Turns drawing calls into data that tests can compare or draw again. The canvas hooks pass their
 * coordinates to Record, which adds the pen, brush and font in force and appends the call to one
 * list in drawing order. Describe makes a line of text from such a call, and Replay sends a list
 * to another canvas.
 */
#include "RecordingCanvas.h"

#include <cstdio>

namespace {

// The star in the format takes the width from digits, padding with zeros: Hex(0x125, 4) gives
// "0125". A longer value is not cut.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string Point(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

std::string Describe(const TCanvasCall& call)
{
    const std::string corners = Point(call.X1, call.Y1) + " " + Point(call.X2, call.Y2);
    const std::string pen = " pen " + Hex(call.PenColor, 6);
    const std::string brush = " brush " + Hex(call.BrushColor, 6);
    switch (call.Kind) {
    case TCanvasCallKind::MoveTo: return "MoveTo " + Point(call.X1, call.Y1);
    case TCanvasCallKind::LineTo: return "LineTo " + corners + pen;
    case TCanvasCallKind::Ellipse: return "Ellipse " + corners + pen + brush;
    case TCanvasCallKind::Rectangle: return "Rectangle " + corners + pen + brush;
    case TCanvasCallKind::FillRect: return "FillRect " + corners + brush;
    case TCanvasCallKind::Text:
        return "Text " + Point(call.X1, call.Y1) + " \"" + call.Text + "\" " + Hex(call.Flags, 4) + " font " +
               std::to_string(call.Font.Size) + (call.Font.Bold ? " bold " : " ") + Hex(call.Font.Color, 6) + brush;
    case TCanvasCallKind::BeginDoc: return "BeginDoc";
    case TCanvasCallKind::EndDoc: return "EndDoc";
    }
    // Reached only when Kind holds a value outside the enumeration.
    return {};
}

// Pen, brush and font are set before each call because the target canvas keeps its own state; they
// stay as the last call left them.
void Replay(const std::vector<TCanvasCall>& calls, TCanvas& canvas)
{
    for (const TCanvasCall& call : calls) {
        canvas.Pen.Color = call.PenColor;
        canvas.Brush.Color = call.BrushColor;
        canvas.Font = call.Font;
        switch (call.Kind) {
        case TCanvasCallKind::MoveTo: canvas.MoveTo(call.X1, call.Y1); break;
        case TCanvasCallKind::LineTo:
            // The recorded start is set again, so the line does not depend on where the target's
            // pen happens to stand.
            canvas.MoveTo(call.X1, call.Y1);
            canvas.LineTo(call.X2, call.Y2);
            break;
        case TCanvasCallKind::Ellipse: canvas.Ellipse(call.X1, call.Y1, call.X2, call.Y2); break;
        case TCanvasCallKind::Rectangle: canvas.Rectangle(call.X1, call.Y1, call.X2, call.Y2); break;
        case TCanvasCallKind::FillRect: canvas.FillRect(TRect{call.X1, call.Y1, call.X2, call.Y2}); break;
        case TCanvasCallKind::Text: canvas.DrawTextA(call.Text, call.X1, call.Y1, call.Flags); break;
        case TCanvasCallKind::BeginDoc:
        // Page control belongs to the printer, not the canvas, so a replay draws nothing for it.
        case TCanvasCallKind::EndDoc: break;
        }
    }
}

// Returns copies in drawing order, which stay valid after Clear or further recording.
std::vector<TCanvasCall> TRecordingCanvas::CallsOf(TCanvasCallKind kind) const
{
    std::vector<TCanvasCall> calls;
    for (const TCanvasCall& call : calls_)
        if (call.Kind == kind)
            calls.push_back(call);
    return calls;
}

void TRecordingCanvas::Record(TCanvasCallKind kind, int x1, int y1, int x2, int y2, std::string text,
                              unsigned flags)
{
    // The drawing state is copied here, so later changes to the pen, brush or font leave recorded
    // calls as they were.
    calls_.push_back(TCanvasCall{kind, x1, y1, x2, y2, std::move(text), flags, Pen.Color, Brush.Color, Font});
}

void TRecordingCanvas::DoMoveTo(int x, int y)
{
    Record(TCanvasCallKind::MoveTo, x, y);
}

void TRecordingCanvas::DoLine(int x1, int y1, int x2, int y2)
{
    Record(TCanvasCallKind::LineTo, x1, y1, x2, y2);
}

void TRecordingCanvas::DoEllipse(const TRect& box)
{
    Record(TCanvasCallKind::Ellipse, box.Left, box.Top, box.Right, box.Bottom);
}

void TRecordingCanvas::DoRectangle(const TRect& rect)
{
    Record(TCanvasCallKind::Rectangle, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TRecordingCanvas::DoFillRect(const TRect& rect)
{
    Record(TCanvasCallKind::FillRect, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TRecordingCanvas::DoText(const std::string& text, int x, int y, unsigned flags)
{
    // Text has only an anchor point, so the second corner stays zero.
    Record(TCanvasCallKind::Text, x, y, 0, 0, text, flags);
}
