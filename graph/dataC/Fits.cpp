#include "Fits.h"

#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/FloatErrors.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

static_assert(sizeof(TFitSums) == 19 * sizeof(Extended));
static_assert(offsetof(TFitSums, Dsys) == 18 * sizeof(Extended));

TFitSums FitSums;
bool FitTooFewPoints = false;
bool FitDomainError = false;

namespace {

constexpr int HighestPolynomialKind = 5;
constexpr int PowerKind = 6;
constexpr int ExpKind = 7;
constexpr int LogKind = 8;
constexpr int DeterminationSlot = 6;

bool IsDataSet(int set)
{
    return set >= 1 && set <= 4;
}

void Beep()
{
    Dialogs().MessageBeep(0);
}

struct CellPair {
    Extended x;
    Extended y;
};

// Counts the distinct values it is given, up to the order + 1 of the highest polynomial.
class DistinctCount {
public:
    void Add(Extended value)
    {
        if (count_ == HighestPolynomialKind + 1)
            return;
        for (int i = 0; i < count_; ++i)
            if (seen_[i] == value)
                return;
        seen_[count_++] = value;
    }
    int Count() const { return count_; }

private:
    std::array<Extended, HighestPolynomialKind + 1> seen_{};
    int count_ = 0;
};

// What the sums were formed on: u less Shift, the mean of the set's u, and v less VShift, the
// first point's v (so a set of equal v has v - VShift exactly 0 and T exactly 0). DistinctU
// counts the distinct values of u - Shift up to 6. A system of order k is singular exactly
// when that count is k or less, and the rounding of the shifted sums would turn its D of 0
// into a tiny one with coefficients of no meaning.
struct TCentring {
    Extended Shift = 0;
    Extended VShift = 0;
    int DistinctU = 0;
};
TCentring Centring;

// S(0) ... S(10) of the normal equations: Sn, then Su1 ... Su10.
std::array<Extended, 11> MomentSums()
{
    const TFitSums& s = FitSums;
    return {s.Sn, s.Su1, s.Su2, s.Su3, s.Su4, s.Su5, s.Su6, s.Su7, s.Su8, s.Su9, s.Su10};
}

// B(0) ... B(5).
std::array<Extended, 6> RightSides()
{
    const TFitSums& s = FitSums;
    return {s.Sv, s.Suv, s.Su2v, s.Su3v, s.Su4v, s.Su5v};
}

// The sums over the points, on u less the mean of u and v less the first v, with all ten
// powers of u for every kind,
// so a u far from the others overflows even for a straight line. Each power is formed as
// p(m) = p(m-1)·u and each sum grows row by row in order; the sums are gathered in groups
// small enough for the floating-point registers.
void AccumulateSums(std::vector<CellPair>& points, int kind)
{
    const bool logU = kind == PowerKind || kind == LogKind;
    const bool logV = kind == PowerKind || kind == ExpKind;
    const Extended n = static_cast<Extended>(points.size());
    // From here on each pair holds (u, v).
    Extended sumU = 0;
    for (CellPair& point : points) {
        if (logU)
            point.x = std::log(point.x);
        if (logV)
            point.y = std::log(point.y);
        sumU += point.x;
    }
    const Extended shift = sumU / n;
    const Extended vShift = points.front().y;
    DistinctCount distinct;
    Extended su1 = 0, su2 = 0, su3 = 0, su4 = 0, su5 = 0;
    for (CellPair& point : points) {
        // Exact wherever u lies within a factor 2 of the shift.
        const Extended u = point.x - shift;
        point.x = u;
        point.y = point.y - vShift;
        distinct.Add(u);
        const Extended p2 = u * u;
        const Extended p3 = p2 * u;
        const Extended p4 = p3 * u;
        su1 += u;
        su2 += p2;
        su3 += p3;
        su4 += p4;
        su5 += p4 * u;
    }
    Extended su6 = 0, su7 = 0, su8 = 0, su9 = 0, su10 = 0;
    for (const CellPair& point : points) {
        const Extended u = point.x;
        const Extended p5 = (((u * u) * u) * u) * u;
        const Extended p6 = p5 * u;
        const Extended p7 = p6 * u;
        const Extended p8 = p7 * u;
        const Extended p9 = p8 * u;
        su6 += p6;
        su7 += p7;
        su8 += p8;
        su9 += p9;
        su10 += p9 * u;
    }
    Extended sv = 0, svv = 0, suv = 0, su2v = 0;
    for (const CellPair& point : points) {
        const Extended u = point.x;
        const Extended v = point.y;
        sv += v;
        svv += v * v;
        suv += v * u;
        su2v += v * (u * u);
    }
    Extended su3v = 0, su4v = 0, su5v = 0;
    for (const CellPair& point : points) {
        const Extended u = point.x;
        const Extended v = point.y;
        const Extended p3 = (u * u) * u;
        const Extended p4 = p3 * u;
        su3v += v * p3;
        su4v += v * p4;
        su5v += v * (p4 * u);
    }
    Centring = {shift, vShift, distinct.Count()};
    FitSums = {su1, su2, su3, su4, su5, su6, su7, su8, su9, su10, sv, svv, suv, su2v, su3v, su4v, su5v, n, 0};
}

// D of the system of the given order: 0 without order + 1 distinct u, else determinant().
template <class F>
Extended SystemDeterminant(int order, F&& determinant)
{
    return Centring.DistinctU > order ? Checked(determinant()) : 0;
}

// A singular system: the fit fails and the coefficients stay 0.
bool Singular()
{
    if (FitSums.Dsys != 0)
        return false;
    Beep();
    FitTooFewPoints = true;
    return true;
}

// R² of the fit of the given order from its coefficients in powers of u - Shift, the ones
// that belong to the sums; R² does not depend on the shift.
void StoreDetermination(int set, int order, const std::array<Extended, 6>& c)
{
    const TFitSums& s = FitSums;
    const std::array<Extended, 6> b = RightSides();
    const Extended q = (s.Sv * s.Sv) / s.Sn;
    const Extended t = Checked(s.Svv - q);
    Extended determination = 1;
    if (t != 0) {
        Extended explained = c[0] * b[0];
        for (int j = 1; j <= order; ++j)
            explained = explained + c[j] * b[j];
        determination = Checked((explained - q) / t);
    } else {
        Beep();
    }
    FitCoef[set][DeterminationSlot] = determination;
}

// Stores the fit whose coefficients c are those of v - VShift in powers of u - Shift: the
// coefficients of v in powers of u (Taylor shift by repeated synthetic division, where c(j) is
// final after pass j and is stored at once), then R².
void StoreFit(int set, int order, const std::array<Extended, 6>& c)
{
    const Extended shift = Centring.Shift;
    std::array<Extended, 6> expanded = c;
    expanded[0] = Checked(expanded[0] + Centring.VShift);
    for (int pass = 0; pass <= order; ++pass) {
        for (int j = order - 1; j >= pass; --j)
            expanded[j] = expanded[j] - shift * expanded[j + 1];
        FitCoef[set][pass] = Checked(expanded[pass]);
    }
    StoreDetermination(set, order, c);
}

// Orders 2 to 5: Cramer's rule on the Hankel system of S(0) ... S(2·Order).
template <int Order, auto HankelDet, auto Det>
void FitPolynomial(int set)
{
    constexpr int size = Order + 1;
    ClearFloatErrors();
    const std::array<Extended, 11> s = MomentSums();
    const std::array<Extended, 6> b = RightSides();
    std::array<Extended, 2 * Order + 1> h{};
    std::copy_n(s.begin(), h.size(), h.begin());
    FitSums.Dsys = SystemDeterminant(Order, [&] { return std::apply(HankelDet, h); });
    if (Singular())
        return;
    std::array<Extended, 6> c{};
    for (int j = 0; j <= Order; ++j) {
        std::array<Extended, size * size> matrix{};
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
                matrix[row * size + col] = col == j ? b[row] : s[row + col];
        c[j] = Checked(std::apply(Det, matrix) / FitSums.Dsys);
    }
    StoreFit(set, Order, c);
}

} // namespace

