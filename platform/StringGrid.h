#pragma once

#include "Extended.h"
#include "GrowingArray.h"
#include "NumberText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cells and layout of a string grid with one fixed row and one fixed column. It holds no
// widget: a view shows it and hears of every change through the listener.
//
// The texts of the data columns lie column by column in slots of 16 bytes; a text of more than
// 15 characters lies in a table of its own. Column 0 keeps per row whether it holds the row's
// number, and its other texts apart. Beside each text of the data columns 1 to ColCount-1 the grid keeps
// what Val and StrToFloat read from it, each reading made at its first need and dropped when
// the text changes, so a refused text is refused again with the same error.
class TStringGrid {
public:
    static constexpr int ColCount = 6;
    using Row_ = std::array<std::string, ColCount>;

    TStringGrid();

    int RowCount() const { return static_cast<int>(heads_.size()); }
    void SetRowCount(int count);

    std::string Cells(int col, int row) const { return std::string(CellText(col, row)); }
    // Valid until that cell or the row count changes; for column 0, until its next reading.
    std::string_view CellText(int col, int row) const;
    bool CellEmpty(int col, int row) const
    {
        return col > 0 ? cells_[col][row].text.length == 0 : heads_[row] == NoHead;
    }
    void SetCells(int col, int row, std::string_view text);

    // Current cell: Col in 1..ColCount-1, Row in 1..RowCount-1.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col);
    void SetRow(int row);

    int DefaultColWidth() const { return defaultColWidth_; }
    int ColWidths(int col) const { return colWidths_[col]; }
    void SetColWidths(int col, int width);
    int DefaultRowHeight() const { return 20; }

    // For the routines that change many cells; they notify once when done.
    void SetCellText(int col, int row, std::string_view text)
    {
        // Short texts of the data columns, as the readers give them, are stored here.
        if (col > 0 && text.size() <= sizeof(TextSlot::chars)) {
            DataCell& cell = cells_[col][row];
            if (cell.text.length == LongText)
                ReleaseText(cell.text);
            CopyShort(cell.text.chars, text);
            cell.text.length = static_cast<std::uint8_t>(text.size());
            cell.reading.states = 0;
            return;
        }
        SetOtherCellText(col, row, text);
    }
    void ClearCell(int col, int row) { SetCellText(col, row, {}); }
    // Column 0 of rows First to Last (from 1 on) holds each row's number, as SetCellText of
    // IntToStr(row) leaves it.
    void NumberRows(int first, int last);
    Row_ RowData(int row) const;
    // The data columns of row From move to row To and leave From empty.
    void MoveRowData(int from, int to);
    // Sorts the data columns of rows First to First + Keys.size() - 1 by their keys, one a row
    // in that order, each with the row's number in its low 32 bits. Column 0 stays. The keys'
    // storage serves the moves, and Keys is left empty; reserved for SortKeyRoom keys, it
    // needs no more.
    void SortRowsByKeys(int first, std::vector<unsigned __int128>& keys);
    static std::size_t SortKeyRoom(std::size_t count);
    void Changed() const;

    // The readings of a cell's text, as Val, StrToFloat and TryStrToFloat would give them.
    bool CellValAccepts(int col, int row, Extended& value) const
    {
        return (col > 0 && KeptAccepted(cells_[col][row].reading, ValShift, value)) || ReadVal(col, row, value);
    }
    bool CellValAccepts(int col, int row) const
    {
        Extended value;
        return CellValAccepts(col, row, value);
    }
    Extended CellStrToFloat(int col, int row) const
    {
        Extended value;
        return KeptStrToFloat(col, row, value) ? value : ReadStrToFloat(col, row);
    }
    bool CellTryStrToFloat(int col, int row, Extended& value) const
    {
        return KeptStrToFloat(col, row, value) || ReadTryStrToFloat(col, row, value);
    }
    // StrToFloat's reading when the cell keeps it accepted; without reading the text, so that
    // it may be asked from several threads at once.
    bool CellKeptStrToFloat(int col, int row, Extended& value) const { return KeptStrToFloat(col, row, value); }
    // Makes Val's readings of the data cells of rows First to Last ahead of their need, on
    // several processors when the rows are many: each the reading the cell would get then.
    void ReadValOfRows(int first, int last) const;

