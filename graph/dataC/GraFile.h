#pragma once

#include <string>

// The line format of the older desktop program: one block of points per data set and the
// scale, grid and title lines after them.

// Writes the four data sets of the grid; a failed write raises EInOutError and leaves an
// existing file whole.
void SaveGraFile(const std::string& FileName);

// Reads the first four data sets into the grid, merging points of equal X into one row. The
// end of the file or a data-set count outside 1 to 21 ends the import quietly with what was
// read so far; a count or scale line that does not convert raises EConvertError.
void LoadGraFile(const std::string& FileName);

// Pads every block of a written file to its stated length; on reading, points above 1E490
// are dropped, and with them the filler.
inline const std::string GraFillerPoint = "1E+4932 1E+4932";
