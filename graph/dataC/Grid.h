#pragma once

#include "platform/Extended.h"
#include "platform/StringGrid.h"

// The data grid, the only store of the document's data: row 0 holds the headers, column 0
// the row numbers, column 1 X and columns 2 to 5 Y1 to Y4. The data window shows it.
extern TStringGrid sgrid;

// The grid's views hear of the changes of a routine once, however the routine ends.
struct GridChangeNotice {
    GridChangeNotice() = default;
    GridChangeNotice(const GridChangeNotice&) = delete;
    GridChangeNotice& operator=(const GridChangeNotice&) = delete;
    ~GridChangeNotice() { sgrid.Changed(); }
};

// The grid as the data window's creation leaves it: headers, 41 rows numbered, column 0
// 30 pixels wide.
void InitDataGrid();

void AddGridRows(int count);
// Drops every cell Val refuses and every row without a valid X and a valid Y, moves the kept
// rows up, sets NumRows and makes (1, 1) the current cell.
void CompactGrid();
void ClearInvalidCells();
// Stable sort of rows 1 to NumRows by the value of their X; raises EConvertError before any
// row moves when an X text does not convert.
void SortGridByX();
void ClearDataGrid();

// The flag table of CompactGrid follows the grid's size; this many rows was its old bound.
constexpr int MaxGridRows = 1000;

// The running point of a data set before its first point, in the drawing and in the
// straight-line search; a value above NoPointLimit is no point.
constexpr Extended NoPointSentinel = 1E3000L;
constexpr Extended NoPointLimit = 1E2999L;