    // Told after every change of cells, rows, current cell or widths.
    std::function<void()> OnChange;

private:
    struct TextSlot {
        // Up to 15 characters in place; a longer text is LongText, its index in Chars.
        char chars[15];
        std::uint8_t length;
    };
    static constexpr std::uint8_t LongText = 255;

    // A reading of Val or StrToFloat: not made yet, or made and refused, or made and accepted
    // with the value held in the cell's Reading.
    enum ReadingState : std::uint8_t { NotRead = 0, Accepted = 1, Refused = 2 };
    struct Reading {
        unsigned char value[10];
        // Val's state in bits 0-1, StrToFloat's in bits 2-3.
        std::uint8_t states;
    };

    void StoreText(TextSlot& slot, std::string_view text);
    void SetOtherCellText(int col, int row, std::string_view text);
    // Up to 15 characters: two copies of eight, four or one bytes that overlap.
    static void CopyShort(char* target, std::string_view text)
    {
        const char* const source = text.data();
        const std::size_t n = text.size();
        if (n >= 8) {
            std::memcpy(target, source, 8);
            std::memcpy(target + n - 8, source + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(target, source, 4);
            std::memcpy(target + n - 4, source + n - 4, 4);
        } else if (n > 0) {
            target[0] = source[0];
            target[n / 2] = source[n / 2];
            target[n - 1] = source[n - 1];
        }
    }
    void ReleaseText(TextSlot& slot);
    std::string_view SlotText(const TextSlot& slot) const;
    Reading& ReadingOf(int col, int row) const { return cells_[col][row].reading; }
    void ForgetFloatReadingsUnlessSeparatorIs(char separator) const;
    static std::optional<bool> KeptReading(const Reading& reading, std::uint8_t shift, Extended& value);
    static bool KeptAccepted(const Reading& reading, std::uint8_t shift, Extended& value)
    {
        if (((reading.states >> shift) & 3) != Accepted)
            return false;
        std::memcpy(&value, reading.value, sizeof reading.value);
        return true;
    }
    bool KeptStrToFloat(int col, int row, Extended& value) const
    {
        return col > 0 && floatSeparator_ == DecimalSeparator()
               && KeptAccepted(cells_[col][row].reading, FloatShift, value);
    }
    // The readings made anew, or found refused, and kept.
    bool ReadVal(int col, int row, Extended& value) const;
    bool ReadTryStrToFloat(int col, int row, Extended& value) const;
    Extended ReadStrToFloat(int col, int row) const;
    static void KeepAccepted(Reading& reading, std::uint8_t shift, std::uint8_t otherShift, Extended value);
    static constexpr std::uint8_t ValShift = 0;
    static constexpr std::uint8_t FloatShift = 2;
    static constexpr std::uint8_t FloatBits = 3 << FloatShift;

    // Column 0 of a row: empty, the row's number, or a text of OtherHeads.
    enum HeadState : std::uint8_t { NoHead = 0, NumberHead = 1, OtherHead = 2 };
    std::vector<std::uint8_t> heads_;
    std::map<int, std::string> otherHeads_;
    mutable std::string numberHead_;
    // A text and its readings side by side, so that a row's move fetches each cell once.
    struct DataCell {
        TextSlot text;
        Reading reading;
    };
    // Empty for column 0, whose texts are read as they stand. Mutable for the readings.
    mutable std::array<TGrowingArray<DataCell>, ColCount> cells_;
    std::vector<std::string> longTexts_;
    std::vector<std::uint32_t> freeLongTexts_;
    // The decimal separator of the StrToFloat readings.
    mutable char floatSeparator_ = '.';
    int col_ = 1;
    int row_ = 1;
    int defaultColWidth_ = 87;
    std::array<int, ColCount> colWidths_;
};