void ComputeFit(int Set)
{
    FitTooFewPoints = false;
    FitDomainError = false;
    if (!IsDataSet(Set)) {
        FitType = 0;
        return;
    }
    FitCoef[Set].Fill(0);
    FitType = GraphType[Set] >= 17 ? GraphType[Set] - 16 : 0;
    if (FitType == 0)
        return;
    const int kind = FitType;

    const int yCol = Set + 1;
    const int lastRow = std::min(NumRows, sgrid.RowCount() - 1);
    std::vector<CellPair> points;
    points.reserve(static_cast<std::size_t>(std::max(lastRow, 0)));
    bool xNotPositive = false;
    bool yNotPositive = false;
    for (int r = 1; r <= lastRow; ++r) {
        if (sgrid.CellEmpty(yCol, r))
            continue;
        const Extended x = sgrid.CellStrToFloat(1, r);
        if (!(x > 0))
            xNotPositive = true;
        const Extended y = sgrid.CellStrToFloat(yCol, r);
        if (!(y > 0))
            yNotPositive = true;
        points.push_back({x, y});
    }

    const bool outsideDomain = (kind == PowerKind && (xNotPositive || yNotPositive))
                               || (kind == ExpKind && yNotPositive) || (kind == LogKind && xNotPositive);
    if (outsideDomain) {
        Beep();
        FitDomainError = true;
        return;
    }
    const std::size_t n = points.size();
    if (n < 2 || (kind <= HighestPolynomialKind && n < static_cast<std::size_t>(kind) + 1)) {
        Beep();
        FitTooFewPoints = true;
        return;
    }

    ClearFloatErrors();
    AccumulateSums(points, kind);
    RaiseFloatErrors();

    switch (kind) {
    case 1:
    case PowerKind:
    case ExpKind:
    case LogKind: FitLinear(Set); break;
    case 2: FitPoly2(Set); break;
    case 3: FitPoly3(Set); break;
    case 4: FitPoly4(Set); break;
    case 5: FitPoly5(Set); break;
    default: break;
    }
}

