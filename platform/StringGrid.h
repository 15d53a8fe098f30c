#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// The cells and layout of a string grid with one fixed row and one fixed column. It holds no
// widget: a view shows it and hears of every change through the listener.
class TStringGrid {
public:
    static constexpr int ColCount = 6;
    using Row_ = std::array<std::string, ColCount>;

    TStringGrid();

    int RowCount() const { return static_cast<int>(rows_.size()); }
    void SetRowCount(int count);

    const std::string& Cells(int col, int row) const { return rows_[row][col]; }
    void SetCells(int col, int row, std::string text);

    // Current cell: Col in 1..ColCount-1, Row in 1..RowCount-1.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col);
    void SetRow(int row);

    int DefaultColWidth() const { return defaultColWidth_; }
    int ColWidths(int col) const { return colWidths_[col]; }
    void SetColWidths(int col, int width);
    int DefaultRowHeight() const { return 20; }

    // Whole rows for the routines that move data; they notify once when done.
    Row_& RowData(int row) { return rows_[row]; }
    const Row_& RowData(int row) const { return rows_[row]; }
    void Changed() const;

    // Told after every change of cells, rows, current cell or widths.
    std::function<void()> OnChange;

private:
    std::vector<Row_> rows_;
    int col_ = 1;
    int row_ = 1;
    int defaultColWidth_ = 87;
    std::array<int, ColCount> colWidths_;
};
