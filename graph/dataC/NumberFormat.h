#pragma once

#include "platform/Extended.h"

#include <string>

// The program's number text for result boxes, with the locale's decimal separator; Width is
// 12 at every call.
std::string FormatNumber(Extended value, int width);

// FormatNumber's text with "." for the separator, as Val reads grid cells in every locale: the
// form of the numbers the program writes into the grid.
std::string FormatCellNumber(Extended value, int width);

// Axis-label text in exponent form: three significant digits and the whole exponent.
std::string FormatExpLabel(Extended value);
