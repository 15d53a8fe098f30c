/*
 * Calculates the two Y estimates at InterpolateX and turns fits, coefficients and errors into text
 * for the result fields. UpdateEstimates reads X, computes the fit of CurrentDataSet, shows its
 * coefficients and then fills the curve and straight-line estimates. A failed fit turns the set
 * into a plain line and the update runs once more. The copy functions build their text from the
 * displayed fields, so the clipboard matches the window.
 */
#include "InterpolateEstimates.h"

#include "graph/dataC/Fits.h"
#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "graph/graC.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/FloatErrors.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int NumberWidth = 12;
constexpr const char* RangeText = "Range?";
// UpdateOnce adds the set number and a full stop, giving "Fit error to few points in Y2." for set
// 2.
constexpr const char* TooFewPointsMessage = "Fit error to few points in Y";
constexpr const char* FitDomainMessage = "Fit error log of negitive number or zero in Y";

// Checked before GraphType or FitCoef is indexed by a set number that may lie outside 1 to 4.
bool IsDataSet(int set)
{
    return set >= 1 && set <= 4;
}

void ShowError(const std::string& text)
{
    Dialogs().MessageDlg(text, mtError, mbOK);
}

void SetFitName(TFitNameLabel& label, const char* caption, int left)
{
    label.Caption = caption;
    label.Left = left;
    // Called last, because the window's handler reads both fields. Without a handler the values
    // are just stored.
    if (label.OnChange)
        label.OnChange();
}

// The estimate on the line through (xPrev, yPrev) and (xCur, yCur) at X, in the order written.
// Two points at one X enclose only that X, where the formula's zero term over zero is taken as
// zero: the later point's Y.
Extended LineEstimate(Extended x, Extended xPrev, Extended yPrev, Extended xCur, Extended yCur)
{
    if (xPrev == xCur)
        return yCur;
    // At X = 3 between (2, 10) and (4, 20): 20 + (3 - 4) * (10 - 20) / (2 - 4) = 20 + 10 / -2 =
    // 15.
    return FloatChecked([&] { return yCur + (x - xCur) * (yPrev - yCur) / (xPrev - xCur); });
}

// One update; false when the fit failed and the set became a line.
bool UpdateOnce(TInterpolateResults& results)
{
    ReadXInput();
    const int n = CurrentDataSet;
    ComputeFit(n);
    ShowCoefficients(results);
    if (FitTooFewPoints || FitDomainError) {
        ShowError((FitTooFewPoints ? TooFewPointsMessage : FitDomainMessage) + IntToStr(n) + ".");
        // With the set as a line, the second pass has no fit to compute, and the graph stops
        // showing the failed one.
        GraphType[n] = gtLine;
        ShowFitName(results);
        return false;
    }
    results.Edit3.SetText(FormatNumber(EvalFit(n, InterpolateX), NumberWidth));
    // The flag was false at the check above, so it now comes from evaluating the curve at this X.
    // The fit stands, and the straight-line estimate still follows.
    if (FitDomainError)
        ShowError(EvalDomainMessage);
    InterpolateStraightLine(results);
    return true;
}

std::string JoinLines(std::initializer_list<std::string> lines)
{
    std::string text;
    bool first = true;
    // The breaks go between lines, with none after the last. The flag, rather than a test for
    // empty text, keeps the break after an empty first line.
    for (const std::string& line : lines) {
        if (!first)
            text += "\r\n";
        first = false;
        text += line;
    }
    return text;
}

} // namespace

void ShowXInput()
{
    // With "." whatever the locale, so that the strict reading takes the X back unchanged.
    std::string text = FloatToStr(InterpolateX);
    std::replace(text.begin(), text.end(), DecimalSeparator(), '.');
    InterpolateBoxes.Edit1.SetText(text);
}

// Val returns 0 when the whole text is a number. Otherwise X becomes 0, and the box already holds
// a readable "0" when the message opens.
void ReadXInput()
{
    Extended value = 0;
    if (Val(InterpolateBoxes.Edit1.Text(), value) == 0) {
        InterpolateX = value;
        return;
    }
    InterpolateX = 0;
    InterpolateBoxes.Edit1.SetText("0");
    ShowError(InvalidXMessage);
}

void ShowFitName(TInterpolateResults& results)
{
    TFitNameLabel& label = results.Label2;
    if (!IsDataSet(CurrentDataSet)) {
        SetFitName(label, "None", 89);
        return;
    }
    // The second value is the label's left edge: longer names start further left, from 77 for
    // "Power Fit" to 58 for "Exponential Fit", to stay about centred. An unlisted code leaves the
    // label unchanged.
    switch (GraphType[CurrentDataSet]) {
    case gtLine:
    case gtBar:
    case gtBarAndLine:
    case gtOnlyPoints: SetFitName(label, "None", 89); break;
    case gtLinearFit: SetFitName(label, "Linear Fit", 77); break;
    case gtPoly2Fit: SetFitName(label, "2nd Order Fit", 65); break;
    case gtPoly3Fit: SetFitName(label, "3rd Order Fit", 65); break;
    case gtPoly4Fit: SetFitName(label, "4th Order Fit", 65); break;
    case gtPoly5Fit: SetFitName(label, "5th Order Fit", 65); break;
    case gtPowerFit: SetFitName(label, "Power Fit", 77); break;
    case gtExpFit: SetFitName(label, "Exponential Fit", 58); break;
    case gtLogFit: SetFitName(label, "Natural Log Fit", 58); break;
    default: break;
    }
}

