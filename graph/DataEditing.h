#pragma once

#include "platform/Edit.h"

// The data window's editing commands. They work on sgrid's current cell and column and
// neither compact nor sort the grid.

// Delete Cell: empties the current cell.
void DeleteCell();

// Delete Column: empties the current column from the current row down to the last row.
void DeleteColumn();

// A key released over the grid or its cell editor: the Delete key empties the whole current
// cell, whatever the shift state; any other key does nothing.
constexpr int DeleteKey = 46;
void GridKeyUp(int key);

// Add Rows: ten numbered rows more.
void AddRows();

// The grid's part of K + Column and K * Column, before the K panel is shown: every cell
// that Val refuses becomes empty.
void PrepareKColumn();

// The K button. K is Val of the box's text; a refused text sets the box to "0", tells the
// user and changes no cell. Otherwise every non-empty cell of the current column from the
// current row down becomes FormatCellNumber(cell + K) in add mode, FormatCellNumber(cell * K)
// otherwise. A cell that StrToFloat refuses (EConvertError) or a result beyond the Extended
// range (EOverflow) stops the run there, the cells above it already written.
void ApplyKToColumn(TEdit& kBox, bool add);

constexpr const char* InvalidKMessage = "K set to zero.  Invalid input.  Redo calculation.";
