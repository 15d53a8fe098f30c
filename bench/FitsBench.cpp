#include "graph/dataC/Fits.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include "bench/support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Rows of X from 0.01 up with a positive cubic Y and a small ripple, as typed numbers would be.
void FillRows(int rows)
{
    FreshGrid(rows);
    for (int r = 1; r <= rows; ++r) {
        const Extended x = r * 0.01L;
        const Extended ripple = (r % 7) * 0.125L;
        auto& row = sgrid.RowData(r);
        row[1] = FloatToStr(x);
        row[2] = FloatToStr(5 + 2 * x - 0.001L * x * x + 0.00001L * x * x * x + ripple);
    }
    sgrid.Changed();
    NumRows = rows;
}

void BM_ComputeFit(benchmark::State& state, int graphType)
{
    SilentDialogs dialogs;
    FillRows(static_cast<int>(state.range(0)));
    GraphType[1] = graphType;
    for (auto _ : state) {
        ComputeFit(1);
        benchmark::DoNotOptimize(FitCoef[1][0]);
    }
    if (FitTooFewPoints || FitDomainError)
        state.SkipWithError("the fit failed");
}
BENCHMARK_CAPTURE(BM_ComputeFit, Poly5, gtPoly5Fit)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFit, Linear, gtLinearFit)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFit, Power, gtPowerFit)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
