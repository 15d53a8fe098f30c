/*
 * Times ComputeFit on the first data set for a 5th-order, a linear and a power fit. The cubic rows
 * are filled once, and each pass asks for the same fit.
 */
#include "graph/dataC/Fits.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include "bench/support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void BM_ComputeFit(benchmark::State& state, int graphType)
{
    SilentDialogs dialogs;
    FillCubicRows(static_cast<int>(state.range(0)));
    GraphType[1] = graphType;
    for (auto _ : state) {
        ComputeFit(1);
        benchmark::DoNotOptimize(FitCoef[1][0]);
    }
    // The flags are read once, after the last pass; an error here keeps a failed fit from being
    // reported as a time.
    if (FitTooFewPoints || FitDomainError)
        state.SkipWithError("the fit failed");
}
BENCHMARK_CAPTURE(BM_ComputeFit, Poly5, gtPoly5Fit)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFit, Linear, gtLinearFit)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFit, Power, gtPowerFit)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
