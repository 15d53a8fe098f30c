#pragma once

#include "Colors.h"
#include "Exceptions.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

// Text flags of DrawTextA.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The pen is always 1 pixel wide and solid, the brush always solid.
struct TPen {
    TColor Color = clBlack;
};
struct TBrush {
    TColor Color = clWhite;
};
// The face is always the canvas's default, DejaVu Sans; Size is in points.
struct TFont {
    int Size = 8;
    TColor Color = clBlack;
    bool Bold = false;
    bool operator==(const TFont&) const = default;
};

// One call of a batch of shapes, with the pen and brush colours it is drawn in. A line runs from
// (Left, Top) to (Right, Bottom) as a MoveTo and a LineTo; the others take the rectangle as given.
enum class TShapeKind : std::uint8_t { Line, Ellipse, Rectangle, FillRect };
struct TShape {
    TShapeKind Kind = TShapeKind::Line;
    TRect Rect;
    TColor Pen = clBlack;
    TColor Brush = clWhite;
};

// A drawing surface with the platform's rules: a line leaves its end point unpainted, and
// the right and bottom edges of a rectangle or an ellipse's bounding box lie outside it.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    int PenX() const { return penX_; }
    int PenY() const { return penY_; }

    // Outline in the pen, inside in the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    // Brush only.
    void FillRect(const TRect& rect);
    // The text on the empty rectangle (X, Y, X, Y): DT_CENTER centres it on X, DT_RIGHT ends
    // it at X, otherwise it starts at X; DT_VCENTER | DT_SINGLELINE centres the line on Y.
    // Its box is filled with the brush colour first.
    void DrawTextA(const std::string& text, int x, int y, unsigned flags);
    // The shapes in order, each as its own call in its colours would draw it. Pen and Brush are
    // left as they were; the pen position is the last line's end.
    void DrawShapes(const std::vector<TShape>& shapes);

protected:
    // Each shape through its own call; a canvas may paint the same pixels a faster way.
    virtual void DoShapes(const std::vector<TShape>& shapes);
    virtual void DoMoveTo(int x, int y);
    virtual void DoLine(int x1, int y1, int x2, int y2) = 0;
    // The rectangles as given; Normalised() orders their edges.
    virtual void DoEllipse(const TRect& box) = 0;
    virtual void DoRectangle(const TRect& rect) = 0;
    virtual void DoFillRect(const TRect& rect) = 0;
    virtual void DoText(const std::string& text, int x, int y, unsigned flags) = 0;

private:
    int penX_ = 0;
    int penY_ = 0;
};

// The rectangle with Left <= Right and Top <= Bottom.
TRect Normalised(const TRect& rect);

// The canvas's text through a painter: the box filled with the brush, then the text in the
// font. The font size counts in points, at PixelsPerInch when it is above 0, else at the
// painter's device resolution. A long text is laid out only around the part of it that can fall
// within Visible, in device pixels, from the advances that its font has shown so far; its
// pixels are those of the whole text's layout.
class CanvasTextPainter {
public:
    CanvasTextPainter();
    CanvasTextPainter(const CanvasTextPainter&) = delete;
    CanvasTextPainter& operator=(const CanvasTextPainter&) = delete;
    ~CanvasTextPainter();

    void Paint(QPainter& painter, const TFont& font, TColor brush, const std::string& text, int x, int y,
               unsigned flags, int pixelsPerInch, const QRect& visible);

private:
    class Fonts;
    std::unique_ptr<Fonts> fonts_;
};

// Off-screen picture: 32-bit RGB once both sides are above 0. Shapes are rasterised into its
// pixels exactly, without antialiasing; text goes through Qt's painter.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizing keeps the picture's top left part; new pixels are white.
    void SetWidth(int width);
    void SetHeight(int height);
    TCanvas& Canvas();
    void Assign(const TBitmap& other) { *this = other; }

    // A copy of the picture; null while a side is 0.
    QImage Image() const { return image_; }
    TColor Pixel(int x, int y) const;
    // Writes the picture as a .bmp file, nothing while it is empty; EInOutError when it
    // cannot be written.
    void SaveToFile(const std::string& path) const;

private:
    class BitmapCanvas;
    void Resize(int width, int height);

    int width_ = 0;
    int height_ = 0;
    QImage image_;
    std::unique_ptr<BitmapCanvas> canvas_;
};

class EPrinter : public Exception {
public:
    using Exception::Exception;
};

// A print job on one page at a time: the canvas draws in device pixels between BeginDoc and
// EndDoc. BeginDoc while printing and EndDoc while not raise EPrinter.
class TPrinter {
public:
    virtual ~TPrinter() = default;
    void BeginDoc();
    void EndDoc();
    bool Printing() const { return printing_; }
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual TCanvas& Canvas() = 0;

protected:
    virtual void DoBeginDoc() = 0;
    virtual void DoEndDoc() = 0;

private:
    bool printing_ = false;
};

// The printer all printing goes to: the one installed, else the program's own.
TPrinter& Printer();
// Installs the printer all printing goes to; nullptr puts back the program's own.
void SetPrinter(TPrinter* printer);
// The program's own printer, given by a function that makes it at its first use; without one,
// Printer() raises EPrinter.
void SetDefaultPrinter(TPrinter& (*printer)());
