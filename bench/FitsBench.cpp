#include "graph/dataC/Fits.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Beeps go nowhere; no question is ever asked by the fits.
class SilentDialogs : public TDialogService {
public:
    TModalResult MessageDlg(const std::string&, TMsgDlgType, unsigned) override { return mrOk; }
    void ErrorBox(const std::string&, const std::string&) override {}
    std::optional<std::string> ExecuteOpen(const TFileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> ExecuteSave(const TFileDialogOptions&) override { return std::nullopt; }
    bool ExecutePrint() override { return false; }
    void MessageBeep(unsigned) override {}
};

// Rows of X from 0.01 up with a positive cubic Y and a small ripple, as typed numbers would be.
void FillRows(int rows)
{
    ResetDocumentState();
    sgrid = TStringGrid();
    InitDataGrid();
    while (sgrid.RowCount() - 1 < rows)
        AddGridRows(10);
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
    SetDialogService(&dialogs);
    FillRows(static_cast<int>(state.range(0)));
    GraphType[1] = graphType;
    for (auto _ : state) {
        ComputeFit(1);
        benchmark::DoNotOptimize(FitCoef[1][0]);
    }
    if (FitTooFewPoints || FitDomainError)
        state.SkipWithError("the fit failed");
    SetDialogService(nullptr);
}
BENCHMARK_CAPTURE(BM_ComputeFit, Poly5, gtPoly5Fit)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFit, Linear, gtLinearFit)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFit, Power, gtPowerFit)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
