// Temporary stand-in for the fits until they land; removed before the branch is merged.
#include "Fits.h"

#include "Grid.h"

#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <cmath>
#include <vector>

bool FitTooFewPoints = false;
bool FitDomainError = false;

void ComputeFit(int Set)
{
    FitTooFewPoints = FitDomainError = false;
    FitCoef[Set].Fill(0);
    // Types 17 and up carry a fit: 19 gives kind 3, the cubic, while 16 or less gives 0.
    FitType = GraphType[Set] >= 17 ? GraphType[Set] - 16 : 0;
    if (FitType == 0)
        return;
    std::vector<Extended> us, vs;
    bool xLow = false, yLow = false;
    for (int r = 1; r <= NumRows; ++r) {
        if (sgrid.Cells(Set + 1, r).empty())
            continue;
        const Extended x = StrToFloat(sgrid.Cells(1, r));
        const Extended y = StrToFloat(sgrid.Cells(Set + 1, r));
        // Written as a negation so that a NaN also counts as outside the domain.
        xLow = xLow || !(x > 0);
        yLow = yLow || !(y > 0);
        us.push_back(FitType == 6 || FitType == 8 ? std::log(x) : x);
        vs.push_back(FitType == 6 || FitType == 7 ? std::log(y) : y);
    }
    if ((FitType == 6 && (xLow || yLow)) || (FitType == 7 && yLow) || (FitType == 8 && xLow)) {
        Dialogs().MessageBeep(0);
        FitDomainError = true;
        return;
    }
    // Kinds 6 to 8 are straight lines once their logarithms are taken, so they share order 1.
    const int order = FitType <= 5 ? FitType : 1;
    const int n = static_cast<int>(us.size());
    if (n < order + 1 || n < 2) {
        Dialogs().MessageBeep(0);
        FitTooFewPoints = true;
        return;
    }
    const int m = order + 1;
    // Normal equations, one row per coefficient, with the right-hand side in column m.
    std::vector<std::vector<Extended>> a(m, std::vector<Extended>(m + 1, 0));
    for (int p = 0; p < n; ++p) {
        Extended powers[11] = {1};
        for (int e = 1; e <= 10; ++e)
            powers[e] = powers[e - 1] * us[p];
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j)
                a[i][j] += powers[i + j];
            a[i][m] += powers[i] * vs[p];
        }
    }
    // Gauss-Jordan without row exchanges: clearing each column above and below its pivot leaves
    // one division per coefficient.
    for (int c = 0; c < m; ++c) {
        // Two points at x = 2 give rows (2, 4) and (4, 8); the second pivot becomes 8 - 2·4 = 0.
        // FitCoef is still all 0 here.
        if (a[c][c] == 0) {
            FitTooFewPoints = true;
            return;
        }
        for (int r = 0; r < m; ++r) {
            if (r == c)
                continue;
            const Extended f = a[r][c] / a[c][c];
            // Columns left of c are already 0 in the pivot row.
            for (int j = c; j <= m; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    for (int c = 0; c < m; ++c)
        FitCoef[Set][c] = a[c][m] / a[c][c];
    // The line was fitted to ln y, so its constant term is the logarithm of the factor.
    if (FitType == 6 || FitType == 7)
        FitCoef[Set][0] = std::exp(FitCoef[Set][0]);
}

Extended EvalFit(int Set, Extended X)
{
    FitDomainError = false;
    const FitCoefficients& c = FitCoef[Set];
    // Coefficients above the order stay 0, so one expression serves orders 1 to 5.
    if (FitType <= 5)
        return c[0] + c[1] * X + c[2] * X * X + c[3] * X * X * X + c[4] * X * X * X * X + c[5] * X * X * X * X * X;
    if (FitType == 7)
        return std::exp(c[1] * X) * c[0];
    // Only kinds that take ln X get this far; the exponential has already returned.
    if (!(X > 0)) {
        FitDomainError = true;
        return 0;
    }
    if (FitType == 6)
        return std::exp(c[1] * std::log(X)) * c[0];
    return c[0] + c[1] * std::log(X);
}