void FitLinear(int Set)
{
    ClearFloatErrors();
    TFitSums& s = FitSums;
    s.Dsys = SystemDeterminant(1, [&] { return s.Sn * s.Su2 - s.Su1 * s.Su1; });
    if (Singular())
        return;
    const Extended c0 = Checked((s.Sv * s.Su2 - s.Su1 * s.Suv) / s.Dsys);
    const Extended c1 = Checked((s.Sn * s.Suv - s.Su1 * s.Sv) / s.Dsys);
    StoreFit(Set, 1, {c0, c1});
    if (FitType == PowerKind || FitType == ExpKind)
        FitCoef[Set][0] = Checked(std::exp(FitCoef[Set][0]));
}

void FitPoly2(int Set)
{
    FitPolynomial<2, HankelDet3, Det3>(Set);
}

void FitPoly3(int Set)
{
    FitPolynomial<3, HankelDet4, Det4>(Set);
}

void FitPoly4(int Set)
{
    FitPolynomial<4, HankelDet5, Det5>(Set);
}

void FitPoly5(int Set)
{
    FitPolynomial<5, HankelDet6, Det6>(Set);
}

Extended Power(Extended Base, Extended Exponent)
{
    return std::exp(Exponent * std::log(Base));
}

Extended EvalFit(int Set, Extended X)
{
    FitDomainError = false;
    if (!IsDataSet(Set))
        return 0;
    const FitCoefficients& c = FitCoef[Set];
    if (FitType <= HighestPolynomialKind)
        return FloatChecked([&] {
            return c[0] + c[1] * X + c[2] * X * X + c[3] * X * X * X + c[4] * X * X * X * X
                   + c[5] * X * X * X * X * X;
        });
    if (FitType == ExpKind)
        return FloatChecked([&] { return std::exp(c[1] * X) * c[0]; });
    if (!(X > 0)) {
        FitDomainError = true;
        return 0;
    }
    if (FitType == PowerKind)
        return FloatChecked([&] { return Power(X, c[1]) * c[0]; });
    return FloatChecked([&] { return c[0] + c[1] * std::log(X); });
}

Extended HankelDet3(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4)
{
    return h0 * (h2 * h4 - h3 * h3) - h1 * (h1 * h4 - h2 * h3) + h2 * (h1 * h3 - h2 * h2);
}

Extended Det3(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9)
{
    return a1 * (a5 * a9 - a6 * a8) - a2 * (a4 * a9 - a6 * a7) + a3 * (a4 * a8 - a5 * a7);
}

Extended HankelDet4(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4, Extended h5,
                    Extended h6)
{
    return h0 * HankelDet3(h2, h3, h4, h5, h6)
         - h1 * Det3(h1, h3, h4, h2, h4, h5, h3, h5, h6)
         + h2 * Det3(h1, h2, h4, h2, h3, h5, h3, h4, h6)
         - h3 * HankelDet3(h1, h2, h3, h4, h5);
}

Extended Det4(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9, Extended a10, Extended a11, Extended a12,
              Extended a13, Extended a14, Extended a15, Extended a16)
{
    return a1 * Det3(a6, a7, a8, a10, a11, a12, a14, a15, a16)
         - a5 * Det3(a2, a3, a4, a10, a11, a12, a14, a15, a16)
         + a9 * Det3(a2, a3, a4, a6, a7, a8, a14, a15, a16)
         - a13 * Det3(a2, a3, a4, a6, a7, a8, a10, a11, a12);
}

Extended HankelDet5(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4, Extended h5,
                    Extended h6, Extended h7, Extended h8)
{
    return h0 * HankelDet4(h2, h3, h4, h5, h6, h7, h8)
         - h1 * Det4(h1, h2, h3, h4, h3, h4, h5, h6, h4, h5, h6, h7, h5, h6, h7, h8)
         + h2 * Det4(h1, h2, h3, h4, h2, h3, h4, h5, h4, h5, h6, h7, h5, h6, h7, h8)
         - h3 * Det4(h1, h2, h3, h4, h2, h3, h4, h5, h3, h4, h5, h6, h5, h6, h7, h8)
         + h4 * HankelDet4(h1, h2, h3, h4, h5, h6, h7);
}

