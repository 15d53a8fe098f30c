#pragma once

#include "platform/Extended.h"

// Least-squares fits of one data set of the grid. ComputeFit fills FitCoef[Set] and reports a
// failed fit through the two flags; EvalFit evaluates the curve of the fit computed last.
//
// Every kind is a polynomial fit of v on u: the straight line and the polynomials of (x, y),
// the power curve of (ln x, ln y), the exponential of (x, ln y), the log curve of (ln x, y).
// The normal equations are formed on u measured from the mean of the set's u and v measured
// from the first point's v, which keeps their digits for X and Y far from zero, and solved by Cramer's rule with determinants expanded by
// cofactors, without scaling or pivoting, all in Extended; the coefficients are then expanded
// back to v in powers of u.

// The sums of the normal equations, over u less the mean of the set's u and v less the first
// point's v. S(0) is Sn and S(m)
// is Su<m>; the right-hand sides are Sv, Suv, Su2v ... Su5v. Dsys is the determinant of the
// system solved last, which the shift of u leaves unchanged.
struct TFitSums {
    Extended Su1, Su2, Su3, Su4, Su5, Su6, Su7, Su8, Su9, Su10;
    Extended Sv;
    Extended Svv;
    Extended Suv;
    Extended Su2v, Su3v, Su4v, Su5v;
    Extended Sn;
    Extended Dsys;
};

extern TFitSums FitSums;

// Too few points for the kind, or singular normal equations: fewer distinct u than the order
// plus one, or a determinant of exactly 0.
extern bool FitTooFewPoints;
// A point outside the kind's domain; or EvalFit of the power or log curve at X <= 0.
extern bool FitDomainError;

// Fits data set Set (1 to 4) from rows 1 to NumRows: sets FitType, the flags and FitCoef[Set]
// (c0 to c5 in 0 to 5, R² in 6). A failed fit beeps once and leaves FitCoef[Set] all 0; all
// v equal gives R² = 1 and a beep. A cell StrToFloat refuses raises EConvertError; overflow and
// invalid operations raise EOverflow and EInvalidOp with the coefficients written so far.
// A Set outside 1 to 4 is treated as a set without a fit and writes no coefficient.
void ComputeFit(int Set);

// The fitted curve of Set at X, of the kind in FitType; call it after ComputeFit(Set). The
// power and log curves give 0 with FitDomainError for X <= 0. A Set outside 1 to 4 gives 0.
Extended EvalFit(int Set, Extended X);

// e^(Exponent·ln Base), for Base > 0.
Extended Power(Extended Base, Extended Exponent);

// The solvers of ComputeFit: they read FitSums and write Dsys, FitCoef[Set] and the flags.
// FitLinear serves the straight line and the power, exponential and log curves.
void FitLinear(int Set);
void FitPoly2(int Set);
void FitPoly3(int Set);
void FitPoly4(int Set);
void FitPoly5(int Set);

// HankelDet<N>(h0 ... h(2N-2)): determinant of the N × N matrix with h(i+j) in row i, column j.
// Det<N>(a1 ... a(N²)): determinant of the matrix given row by row. Cofactor expansions whose
// terms are combined strictly from left to right.
Extended HankelDet3(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4);
Extended HankelDet4(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4, Extended h5,
                    Extended h6);
Extended HankelDet5(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4, Extended h5,
                    Extended h6, Extended h7, Extended h8);
Extended HankelDet6(Extended h0, Extended h1, Extended h2, Extended h3, Extended h4, Extended h5,
                    Extended h6, Extended h7, Extended h8, Extended h9, Extended h10);

Extended Det3(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9);
Extended Det4(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9, Extended a10, Extended a11, Extended a12,
              Extended a13, Extended a14, Extended a15, Extended a16);
Extended Det5(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9, Extended a10, Extended a11, Extended a12,
              Extended a13, Extended a14, Extended a15, Extended a16, Extended a17, Extended a18,
              Extended a19, Extended a20, Extended a21, Extended a22, Extended a23, Extended a24,
              Extended a25);
Extended Det6(Extended a1, Extended a2, Extended a3, Extended a4, Extended a5, Extended a6,
              Extended a7, Extended a8, Extended a9, Extended a10, Extended a11, Extended a12,
              Extended a13, Extended a14, Extended a15, Extended a16, Extended a17, Extended a18,
              Extended a19, Extended a20, Extended a21, Extended a22, Extended a23, Extended a24,
              Extended a25, Extended a26, Extended a27, Extended a28, Extended a29, Extended a30,
              Extended a31, Extended a32, Extended a33, Extended a34, Extended a35, Extended a36);
