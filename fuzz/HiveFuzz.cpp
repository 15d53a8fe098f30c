// Reads any bytes as the per-user hive through the program's start-up steps, creates a key
// and runs the exit steps. A text that does not parse is moved aside whole and told once;
// what the exit writes parses, holds the exit's values and everything else the hive held,
// and is written again the same.
#include "FuzzInput.h"

#include "graph/SettingsKey.h"
#include "graph/dataC/FileName.h"
#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RegistryText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the notices; every box is answered OK.
class CountingDialogs : public TDialogService {
public:
    int messages = 0;
    TModalResult MessageDlg(const std::string&, TMsgDlgType, unsigned) override
    {
        ++messages;
        return mrOk;
    }
    void ErrorBox(const std::string&, const std::string&) override { ++messages; }
    void SystemMessageBox(const std::string&, const std::string&) override { ++messages; }
    std::optional<std::string> ExecuteOpen(const TFileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> ExecuteSave(const TFileDialogOptions&) override { return std::nullopt; }
    bool ExecutePrint() override { return false; }
    void MessageBeep(unsigned) override {}
};

// Hands out the one dialog service of the process, installed on the first call. It is static, so
// the service stays in place from run to run and its count has to be cleared by each run.
CountingDialogs& Notices()
{
    static CountingDialogs dialogs;
    // The comma expression makes the installation part of an initializer, which runs once and
    // after dialogs exists.
    static const bool installed = (SetDialogService(&dialogs), true);
    (void)installed;
    return dialogs;
}

// The registry folder of the process. The store syncs every file it writes, so the folder
// stands in memory where the machine has a folder there.
class RegistryFolder {
public:
    RegistryFolder()
    {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error)) {
            std::string pattern = "/dev/shm/lumistrel-hive-fuzz-XXXXXX";
            if (mkdtemp(pattern.data()))
                own_ = pattern;
        }
        // own_ is empty when there is no folder in memory or none could be made there; the
        // registry then goes below the scratch folder.
        path_ = own_.empty() ? ScratchFile("registry") : own_ + "/registry";
        // The 1 replaces a value already in the environment, so the runs do not work on a registry
        // folder set outside.
        setenv("LUMISTREL_REGISTRY", path_.c_str(), 1);
    }
    ~RegistryFolder()
    {
        std::error_code ignored;
        // In the other case the scratch folder removes the registry along with itself.
        if (!own_.empty())
            std::filesystem::remove_all(own_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string own_;
    std::string path_;
};

std::string ReadBytes(const std::string& path)
{
    // Binary mode, because the result is compared byte for byte with the input and with
    // FormatHive.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Lays the number out with the low byte first, as a REG_DWORD is stored: 150 gives the bytes 96 00
// 00 00. A negative number goes through uint32_t, so -1000 gives 18 FC FF FF.
RegistryValue Dword(Integer number)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(number) >> (8 * i)) & 0xFF);
    return {REG_DWORD, bytes};
}

const RegistryKeyPath SettingsPath = {"Software", "Orvik", "Lumistrel"};

bool IsSettingsValue(const std::string& name)
{
    // Folded names are compared because registry names ignore case: myTop and MYTOP are the same
    // value.
    const std::string folded = FoldedRegistryName(name);
    return folded == "MYTOP" || folded == "MYLEFT" || folded == "PATHNAME" || folded == "FILENAME";
}

// Every key of Before is in After, with every value but the exit's own.
void RequireKept(const HiveKey& before, const HiveKey& after)
{
    struct Pair {
        const HiveKey* Before;
        const HiveKey* After;
        // How many names of the settings key's path lead here; -1 off that path.
        int SettingsDepth;
    };
    // A list of pairs still to compare takes the place of recursion, so a deeply nested hive
    // cannot exhaust the call stack.
    std::vector<Pair> keys = {{&before, &after, 0}};
    while (!keys.empty()) {
        const Pair pair = keys.back();
        keys.pop_back();
        // The path has three names, so depth 3 is the settings key itself. The exit's own names
        // are let off there and nowhere else.
        const bool settingsKey = pair.SettingsDepth == static_cast<int>(SettingsPath.size());
        for (const NamedRegistryValue& value : pair.Before->Values())
            if (!settingsKey || !IsSettingsValue(value.Name)) {
                const RegistryValue* kept = pair.After->Value(value.Name);
                Require(kept && *kept == value.Value, "the exit keeps every other value");
            }
        for (const auto& [folded, child] : pair.Before->Subkeys()) {
            const HiveKey* kept = pair.After->Find(child->Name());
            Require(kept != nullptr, "the exit keeps every key");
            // The depth grows while the names match the path in order: Software gives 1, Orvik
            // below it 2, Lumistrel below that 3. Any other key gets -1, and so does everything
            // under it, so a key named Lumistrel elsewhere is compared in full.
            const bool onPath = pair.SettingsDepth >= 0 && pair.SettingsDepth < static_cast<int>(SettingsPath.size()) &&
                                folded == FoldedRegistryName(SettingsPath[static_cast<std::size_t>(pair.SettingsDepth)]);
            keys.push_back({child.get(), kept, onPath ? pair.SettingsDepth + 1 : -1});
        }
    }
}

} // namespace

