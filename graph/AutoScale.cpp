#include "AutoScale.h"

#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "graph/graC.h"
#include "platform/Exceptions.h"
#include "platform/FloatErrors.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Values beyond these in size are scaled and shown by mantissa and exponent.
constexpr Extended ExponentAbove = 10000000;
constexpr Extended ExponentBelow = 1E-7L;

constexpr Integer MaxGridCount = 40;

bool NeedsExponent(Extended magnitude)
{
    return magnitude > ExponentAbove || magnitude < ExponentBelow;
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool Holds(const std::string& text, char c)
{
    return text.find(c) != std::string::npos;
}

int Length(const std::string& text)
{
    return static_cast<int>(text.size());
}

// The K-th character of Text as a number; a position outside the text reads the empty text,
// which the conversion refuses like any other non-digit.
Extended Digit(const std::string& text, int k)
{
    const std::string character = k >= 1 && k <= Length(text) ? text.substr(static_cast<std::size_t>(k - 1), 1) : "";
    return static_cast<Extended>(Round(StrToFloat(character)));
}

// The first N characters of Text as a number.
Extended Head(const std::string& text, int n)
{
    return StrToFloat(n > 0 ? text.substr(0, static_cast<std::size_t>(n)) : "");
}

// Powers of ten are applied one factor at a time, each product rounded.
Extended TimesTen(Extended value, int times)
{
    for (int i = 0; i < times; ++i)
        value *= 10;
    return value;
}

Extended OverTen(Extended value, int times)
{
    for (int i = 0; i < times; ++i)
        value /= 10;
    return value;
}

// Replaces a non-negative Value by its mantissa when its text has an exponent, and returns
// the exponent text ("E+08", "E-5", "E+00").
std::optional<std::string> SplitExponent(Extended& value)
{
    std::string text = UpperCase(FloatToStr(value));
    if (NeedsExponent(value))
        text = UpperCase(FloatToStrF(value, ffExponent, 6, 2));
    const std::size_t e = text.find('E');
    if (e == std::string::npos)
        return std::nullopt;
    // The mantissa with the "E" still behind it, which reads as no exponent.
    value = StrToFloat(text.substr(0, e + 1));
    return text.substr(e);
}

// The power of ten that makes Value whole, judged from its text alone. Here and in ScaleText
// the tests look for "." itself, whatever the decimal separator.
int ScalingPower(Extended value)
{
    const std::string text = FloatToStr(value);
    return Holds(text, '.') ? 3 : Length(text);
}

// Whether a scale can stand: its box texts differ and read back as a range that holds the
// data and whose width is within Extended, and its grid count lies in 1 to 40.
bool Sound(const AxisScale& scale, Extended low, Extended high)
{
    if (scale.GridCount < 1 || scale.GridCount > MaxGridCount || scale.MaxText == scale.MinText)
        return false;
    Extended shownMax;
    Extended shownMin;
    if (!TryStrToFloat(scale.MaxText, shownMax) || !TryStrToFloat(scale.MinText, shownMin))
        return false;
    if (!std::isfinite(scale.Max) || !std::isfinite(scale.Min))
        return false;
    if (!(scale.Max > scale.Min && shownMax > shownMin))
        return false;
    if (!(scale.Max >= high && shownMax >= high && scale.Min <= low && shownMin <= low))
        return false;
    return std::isfinite(scale.Max - scale.Min) && std::isfinite(shownMax - shownMin);
}

// A step of Mantissa (1, 2 or 5) times ten to the Exponent.
struct Step {
    int Mantissa = 1;
    int Exponent = 0;
    Extended Value = 1;
};

// Below this the steps would leave the normal Extended range.
constexpr int LowestStepExponent = -4930;

Step MakeStep(int mantissa, int exponent)
{
    Step step{mantissa, exponent, 0};
    if (!TryStrToFloat(IntToStr(mantissa) + "E" + IntToStr(exponent), step.Value))
        step.Value = HUGE_VALL;
    return step;
}

Step NextStep(const Step& step)
{
    switch (step.Mantissa) {
    case 1: return MakeStep(2, step.Exponent);
    case 2: return MakeStep(5, step.Exponent);
    default: return MakeStep(1, step.Exponent + 1);
    }
}

// The smallest step not below Wanted.
Step FirstStepAtLeast(Extended wanted)
{
    int exponent = LowestStepExponent;
    if (wanted > 0 && std::isfinite(wanted))
        exponent = std::max(LowestStepExponent, static_cast<int>(std::floor(std::log10(wanted))) - 1);
    Step step = MakeStep(1, exponent);
    while (step.Value < wanted)
        step = NextStep(step);
    return step;
}

// The box text of an end that is a whole number of steps, if it reads back as that end.
bool ExactEndText(Extended end, Extended step, ScaleEnd side, std::string& text, Extended& shown)
{
    if (!std::isfinite(end))
        return false;
    text = ScaleText(end, side);
    return TryStrToFloat(text, shown) && std::fabs(shown - end) <= step / 2;
}

// The data range rounded outward to whole steps, each end's text standing for the end itself.
bool RoundToSteps(Extended low, Extended high, Extended step, AxisScale& scale)
{
    // Adding 0 turns a negative zero into zero.
    Extended bottom = std::floor(low / step) + 0.0L;
    Extended top = std::ceil(high / step) + 0.0L;
    if (!std::isfinite(bottom) || !std::isfinite(top))
        return false;
    top = std::max(top, bottom + 1);
    // An end whose text misses it by rounding moves one step further out.
    constexpr int Tries = 3;
    auto placeEnd = [&](Extended& count, Extended direction, ScaleEnd side, std::string& text, Extended& shown) {
        for (int i = 0; i < Tries; ++i) {
            const Extended candidate = count + direction * i;
            if (ExactEndText(candidate * step, step, side, text, shown) &&
                (side == ScaleEnd::Minimum ? shown <= low : shown >= high)) {
                count = candidate;
                return true;
            }
        }
        return false;
    };
    if (!placeEnd(bottom, -1, ScaleEnd::Minimum, scale.MinText, scale.Min) ||
        !placeEnd(top, 1, ScaleEnd::Maximum, scale.MaxText, scale.Max))
        return false;
    const Extended steps = top - bottom;
    if (steps > MaxGridCount)
        return false;
    // A range of a few steps is drawn with a grid line every tenth of a step.
    scale.GridCount = static_cast<Integer>(steps <= 4 ? steps * 10 : steps);
    return true;
}

// The first sound range found by widening the step from Wanted on.
bool WidenFrom(Extended wanted, int widenings, Extended low, Extended high, AxisScale& scale)
{
    Step step = FirstStepAtLeast(wanted);
    for (int i = 0; i < widenings && std::isfinite(step.Value); ++i, step = NextStep(step))
        if (RoundToSteps(low, high, step.Value, scale) && Sound(scale, low, high))
            return true;
    return false;
}

AxisScale RoundOutward(Extended low, Extended high)
{
    const Extended magnitude = std::max(std::fabs(low), std::fabs(high));
    // No step finer than the ten digits a box text can show.
    const Extended finest = magnitude * 1E-10L;
    // About ten steps; equal ends get a step of about a hundredth of their size.
    Extended wanted = std::max(low < high ? high / 10 - low / 10 : magnitude / 100, finest);
    if (magnitude == 0)
        wanted = 0.1L;
    AxisScale scale;
    // Next to the end of the Extended range the ten-step ends may not exist; finer steps
    // may still find ends there.
    if (WidenFrom(wanted, 60, low, high, scale) || WidenFrom(finest, 120, low, high, scale))
        return scale;
    throw EOverflow();
}

void ShowScale(const AxisScale& scale, Extended& max, Extended& min, TEdit& maxBox, TEdit& minBox,
               Integer& gridCount, TEdit& gridBox)
{
    max = scale.Max;
    min = scale.Min;
    maxBox.SetText(scale.MaxText);
    minBox.SetText(scale.MinText);
    gridCount = scale.GridCount;
    gridBox.SetText(IntToStr(scale.GridCount));
}

// The lowest and the highest Y of rows 1 to Rows; false when there is none. The search
// starts from the first Y value, so that values beyond any start value count.
bool ReadYRange(int rows, Extended& low, Extended& high)
{
    bool any = false;
    // Row by row, which keeps to the grid's memory order.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 2; c < TStringGrid::ColCount; ++c) {
            if (sgrid.CellEmpty(c, r))
                continue;
            Extended v = 0;
            if (!sgrid.CellTryStrToFloat(c, r, v)) {
                // The error names the refused cell that reading set by set, Y1 first, meets first.
                for (int set = 2; set < TStringGrid::ColCount; ++set)
                    for (int k = 1; k <= rows; ++k)
                        if (!sgrid.CellEmpty(set, k))
                            sgrid.CellStrToFloat(set, k);
                sgrid.CellStrToFloat(c, r);
            }
            if (!any || v > high)
                high = v;
            if (!any || v < low)
                low = v;
            any = true;
        }
    }
    return any;
}

} // namespace

