/*
 * Draws nothing: each drawing hook passes its geometry or text to Record, which appends one entry
 * to calls_, so the list keeps the order of the calls. CallsOf copies out the entries of one kind.
 */
#include "Canvas.h"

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
    // The colours and font are those in force at this call, whenever they were set.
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
    // Text has a single point, so x2 and y2 are 0.
    Record(TCanvasCallKind::Text, x, y, 0, 0, text, flags);
}