// Stores the input as the hive, runs the start-up steps, creates a key, runs the exit steps and
// checks the file after each half. What is expected comes from parsing the same bytes separately,
// and a failed check aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CountingDialogs& dialogs = Notices();
    static const RegistryFolder registryFolder;
    const std::string& folder = registryFolder.Path();
    // Files moved aside by an earlier run would otherwise be counted in this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string hive = folder + "/HKEY_CURRENT_USER.reg";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        // The enclosing block closes the stream, so the whole input is in the file before the
        // start-up steps read it.
        std::ofstream out(hive, std::ios::binary);
        out << input;
    }
    // A null Hive means that the text does not parse, and the checks below take their two cases
    // from it.
    const ParsedHive before = ParseHive(input, HKEY_CURRENT_USER);

    ResetDocumentState();
    dialogs.messages = 0;
    ReadSettingsKey({});
    Require(dialogs.messages == (before.Hive ? 0 : 1), "a damaged hive is told once, a sound one never");
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != hive)
            aside.push_back(entry.path().string());
    if (before.Hive) {
        Require(aside.empty(), "a sound hive stays in place");
    } else {
        Require(aside.size() == 1, "a damaged hive is moved aside");
        Require(ReadBytes(aside[0]) == input, "a damaged hive is kept whole");
    }

    try {
        TRegistry registry;
        // The key lies beside the settings key, under Orvik, so the written hive must hold both
        // this change and the exit's values.
        registry.CreateKey("\\Software\\Orvik\\Fuzz\\Key");
        // Sizes below 1000 give a negative top, an empty input -1000, so the sign has to survive
        // the storing too.
        const Integer top = static_cast<Integer>(size) - 1000;
        const Integer left = static_cast<Integer>(input.empty() ? 150 : static_cast<unsigned char>(input[0]));
        WriteSettingsKey(top, left);
        // The count still runs from the start-up, so creating the key and the exit may add no
        // notice.
        Require(dialogs.messages == (before.Hive ? 0 : 1), "the damage is told once");

        const std::string written = ReadBytes(hive);
        const ParsedHive after = ParseHive(written, HKEY_CURRENT_USER);
        Require(after.Hive != nullptr, "what the exit writes parses");
        // Parsing and formatting again must give the same bytes, or an unchanged hive would differ
        // from one writing to the next.
        Require(FormatHive(*after.Hive, HKEY_CURRENT_USER) == written, "what the exit writes is written again the same");
        Require(FindKey(*after.Hive, {"Software", "Orvik", "Fuzz", "Key"}) != nullptr, "the created key is stored");
        const HiveKey* settings = FindKey(*after.Hive, SettingsPath);
        Require(settings != nullptr, "the settings key is stored");
        const RegistryValue* storedTop = settings->Value("myTop");
        const RegistryValue* storedLeft = settings->Value("myLeft");
        const RegistryValue* path = settings->Value("PathName");
        const RegistryValue* name = settings->Value("FileName");
        Require(storedTop && *storedTop == Dword(top), "myTop reads back");
        Require(storedLeft && *storedLeft == Dword(left), "myLeft reads back");
        // A REG_SZ value holds its closing null byte, so an empty path is expected as that single
        // byte.
        Require(path && *path == RegistryValue{REG_SZ, DocPathName + '\0'}, "PathName reads back");
        // With a path, its last part is expected: /data/graphs/run.orv gives run.orv. Without one,
        // the document's own file name stands.
        const std::string fileName = DocPathName.empty() ? DocFileName : ExtractFileName(DocPathName);
        Require(name && *name == RegistryValue{REG_SZ, fileName + '\0'}, "FileName reads back");
        // A damaged hive has been moved aside, so the new one has nothing of it to keep.
        if (before.Hive)
            RequireKept(*before.Hive, *after.Hive);
    } catch (const Exception& error) {
        // Printed first, since Require aborts and its fixed text does not tell which error came.
        std::fprintf(stderr, "%s\n", error.what());
        Require(false, "the key is created and the exit stores the settings");
    }
    return 0;
}
