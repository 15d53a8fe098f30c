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
        auto& row = sgrid.RowData(r);
        row[1] = FloatToStr(r * 0.25L);
        row[2] = FloatToStr(r * 1.5L - 20000);
        row[3] = FloatToStr(static_cast<Extended>(r % 977) / 7);
        row[4] = FloatToStr(r * 3.25E5L);
        row[5] = FloatToStr(-1.0L / r);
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
