#pragma once

#include "platform/Extended.h"

#include <string>

// The program's number text for grid cells and result boxes; Width is 12 at every call.
std::string FormatNumber(Extended value, int width);

// Axis-label text in exponent form: three significant digits and the whole exponent.
std::string FormatExpLabel(Extended value);