std::string ScaleText(Extended value, ScaleEnd end)
{
    std::string text = NeedsExponent(std::fabs(value)) ? FloatToStrF(value, ffExponent, 6, 2)
                                                        : FloatToStrF(value, ffGeneral, 10, 3);
    text = UpperCase(text);
    if (end == ScaleEnd::Maximum && text.size() == 1) {
        // The decimal is written with the separator the box text is read with.
        text += DecimalSeparator();
        text += '0';
    } else if (text.size() < 4 && Holds(text, '.') && !Holds(text, 'E')) {
        text += '0';
    }
    if (Holds(text, 'E'))
        return FormatExpLabel(value);
    return text;
}

void NiceScale(Extended& max, Extended& min, Integer& gridCount)
{
    ClearFloatErrors();

    // Order and sign.
    Extended hi = max;
    Extended lo = min;
    if (lo > hi)
        std::swap(lo, hi);
    bool mirrored = false;
    bool straddles = false;
    if (hi < 0) {
        const Extended negatedLo = -lo;
        lo = -hi;
        hi = negatedLo;
        mirrored = true;
    } else if (lo < 0) {
        hi = std::max(hi, -lo);
        lo = 0;
        straddles = true;
    }

    // Exponent split.
    const std::optional<std::string> hiExp = SplitExponent(hi);
    std::optional<std::string> loExp = SplitExponent(lo);
    if (hiExp && loExp && *hiExp != *loExp) {
        lo = 0;
        loExp.reset();
    }

    // Scaling to whole numbers.
    const int d = std::max(ScalingPower(hi), ScalingPower(lo));
    hi = TimesTen(hi, d);
    lo = TimesTen(lo, d);
    const Extended diff = Int(hi - lo);
    hi = Int(hi);
    lo = Int(lo);
    const std::string diffText = FloatToStr(diff);
    const std::string hiText = FloatToStr(hi);
    const std::string loText = FloatToStr(lo);
    const int ld = Length(diffText);
    const int lh = Length(hiText);
    const int ll = Length(loText);

    // Top and bottom in the scaled units.
    Extended top;
    Extended bottom;
    if (ld == lh) {
        top = TimesTen(Digit(hiText, 1) + 1, lh);
        if (ll == lh) {
            const Extended f = Digit(loText, 1);
            bottom = TimesTen(f == 0 ? 0 : f - 1, ll);
        } else {
            bottom = 0;
        }
    } else if (ld < lh) {
        top = TimesTen(Digit(hiText, lh - ld + 1) + 2, ld) +
              TimesTen(static_cast<Extended>(Round(Head(hiText, lh - ld) * 10)), ld);
        bottom = top - TimesTen(Digit(diffText, 1) + 3, ld);
    } else {
        top = TimesTen(Digit(hiText, 1) + 1, lh);
        bottom = 0;
    }

    // Back to units, and the sign undone.
    top = OverTen(top, d + 1);
    bottom = OverTen(bottom, d + 1);
    if (mirrored) {
        const Extended negatedBottom = -bottom;
        bottom = -top;
        top = negatedBottom;
    } else if (straddles) {
        bottom = -top;
    }
    Extended range = top - bottom;

    // The exponent texts go back to the ends they came from.
    const std::optional<std::string>& maxExp = mirrored ? loExp : hiExp;
    const std::optional<std::string>& minExp = mirrored ? hiExp : loExp;
    const Extended newMax = maxExp ? StrToFloat(FloatToStr(top) + *maxExp) : top;
    Extended newMin;
    if (straddles)
        newMin = -newMax;
    else
        newMin = minExp ? StrToFloat(FloatToStr(bottom) + *minExp) : bottom;

    // Grid count from the first two digits of the range.
    const std::string rangeText = FloatToStr(range);
    const std::size_t point = rangeText.find('.');
    const int k = point == std::string::npos ? Length(rangeText) : Length(rangeText) - static_cast<int>(point + 1);
    range = TimesTen(range, k);
    Extended a;
    Int64 b;
    try {
        const std::string text = FloatToStr(range);
        a = Digit(text, 1);
        b = Round(Head(text, 2));
    } catch (const EConvertError&) {
        a = 1;
        b = 1;
    }
    if (b > MaxGridCount)
        b = Round(2 * a);

    RaiseFloatErrors();
    max = newMax;
    min = newMin;
    gridCount = static_cast<Integer>(Trunc(static_cast<Extended>(b)));
}

