// The program's start-up and exit steps on the settings key when the hive is large: the
// values stand in the settings key itself, before the program's own four.
#include "support/BenchSupport.h"

#include "graph/SettingsKey.h"
#include "graph/graC.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

namespace {

// Builds the hive as text, with numbered filler values under the settings key; i = 7 gives the
// name Recent 00007. A reader that goes from the top passes all of them before it meets the
// program's own values.
std::string LargeHive(int values)
{
    std::string text = "REGEDIT4\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Orvik]\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\n";
    // A line takes 45 characters while i has at most five digits, so it fits with room to spare.
    char line[96];
    for (int i = 0; i < values; ++i) {
        std::snprintf(line, sizeof line, "\"Recent %05d\"=\"/data/graphs/run %05d.orv\"\r\n", i, i);
        text += line;
    }
    // The dword digits are hexadecimal: 00000096 is 150, the left position that the exit benchmark
    // writes.
    text += "\"myTop\"=dword:00000003\r\n"
            "\"myLeft\"=dword:00000096\r\n"
            "\"PathName\"=\"/data/graphs/run.orv\"\r\n"
            "\"FileName\"=\"run.orv\"\r\n\r\n";
    return text;
}

// A registry folder of the process's own with the large hive, for the benchmark's lifetime.
class LargeHiveFolder {
public:
    explicit LargeHiveFolder(int values)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumistrel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the variable below points the registry at its folder.
        std::ofstream(path_ + "/HKEY_CURRENT_USER.reg", std::ios::binary) << LargeHive(values);
        setenv("LUMISTREL_REGISTRY", path_.c_str(), 1);
    }
    ~LargeHiveFolder()
    {
        unsetenv("LUMISTREL_REGISTRY");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    LargeHiveFolder(const LargeHiveFolder&) = delete;
    LargeHiveFolder& operator=(const LargeHiveFolder&) = delete;

private:
    std::string path_;
};

void BM_StartWithLargeHive(benchmark::State& state)
{
    SilentDialogs dialogs;
    LargeHiveFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Part of the timed start: each read begins from a reset document and not from what the
        // last read left.
        ResetDocumentState();
        ReadSettingsKey({});
        benchmark::DoNotOptimize(DocPathName);
    }
    // This is the path LargeHive stores under PathName, so a match shows that the value came from
    // the key.
    if (DocPathName != "/data/graphs/run.orv" || dialogs.messages != 0)
        state.SkipWithError("the start did not read the key");
    // Complexity() fits the growth of the time to this count over the three sizes.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StartWithLargeHive)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ExitWithLargeHive(benchmark::State& state)
{
    SilentDialogs dialogs;
    LargeHiveFolder folder(static_cast<int>(state.range(0)));
    ResetDocumentState();
    DocPathName = "/data/graphs/run.orv";
    // Its lowest bit makes the top position go 3, 4, 3, 4 from pass to pass.
    int exits = 0;
    for (auto _ : state) {
        // Another position each time, so that every exit writes the file.
        WriteSettingsKey(3 + (exits++ & 1), 150);
    }
    if (dialogs.messages != 0)
        state.SkipWithError("the exit told something");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExitWithLargeHive)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
