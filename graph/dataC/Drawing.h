#pragma once

#include "platform/Extended.h"

// Segments of a fitted curve; the last one ends beyond Xmax and so is never visible.
constexpr int FitCurveSegments = 96;

// Draws the document's graph into GraphBitmap, 500 x 536 pixels: titles, grid, axis labels,
// frame, then the data sets with their marks, joins and fitted curves. The scale and grid
// come from the settings boxes; a fit that fails is reported and its set becomes Only Points.
void DrawGraph();

// Prints the same picture on one page of the printer, scaled to the page. An error after the
// job has begun still ends the job before it goes on.
void PrintGraph();

// File > Print Graph: the print dialog, then the print when the user confirms it.
void PrintGraphCommand();
