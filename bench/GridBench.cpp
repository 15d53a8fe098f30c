/*
 * Times CompactGrid followed by SortGridByX on shuffled rows. The sort leaves the grid in order,
 * so each pass fills it anew while the timer is paused.
 */
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

#include "bench/support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// 100,000 rows in shuffled X order with all five columns filled.
void FillShuffled(int rows)
{
    FreshGrid(rows);
    const std::vector<int> order = ShuffledOrder(rows);
    for (int r = 1; r <= rows; ++r) {
        // Grid rows start at 1 and order at 0, hence r - 1. An entry of 4 gives X = 1 and 8.5 in
        // column 2.
        sgrid.SetCellText(1, r, FloatToStr(order[r - 1] * 0.25L));
        for (int c = 2; c <= 5; ++c)
            sgrid.SetCellText(c, r, FloatToStr(order[r - 1] * c + 0.5L));
    }
}

void BM_CompactAndSort(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FillShuffled(rows);
        state.ResumeTiming();
        CompactGrid();
        SortGridByX();
        benchmark::DoNotOptimize(NumRows);
    }
}
BENCHMARK(BM_CompactAndSort)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