void ShowCoefficients(TInterpolateResults& results)
{
    TEdit* const coefficientBoxes[] = {&results.Edit5, &results.Edit6, &results.Edit7,
                                       &results.Edit8, &results.Edit9, &results.Edit10};
    const int n = CurrentDataSet;
    // Stands in when no data set is current, so the boxes are still filled without indexing
    // FitCoef out of range.
    const FitCoefficients none{};
    const FitCoefficients& c = IsDataSet(n) ? FitCoef[n] : none;
    for (int j = 0; j <= 5; ++j)
        coefficientBoxes[j]->SetText(FormatNumber(c[j], NumberWidth));
    // Element 6 holds RR, after the coefficients A to F in elements 0 to 5.
    results.Edit4.SetText(FormatNumber(c[6], NumberWidth));
}

void UpdateEstimates(TInterpolateResults& results)
{
    // The repeat meets the set as a line, which has no fit to fail.
    if (!UpdateOnce(results))
        UpdateOnce(results);
}

// Walks the rows with a previous and a current point and answers from the first pair that encloses
// X. Rows must already be in X order along the scale's direction, as a pair running against it
// encloses nothing.
void InterpolateStraightLine(TInterpolateResults& results)
{
    const int n = CurrentDataSet;
    if (!IsDataSet(n)) {
        results.Edit2.SetText(RangeText);
        return;
    }
    const Extended x = InterpolateX;
    // The direction comes from the X scale, not from the data.
    const bool ascending = !(Xmin > Xmax);
    // Column 1 holds X, so Y2 is in column 3.
    const int yCol = n + 1;
    const int lastRow = std::min(NumRows, sgrid.RowCount() - 1);
    Extended xPrev = NoPointSentinel, yPrev = NoPointSentinel;
    Extended xCur = NoPointSentinel, yCur = NoPointSentinel;
    for (int r = 1; r <= lastRow; ++r) {
        // An empty Y keeps the current point, so the line bridges the gap. With (1, 10), an empty
        // row and (3, 30), X = 2 gives 30 + (2 - 3) * (10 - 30) / (1 - 3) = 20.
        if (!sgrid.CellEmpty(yCol, r)) {
            xCur = sgrid.CellStrToFloat(1, r);
            yCur = sgrid.CellStrToFloat(yCol, r);
        }
        // Until a real point has been met on both sides, previous is set to current, so the
        // sentinel is not used as an end of a line.
        if (xPrev > NoPointLimit || xCur > NoPointLimit) {
            xPrev = xCur;
            yPrev = yCur;
        }
        // A point paired with itself is no line. An X equal to the first point is therefore
        // answered at the next differing point, and a single point ends in "Range?".
        const bool differs = xPrev != xCur || yPrev != yCur;
        const bool encloses = ascending ? xPrev <= x && x <= xCur : xCur <= x && x <= xPrev;
        if (differs && encloses) {
            results.Edit2.SetText(FormatNumber(LineEstimate(x, xPrev, yPrev, xCur, yCur), NumberWidth));
            return;
        }
        xPrev = xCur;
        yPrev = yCur;
    }
    results.Edit2.SetText(RangeText);
}

void ChooseFit(int code, TInterpolateResults& results)
{
    // Stored first, since both the name and the update depend on the graph type. If the fit fails,
    // the update puts the type back to a line and the name to "None".
    if (IsDataSet(CurrentDataSet))
        GraphType[CurrentDataSet] = code;
    ShowFitName(results);
    UpdateEstimates(results);
}

std::string CoefficientText(const TInterpolateResults& results)
{
    return JoinLines({"Fit = " + results.Label2.Caption, "RR =", results.Edit4.Text(), "A =", results.Edit5.Text(),
                      "B =", results.Edit6.Text(), "C =", results.Edit7.Text(), "D =", results.Edit8.Text(),
                      "E =", results.Edit9.Text(), "F =", results.Edit10.Text()});
}

std::string EstimateText(const TInterpolateResults& results)
{
    // X is taken from the box as typed, not reformatted from InterpolateX.
    return JoinLines({"X value", InterpolateBoxes.Edit1.Text(), "Y Straight Line =", results.Edit2.Text(),
                      "Y Curve Fit =", results.Edit3.Text()});
}

void CopyCoefficients(const TInterpolateResults& results)
{
    SetClipboardText(CoefficientText(results));
}

void CopyYEstimates(const TInterpolateResults& results)
{
    SetClipboardText(EstimateText(results));
}
