#pragma once

#include "platform/Extended.h"

// Least-squares fits of one data set of the grid. ComputeFit fills FitCoef[Set] and reports a
// failed fit through the two flags; EvalFit evaluates the curve of the fit computed last.

extern bool FitTooFewPoints;
extern bool FitDomainError;

void ComputeFit(int Set);
Extended EvalFit(int Set, Extended X);
