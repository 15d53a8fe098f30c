/*
 * Times UpdateEstimates for one X with a 5th-order fit on the first data set, everything it reads
 * being set before the loop.
 */
#include "graph/InterpolateEstimates.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include "bench/support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// The X sits in the last pair, so the straight-line search walks every row.
void BM_UpdateEstimatesPoly5(benchmark::State& state)
{
    SilentDialogs dialogs;
    const int rows = static_cast<int>(state.range(0));
    FillCubicRows(rows);
    GraphType[1] = gtPoly5Fit;
    Xmax = 100;
    // With 100,000 rows this is 999.995, halfway between the last two X values, 999.99 and 1000.
    InterpolateBoxes.Edit1.SetText(FloatToStr((rows - 0.5L) * 0.01L));
    TInterpolateResults results;
    for (auto _ : state) {
        UpdateEstimates(results);
        benchmark::DoNotOptimize(results.Edit2.Text().data());
    }
    // Either sign marks the run as failed, so its time is not reported as a result.
    if (dialogs.messages != 0 || results.Edit2.Text() == "Range?")
        state.SkipWithError("the update did not run through");
}
BENCHMARK(BM_UpdateEstimatesPoly5)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