Extended Det5(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9, Extended a10, Extended a11, Extended a12,
              Extended a13, Extended a14, Extended a15, Extended a16, Extended a17, Extended a18,
              Extended a19, Extended a20, Extended a21, Extended a22, Extended a23, Extended a24,
              Extended a25)
{
    return a1 * Det4(a7, a8, a9, a10, a12, a13, a14, a15, a17, a18, a19, a20, a22, a23, a24, a25)
         - a6 * Det4(a2, a3, a4, a5, a12, a13, a14, a15, a17, a18, a19, a20, a22, a23, a24, a25)
         + a11 * Det4(a2, a3, a4, a5, a7, a8, a9, a10, a17, a18, a19, a20, a22, a23, a24, a25)
         - a16 * Det4(a2, a3, a4, a5, a7, a8, a9, a10, a12, a13, a14, a15, a22, a23, a24, a25)
         + a21 * Det4(a2, a3, a4, a5, a7, a8, a9, a10, a12, a13, a14, a15, a17, a18, a19, a20);
}

Extended HankelDet6(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4, Extended h5,
                    Extended h6, Extended h7, Extended h8, Extended h9, Extended h10)
{
    return h0 * HankelDet5(h2, h3, h4, h5, h6, h7, h8, h9, h10)
         - h1 * Det5(h1, h2, h3, h4, h5,
                     h3, h4, h5, h6, h7,
                     h4, h5, h6, h7, h8,
                     h5, h6, h7, h8, h9,
                     h6, h7, h8, h9, h10)
         + h2 * Det5(h1, h2, h3, h4, h5,
                     h2, h3, h4, h5, h6,
                     h4, h5, h6, h7, h8,
                     h5, h6, h7, h8, h9,
                     h6, h7, h8, h9, h10)
         - h3 * Det5(h1, h2, h3, h4, h5,
                     h2, h3, h4, h5, h6,
                     h3, h4, h5, h6, h7,
                     h5, h6, h7, h8, h9,
                     h6, h7, h8, h9, h10)
         + h4 * Det5(h1, h2, h3, h4, h5,
                     h2, h3, h4, h5, h6,
                     h3, h4, h5, h6, h7,
                     h4, h5, h6, h7, h8,
                     h6, h7, h8, h9, h10)
         - h5 * HankelDet5(h1, h2, h3, h4, h5, h6, h7, h8, h9);
}

Extended Det6(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9, Extended a10, Extended a11, Extended a12,
              Extended a13, Extended a14, Extended a15, Extended a16, Extended a17, Extended a18,
              Extended a19, Extended a20, Extended a21, Extended a22, Extended a23, Extended a24,
              Extended a25, Extended a26, Extended a27, Extended a28, Extended a29, Extended a30,
              Extended a31, Extended a32, Extended a33, Extended a34, Extended a35, Extended a36)
{
    return a1 * Det5(a8, a9, a10, a11, a12,
                     a14, a15, a16, a17, a18,
                     a20, a21, a22, a23, a24,
                     a26, a27, a28, a29, a30,
                     a32, a33, a34, a35, a36)
         - a7 * Det5(a2, a3, a4, a5, a6,
                     a14, a15, a16, a17, a18,
                     a20, a21, a22, a23, a24,
                     a26, a27, a28, a29, a30,
                     a32, a33, a34, a35, a36)
         + a13 * Det5(a2, a3, a4, a5, a6,
                      a8, a9, a10, a11, a12,
                      a20, a21, a22, a23, a24,
                      a26, a27, a28, a29, a30,
                      a32, a33, a34, a35, a36)
         - a19 * Det5(a2, a3, a4, a5, a6,
                      a8, a9, a10, a11, a12,
                      a14, a15, a16, a17, a18,
                      a26, a27, a28, a29, a30,
                      a32, a33, a34, a35, a36)
         + a25 * Det5(a2, a3, a4, a5, a6,
                      a8, a9, a10, a11, a12,
                      a14, a15, a16, a17, a18,
                      a20, a21, a22, a23, a24,
                      a32, a33, a34, a35, a36)
         - a31 * Det5(a2, a3, a4, a5, a6,
                      a8, a9, a10, a11, a12,
                      a14, a15, a16, a17, a18,
                      a20, a21, a22, a23, a24,
                      a26, a27, a28, a29, a30);
}
