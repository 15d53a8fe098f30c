#pragma once

#include "platform/Edit.h"
#include "platform/Extended.h"

#include <functional>
#include <string>

// The interpolate window's work for the current data set N = CurrentDataSet: the X typed into
// InterpolateBoxes.Edit1, the straight-line and curve-fit estimates of Y at that X, and the fit's
// coefficients. The routines write the window's result boxes and fit name, kept here without
// widgets. A CurrentDataSet outside 1 to 4 shows "None", zero coefficients and "Range?", and no
// routine reads or writes outside the four data sets.

// The fit name over the coefficients: its caption and its left edge in its panel.
struct TFitNameLabel {
    std::string Caption = "None";
    int Left = 89;
    // Told after every change; the window moves its label.
    std::function<void()> OnChange;
};

struct TInterpolateResults {
    TEdit Edit2{"0"}; // the straight-line estimate, or "Range?"
    TEdit Edit3{"0"}; // the curve-fit estimate
    TEdit Edit4{"0"}; // RR, the coefficient of determination
    TEdit Edit5{"0"}; // A (c0)
    TEdit Edit6{"0"}; // B
    TEdit Edit7{"0"}; // C
    TEdit Edit8{"0"}; // D
    TEdit Edit9{"0"}; // E
    TEdit Edit10{"0"}; // F (c5)
    TFitNameLabel Label2;
};

// The graph type code a fit button sets, for buttons 1 to 8.
constexpr int FitButtonCode(int button)
{
    return 16 + button;
}

// Each show writes the X box from InterpolateX, as FloatToStr does but always with ".", the
// decimal point ReadXInput takes.
void ShowXInput();

// Val of the X box: an accepted text becomes InterpolateX and stays as typed; a refused one sets
// InterpolateX and the box to 0 and tells the user.
void ReadXInput();

// The fit name of GraphType[N]; a code that names no kind of drawing leaves it unchanged.
void ShowFitName(TInterpolateResults& results);

// A to F into Edit5 to Edit10, then RR into Edit4, from FitCoef[N].
void ShowCoefficients(TInterpolateResults& results);

// Reads X, fits set N and fills every result box. A fit that fails tells the user, makes the set
// a line and updates once more. A cell StrToFloat refuses, or an overflow, ends the update where
// it arises and leaves the boxes not yet written as they were.
void UpdateEstimates(TInterpolateResults& results);

// The estimate between the first two consecutive, different points of set N that enclose
// InterpolateX (ends included, in the direction of the X scale), into Edit2; "Range?" when no
// pair does. Two points with the same X enclose only that X and give the later point's Y.
void InterpolateStraightLine(TInterpolateResults& results);

// A fit button: GraphType[N] := Code for good, then the fit name and the update.
void ChooseFit(int code, TInterpolateResults& results);

// The clipboard texts: the boxes' current texts, lines joined by CR LF, no final line end.
std::string CoefficientText(const TInterpolateResults& results);
std::string EstimateText(const TInterpolateResults& results);
void CopyCoefficients(const TInterpolateResults& results);
void CopyYEstimates(const TInterpolateResults& results);

constexpr const char* InvalidXMessage = "Data entry error X input set to zero.";
constexpr const char* EvalDomainMessage = "Fit error log of negitive number or zero.";
