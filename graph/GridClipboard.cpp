#include "GridClipboard.h"

#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "platform/Clipboard.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr char Tab = '\t';
constexpr char Cr = '\r';
constexpr char EndOfText = '\0';
constexpr int LastColumn = TStringGrid::ColCount - 1;

bool IsNumberStart(char c)
{
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

bool IsNumberChar(char c)
{
    return IsNumberStart(c) || c == 'E' || c == 'e';
}

// The text as the scanner sees it: a NUL-ended buffer, with index checks in place of the NUL.
class PasteInput {
public:
    explicit PasteInput(const std::string& text)
        : text_(text.data(), std::min({text.size(), text.find(EndOfText), PasteLimit}))
    {
    }

    // The character at P; the end of text past the last one.
    char At(std::size_t p) const { return p < text_.size() ? text_[p] : EndOfText; }
    std::string Slice(std::size_t begin, std::size_t end) const
    {
        return std::string(text_.substr(begin, end - begin));
    }

private:
    std::string_view text_;
};

} // namespace

std::string CopyCellText()
{
    return sgrid.Cells(sgrid.Col(), sgrid.Row());
}

std::string CopyColumnText()
{
    const int col = sgrid.Col();
    std::size_t size = 0;
    for (int r = sgrid.Row(); r < sgrid.RowCount(); ++r)
        size += sgrid.CellText(col, r).size() + 2;
    std::string text;
    text.reserve(size);
    for (int r = sgrid.Row(); r < sgrid.RowCount(); ++r) {
        text += sgrid.CellText(col, r);
        text += "\r\n";
    }
    return text;
}

std::string CopyAllText()
{
    std::size_t size = 0;
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c <= LastColumn; ++c)
            size += sgrid.CellText(c, r).size() + 1;
    size += static_cast<std::size_t>(sgrid.RowCount());
    std::string text;
    text.reserve(size);
    for (int r = 1; r < sgrid.RowCount(); ++r) {
        for (int c = 1; c <= LastColumn; ++c) {
            text += sgrid.CellText(c, r);
            text += c < LastColumn ? "\t" : "\r\n";
        }
    }
    return text;
}

void CopyCell()
{
    SetClipboardText(CopyCellText());
}

void CopyColumn()
{
    SetClipboardText(CopyColumnText());
}

void CopyAll()
{
    SetClipboardText(CopyAllText());
}

void PasteText(const std::string& text)
{
    const PasteInput in(text);
    const int startCol = sgrid.Col();
    const int lastRow = sgrid.RowCount() - 1;
    int row = sgrid.Row();
    int col = startCol;
    std::size_t p = 0;

    // Lead-in: TABs are passed over like any other separator.
    while (!IsNumberStart(in.At(p)) && in.At(p) != Cr && in.At(p) != EndOfText)
        ++p;
    for (;;) {
        // Value: the run of number characters, possibly empty, takes a column either way.
        const std::size_t begin = p;
        while (IsNumberChar(in.At(p)))
            ++p;
        Extended value;
        if (col <= LastColumn && Val(in.Slice(begin, p), value) == 0)
            sgrid.SetCellText(col, row, FormatCellNumber(value, 12));
        ++col;

        // Gap: each TAB followed by another TAB marks an empty field.
        while (!IsNumberStart(in.At(p)) && in.At(p) != Cr && in.At(p) != EndOfText) {
            if (in.At(p) == Tab && in.At(p + 1) == Tab)
                ++col;
            ++p;
        }
        if (in.At(p) == EndOfText)
            break;
        if (in.At(p) == Cr) {
            col = startCol;
            ++row;
            ++p;
            if (row > lastRow)
                break;
            // Start of line: a TAB before the first number takes a column.
            while (!IsNumberStart(in.At(p)) && in.At(p) != Tab && in.At(p) != Cr && in.At(p) != EndOfText)
                ++p;
        }
    }
    sgrid.Changed();
}

void Paste()
{
    if (const std::optional<std::string> text = ClipboardText())
        PasteText(*text);
}
