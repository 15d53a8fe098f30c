/*
 * Times opening, saving and importing whole documents through real files in a scratch folder.
 * Input files are made on first use and kept for the process, so later calls read the same file
 * again. Opening runs LoadOrvFile, CompactGrid, SortGridByX and DrawGraph in that order, timed as
 * a whole and step by step. The reading benchmarks make a fresh grid before each pass while the
 * timer is paused.
 */
#include "graph/dataC/Drawing.h"
#include "graph/dataC/GraFile.h"
#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "graph/dataC/OrvFile.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

#include "bench/support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

constexpr int DocumentRows = 100000;
constexpr int GraPointsPerSet = 25000;

class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumistrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        // With an error_code, a file that cannot be removed is passed over instead of throwing,
        // and an exception leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

const ScratchFolder& Scratch()
{
    // Made on the first call and destroyed at normal process exit, which removes the folder.
    static const ScratchFolder folder;
    return folder;
}

// The shuffled document of Rows rows, saved once per size.
const std::string& DocumentPath(int rows)
{
    static std::map<int, std::string> paths;
    // A new size gets an empty string here, and that emptiness triggers the save below. Map nodes
    // keep their address, so a returned reference stays valid when other sizes are added.
    std::string& path = paths[rows];
    if (path.empty()) {
        path = Scratch().File("large-" + IntToStr(rows) + ".orv");
        SaveShuffledDocument(rows, path);
    }
    return path;
}

// Four sets of 25,000 points: with Shared, the sets share their X values and merge into
// 25,000 rows; otherwise every X is new and the import makes 100,000 rows.
std::string GraPath(bool shared)
{
    const std::string file = Scratch().File(shared ? "shared.gra" : "distinct.gra");
    // The library may call a benchmark function several times, and the later calls take the file
    // the first one wrote.
    if (std::filesystem::exists(file))
        return file;
    std::vector<std::string> lines = {"4"};
    // The fixed seed gives the same shuffles in every process, so runs can be compared.
    std::mt19937 random(7);
    for (int set = 1; set <= 4; ++set) {
        lines.push_back(IntToStr(GraPointsPerSet));
        lines.push_back(IntToStr(set));
        std::vector<int> order(GraPointsPerSet);
        // With distinct X the sets interleave: set 1 gets 1, 5, 9 and so on, set 4 gets 4, 8, 12,
        // and no number occurs in two sets.
        for (int i = 0; i < GraPointsPerSet; ++i)
            order[i] = shared ? i : i * 4 + set;
        std::shuffle(order.begin(), order.end(), random);
        for (int i : order)
            lines.push_back(FormatNumber(i * 0.01L, 12) + " " + FormatNumber(i * 1.5L - 7, 12));
        for (const char* attribute : {"0", "0", "1", "", "1", "0", "0", "0", "0", "0", "0", "0", "0", "4", "6"})
            lines.push_back(attribute);
    }
    for (const char* trailer : {"250", "0", "40000", "-10", "0", "0", "1", "1", "0", "0", "1", "1", "25005", "1",
                                "4", "2", "4", "2", "4", "4", "1", "0", "0", "0", "Main", "", "", "X", "", "", "Y",
                                "", ""})
        lines.push_back(trailer);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), out);
        std::fputs("\r\n", out);
    }
    std::fclose(out);
    return file;
}

// Opening a document as the main window does: read, tidy, draw.
void BM_OpenDocument(benchmark::State& state)
{
    const std::string& path = DocumentPath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FreshGrid(0);
        state.ResumeTiming();
        LoadOrvFile(path);
        CompactGrid();
        SortGridByX();
        DrawGraph();
        benchmark::DoNotOptimize(NumRows);
    }
    state.counters["rows"] = NumRows;
}
BENCHMARK(BM_OpenDocument)->ArgName("rows")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One step of the opening at a time, the steps before it done untimed: the growth of each
// with the rows, 10,000 to 1,000,000.
enum OpenStep { LoadStep, CompactStep, SortStep, DrawStep };

void BM_OpenStep(benchmark::State& state)
{
    const auto step = static_cast<OpenStep>(state.range(0));
    const std::string& path = DocumentPath(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        FreshGrid(0);
        // The enumerators stand in the order of the opening, so each comparison asks whether a
        // step comes before the timed one. SortStep, for example, loads and compacts here and
        // leaves the sort to the switch.
        if (step > LoadStep)
            LoadOrvFile(path);
        if (step > CompactStep)
            CompactGrid();
        if (step > SortStep)
            SortGridByX();
        state.ResumeTiming();
        switch (step) {
        case LoadStep: LoadOrvFile(path); break;
        case CompactStep: CompactGrid(); break;
        case SortStep: SortGridByX(); break;
        case DrawStep: DrawGraph(); break;
        }
        benchmark::DoNotOptimize(NumRows);
    }
    state.counters["rows"] = NumRows;
}
BENCHMARK(BM_OpenStep)
    ->ArgNames({"step", "rows"})
    ->ArgsProduct({{LoadStep, CompactStep, SortStep, DrawStep}, {10000, 100000, 1000000}})
    ->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& state)
{
    // Filled once before the loop; every pass then writes the same document over the same file.
    FillShuffledDocument(DocumentRows);
    const std::string path = Scratch().File("saved.orv");
    for (auto _ : state)
        SaveOrvFile(path);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_ImportGra(benchmark::State& state)
{
    const std::string path = GraPath(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        FreshGrid(0);
        state.ResumeTiming();
        LoadGraFile(path);
        benchmark::DoNotOptimize(NumRows);
    }
    state.counters["rows"] = NumRows;
}
BENCHMARK(BM_ImportGra)->ArgName("shared")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
