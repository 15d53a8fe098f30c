/*
 * Times single conversions between text and Extended: StrToFloat and Val on the same text, and
 * FormatNumber on a changing number.
 */
#include "graph/dataC/NumberFormat.h"
#include "platform/NumberText.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StrToFloat(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToFloat("1234.56789"));
}
BENCHMARK(BM_StrToFloat);

void BM_Val(benchmark::State& state)
{
    Extended value;
    for (auto _ : state)
        benchmark::DoNotOptimize(Val("1234.56789", value));
}
BENCHMARK(BM_Val);

void BM_FormatNumber(benchmark::State& state)
{
    Extended value = 3.14159265358979L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(value, 12));
        // A new value each pass keeps the formatting from being worked out once and reused.
        value += 1;
    }
}
BENCHMARK(BM_FormatNumber);

} // namespace
