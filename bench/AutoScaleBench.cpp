/*
 * Times AutoScale over a grid that is filled, packed and sorted once before the loop, so none of
 * that work enters the figure. Ymax goes to DoNotOptimize so that the result counts as used.
 */
#include "graph/AutoScale.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

#include "bench/support/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// Rows of X and four data sets, packed and sorted as the Auto commands leave them.
void FillPackedGrid(int rows)
{
    FreshGrid(rows);
    for (int r = 1; r <= rows; ++r) {
        sgrid.SetCellText(1, r, FloatToStr(r * 0.25L));
        // Crosses zero inside the data: row 1 gives -19998.5 and row 13334 the first positive
        // value, 1.
        sgrid.SetCellText(2, r, FloatToStr(r * 1.5L - 20000));
        sgrid.SetCellText(3, r, FloatToStr(static_cast<Extended>(r % 977) / 7));
        sgrid.SetCellText(4, r, FloatToStr(r * 3.25E5L));
        sgrid.SetCellText(5, r, FloatToStr(-1.0L / r));
    }
    sgrid.Changed();
    CompactGrid();
    SortGridByX();
}

void BM_AutoScale(benchmark::State& state)
{
    FillPackedGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AutoScale();
        benchmark::DoNotOptimize(Ymax);
    }
}
BENCHMARK(BM_AutoScale)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
