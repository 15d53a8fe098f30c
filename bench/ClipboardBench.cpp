/*
 * Times pasting a text of PasteLimit bytes into the grid and copying a filled grid out as text.
 * Both benchmarks grow the grid and build their input before the loop, so the measured part is
 * PasteText or CopyAllText alone. Throughput is given in bytes of text, for the copy from the size
 * of the last one made.
 */
#include "graph/GridClipboard.h"
#include "graph/dataC/Grid.h"
#include "platform/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void GrowGrid(int dataRows)
{
    sgrid = TStringGrid();
    InitDataGrid();
    // One row of the count is no data row, hence the - 1.
    while (sgrid.RowCount() - 1 < dataRows)
        AddGridRows(10);
}

// Lines of five numbers up to the paste limit: mixed forms as a spreadsheet copies them, or
// one-digit values, the most values a text of that length holds.
std::string NumberText(bool shortValues, int& lines)
{
    std::string text;
    lines = 0;
    for (int r = 0; text.size() < PasteLimit; ++r, ++lines) {
        if (shortValues)
            text += "1\t2\t3\t4\t5\r\n";
        else
            text += IntToStr(r) + "\t" + IntToStr(r) + ".25\t-" + IntToStr(r % 97) + ".5e-3\t3.14159265358979\t" +
                    IntToStr(r * 7) + "\r\n";
    }
    // The loop ends once the limit is reached, so this cut may fall inside the last line, which
    // lines still counts.
    text.resize(PasteLimit);
    return text;
}

void BM_PasteText(benchmark::State& state)
{
    int lines = 0;
    const std::string text = NumberText(state.range(0) != 0, lines);
    GrowGrid(lines);
    for (auto _ : state) {
        // Each pass starts from the same cell, whatever the paste before it did to the selection.
        sgrid.SetCol(1);
        sgrid.SetRow(1);
        PasteText(text);
        benchmark::DoNotOptimize(sgrid.Cells(1, 1));
    }
    state.counters["rows"] = lines;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PasteText)->ArgName("short")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CopyAllText(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    GrowGrid(rows);
    for (int r = 1; r <= rows; ++r) {
        sgrid.SetCellText(1, r, IntToStr(r));
        sgrid.SetCellText(2, r, "3.1415926535");
        sgrid.SetCellText(3, r, "-.25");
        // Every third row leaves this cell empty, so the copy meets blanks too.
        sgrid.SetCellText(4, r, r % 3 ? "1.000E+0010" : "");
        sgrid.SetCellText(5, r, IntToStr(r * 7));
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = CopyAllText();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_CopyAllText)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
