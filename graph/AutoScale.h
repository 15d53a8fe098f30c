#pragma once

#include "platform/Extended.h"

#include <string>

// Automatic scaling: rounded axis ranges and grid counts from the data in the grid, written
// into the document's scale values and the settings window's six number boxes.

enum class ScaleEnd { Maximum, Minimum };

// The box text of one scale value.
std::string ScaleText(Extended value, ScaleEnd end);

// Rounds the range Min..Max by decimal text and sets GridCount. Raises the conversion error
// or a floating-point error for data it cannot round; Max and Min then stay unchanged.
void NiceScale(Extended& max, Extended& min, Integer& gridCount);

// One axis as Auto writes it: the rounded ends, the grid count and the two box texts.
struct AxisScale {
    Extended Max = 0;
    Extended Min = 0;
    Integer GridCount = 0;
    std::string MaxText;
    std::string MinText;
};

// NiceScale of the data range Low..High with its box texts. Where NiceScale fails, or its
// texts do not read back as a range that holds the data with a grid count of 1 to 40, the
// range is instead rounded outward to whole steps of 1, 2 or 5 times a power of ten.
// Raises EOverflow only when no such range exists within the Extended range.
AxisScale ScaleAxis(Extended low, Extended high);

// Scales both axes from rows 1 to NumRows of the grid, which must be packed and sorted by X.
// With one data row or none nothing changes.
void AutoScale();

// What the three Auto commands share: CompactGrid, SortGridByX, AutoScale.
void AutoScaleCommand();