AxisScale ScaleAxis(Extended low, Extended high)
{
    if (low > high)
        std::swap(low, high);
    AxisScale scale;
    bool sound = false;
    try {
        Extended max = high;
        Extended min = low;
        Integer gridCount = 0;
        NiceScale(max, min, gridCount);
        scale = AxisScale{max, min, gridCount, ScaleText(max, ScaleEnd::Maximum), ScaleText(min, ScaleEnd::Minimum)};
        sound = Sound(scale, low, high);
    } catch (const EConvertError&) {
    } catch (const EMathError&) {
    }
    if (!sound)
        scale = RoundOutward(low, high);
    // Overflows met while judging are not errors of the caller's.
    ClearFloatErrors();
    return scale;
}

void AutoScale()
{
    const int rows = std::min(NumRows, sgrid.RowCount() - 1);
    if (rows <= 1)
        return;
    const Extended lowX = sgrid.CellStrToFloat(1, 1);
    const Extended highX = sgrid.CellStrToFloat(1, rows);
    Extended lowY = 0;
    Extended highY = 0;
    const bool anyY = ReadYRange(rows, lowY, highY);

    ShowScale(ScaleAxis(lowX, highX), Xmax, Xmin, SettingsBoxes.Edit5, SettingsBoxes.Edit7, XGridCount,
              SettingsBoxes.Edit9);
    // A packed grid has a Y in every row.
    if (anyY)
        ShowScale(ScaleAxis(lowY, highY), Ymax, Ymin, SettingsBoxes.Edit4, SettingsBoxes.Edit6, YGridCount,
                  SettingsBoxes.Edit8);
}

void AutoScaleCommand()
{
    CompactGrid();
    SortGridByX();
    AutoScale();
}
