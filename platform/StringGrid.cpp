#include "StringGrid.h"

#include <algorithm>

TStringGrid::TStringGrid() : rows_(5)
{
    colWidths_.fill(defaultColWidth_);
}

void TStringGrid::SetRowCount(int count)
{
    rows_.resize(static_cast<std::size_t>(std::max(count, 2)));
    row_ = std::min(row_, RowCount() - 1);
    Changed();
}

void TStringGrid::SetCells(int col, int row, std::string text)
{
    rows_[row][col] = std::move(text);
    Changed();
}

void TStringGrid::SetCol(int col)
{
    col_ = std::clamp(col, 1, ColCount - 1);
    Changed();
}

void TStringGrid::SetRow(int row)
{
    row_ = std::clamp(row, 1, RowCount() - 1);
    Changed();
}

void TStringGrid::SetColWidths(int col, int width)
{
    colWidths_[col] = width;
    Changed();
}

void TStringGrid::Changed() const
{
    if (OnChange)
        OnChange();
}
