#include "graph/dataC/Drawing.h"
#include "graph/dataC/Fits.h"
#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "graph/graC.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Rows sorted by X over 0 .. 1000, every Y column filled: a slow wave, a rising line, a
// scatter about a falling line and a 5th-order curve with some noise. The cells hold the
// texts the program writes into cells (FormatNumber, up to 12 characters).
void FillRows(int rows)
{
    ResetDocumentState();
    sgrid = TStringGrid();
    InitDataGrid();
    sgrid.SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        const Extended x = static_cast<Extended>(r) * 1000 / rows;
        const Extended t = x / 1000;
        const Extended noise = std::sin(static_cast<Extended>(r) * 12.9898L) * 20;
        sgrid.SetCellText(1, r, FormatNumber(x, 12));
        sgrid.SetCellText(2, r, FormatNumber(800 + 600 * std::sin(x / 80), 12));
        sgrid.SetCellText(3, r, FormatNumber(100 + x * 1.2L, 12));
        sgrid.SetCellText(4, r, FormatNumber(1500 - x + noise * 5, 12));
        sgrid.SetCellText(5, r, FormatNumber(200 + 3000 * t * (t - 0.3L) * (t - 0.6L) * (t - 0.9L) * (t + 0.2L) * 8 + noise, 12));
    }
    sgrid.Changed();
    NumRows = rows;
    SettingsBoxes.Edit4.SetText("1600");
    SettingsBoxes.Edit5.SetText("1000");
    SettingsBoxes.Edit6.SetText("0");
    SettingsBoxes.Edit7.SetText("0");
}

void Run(benchmark::State& state, Integer y1, Integer y2, Integer y3, Integer y4)
{
    FillRows(static_cast<int>(state.range(0)));
    GraphBitmap = std::make_unique<TBitmap>();
    const Integer types[] = {y1, y2, y3, y4};
    for (auto _ : state) {
        for (int k = 1; k <= 4; ++k)
            GraphType[k] = types[k - 1];
        DrawGraph();
    }
    for (int k = 1; k <= 4; ++k)
        if (GraphType[k] != types[k - 1])
            state.SkipWithError("a fit failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Line, Only Points, Line and a 5th-order fit.
void BM_DrawGraph(benchmark::State& state)
{
    Run(state, gtLine, gtOnlyPoints, gtLine, gtPoly5Fit);
}
BENCHMARK(BM_DrawGraph)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Bars, Bar & Line, Line and a 5th-order fit: every bar fills its column down to the axis.
void BM_DrawGraphBars(benchmark::State& state)
{
    Run(state, gtBar, gtBarAndLine, gtLine, gtPoly5Fit);
}
BENCHMARK(BM_DrawGraphBars)->Arg(100000)->Unit(benchmark::kMillisecond);

// The drawing of an opened document: a 5th-order fit of the first set and three lines, from
// 10,000 to 1,000,000 rows, to see the drawing grow with the rows.
void BM_DrawDocument(benchmark::State& state)
{
    Run(state, gtPoly5Fit, gtLine, gtLine, gtLine);
}
BENCHMARK(BM_DrawDocument)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same without the fit: the drawing's own share.
void BM_DrawGraphNoFit(benchmark::State& state)
{
    Run(state, gtLine, gtOnlyPoints, gtLine, gtOnlyPoints);
}
BENCHMARK(BM_DrawGraphNoFit)->Arg(100000)->Unit(benchmark::kMillisecond);

// The main title of state.range(0) bytes, the default title repeated, over 1000 rows drawn as
// lines: a title of 50 MB against the default one.
void BM_DrawGraphTitle(benchmark::State& state)
{
    FillRows(1000);
    const std::string pattern = DefaultMainTitle + " ";
    MainTitle.clear();
    while (MainTitle.size() < static_cast<std::size_t>(state.range(0)))
        MainTitle += pattern;
    MainTitle.resize(static_cast<std::size_t>(state.range(0)));
    GraphBitmap = std::make_unique<TBitmap>();
    for (auto _ : state)
        DrawGraph();
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawGraphTitle)->Arg(27)->Arg(50'000'000)->Unit(benchmark::kMillisecond);

// The fit alone, which DrawGraph computes for its fourth set.
void BM_ComputeFitOfTheDrawing(benchmark::State& state)
{
    FillRows(static_cast<int>(state.range(0)));
    GraphType[4] = gtPoly5Fit;
    for (auto _ : state)
        ComputeFit(4);
    if (FitTooFewPoints || FitDomainError)
        state.SkipWithError("the fit failed");
}
BENCHMARK(BM_ComputeFitOfTheDrawing)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
