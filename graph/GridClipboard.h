#pragma once

#include <cstddef>
#include <string>

// The data grid's exchange with the clipboard. The copies take the cells' texts exactly;
// Paste reads numbers out of any text and writes them in the FormatCellNumber form.

// The current cell's text, with no line end.
std::string CopyCellText();
// The current column from the current row to the last row, each cell followed by CR LF.
std::string CopyColumnText();
// Every row 1 to the last: columns 1 to 5 joined by TAB, followed by CR LF.
std::string CopyAllText();

// Each puts its text on the clipboard, replacing its whole content.
void CopyCell();
void CopyColumn();
void CopyAll();

// Paste reads no more than this many characters of a text.
constexpr std::size_t PasteLimit = 99998;

// Writes the numbers of Text into the grid from the current cell on: one grid row per line
// (CR ends a line), one column per value, values beyond column 5 and lines beyond the last
// row dropped. Only cells of accepted numbers are written; a NUL ends the text.
void PasteText(const std::string& text);

// Paste: the clipboard's text, when it has one, through PasteText.
void Paste();
