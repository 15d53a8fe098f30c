/*
 * Reads back what an installation leaves on disk and in the registry, and states what it should
 * be, in forms a test can compare. Shortcut files are checked directly by ExpectLinks, while a
 * hive file is parsed and flattened into a list of entries that can be held against OrvFileType
 * with one equality. DataFileLocation asks the live TRegistry instead, and its result pairs with
 * SampleDocumentLocation. The PrintTo overloads show registry bytes readably when such a
 * comparison fails.
 */
#include "InstallerResults.h"

#include "platform/RegistryText.h"
#include "tests/support/ShellLinkExpected.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace std::string_literals;

// Drops the last four characters, so the name has to end in a suffix such as ".lnk". "Graph
// Readme.lnk" gives "Graph Readme.txt", and "Lumistrel.lnk" gives "Lumistrel.exe".
std::string LinkTarget(const std::string& linkName)
{
    const std::string stem = linkName.substr(0, linkName.size() - 4);
    return stem == "Lumistrel" ? "Lumistrel.exe" : stem + ".txt";
}

// Walks depth first, with a key's own values ahead of its subkeys. A key without values adds no
// entry of its own. The path is built from the subkey's Name, not from the folded map key, and
// starts with a backslash because the root's path is empty.
void CollectEntries(const HiveKey& key, const std::string& path, std::vector<HiveEntry>& entries)
{
    for (const NamedRegistryValue& value : key.Values())
        entries.push_back({path, value.Name, value.Value});
    for (const auto& [folded, subkey] : key.Subkeys())
        CollectEntries(*subkey, path + "\\" + subkey->Name(), entries);
}

std::string Printable(const std::string& bytes)
{
    std::string text;
    // Unsigned, since a negative char would reach the format as a wide negative int and print more
    // than two hex digits.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

void PrintValue(const RegistryValue& value, std::ostream* out)
{
    *out << "type " << value.Type << " \"" << Printable(value.Data) << "\"";
}

RegistryValue Text(const std::string& text)
{
    // The closing NUL counts as part of the stored data, so an empty text is one byte long, not
    // zero.
    return {REG_SZ, text + '\0'};
}

} // namespace

void ExpectLinks(const std::string& folder, const std::vector<std::string>& names, const std::string& installFolder)
{
    // Vectors compare in order, so names has to be listed in the order FilesBelow returns.
    EXPECT_EQ(FilesBelow(folder), names) << folder;
    for (const std::string& name : names) {
        // A link that cannot be read fails under its own name, and the loop goes on to the others.
        try {
            const ShellLinkFields link = ReadShellLink(ReadWholeFile(folder + "/" + name));
            // Without LinkInfo the left side is nullopt, which equals no path, so the check fails
            // instead of dereferencing nothing.
            EXPECT_EQ(link.LinkInfo ? link.LinkInfo->LocalBasePath : std::nullopt,
                      installFolder + "\\" + LinkTarget(name))
                << name;
            EXPECT_EQ(link.WorkingDir, LatinOneToUtf16(installFolder)) << name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }
}

void PrintTo(const HiveEntry& entry, std::ostream* out)
{
    *out << entry.Key << " \"" << entry.Name << "\" ";
    PrintValue(entry.Value, out);
}

std::vector<HiveEntry> ClassesRootEntries(const std::string& registryFolder)
{
    const std::string path = registryFolder + "/HKEY_CLASSES_ROOT.reg";
    std::vector<HiveEntry> entries;
    // No hive file means no entries and is not a failure; a damaged one also returns an empty list
    // but fails the test.
    if (!std::filesystem::exists(path))
        return entries;
    const ParsedHive parsed = ParseHive(ReadWholeFile(path), HKEY_CLASSES_ROOT);
    if (!parsed.Hive) {
        ADD_FAILURE() << path << " is damaged at line " << parsed.DamagedLine;
        return entries;
    }
    CollectEntries(*parsed.Hive, "", entries);
    return entries;
}

std::vector<HiveEntry> OrvFileType(const std::string& installFolder)
{
    const std::string program = installFolder + "\\Lumistrel.exe";
    // The order is the one CollectEntries produces. The s suffix on the binary values keeps their
    // NUL bytes, so both EditFlags are four bytes long.
    return {
        {"\\.orv", "", Text("orvfile")},
        {"\\.orv", "Content Type", Text("ORV File")},
        {"\\orvfile", "", Text("Orvik Lumistrel")},
        {"\\orvfile", "EditFlags", {REG_BINARY, "\x00\x00\x01\x00"s}},
        {"\\orvfile\\DefaultIcon", "", Text(program + ",0")},
        {"\\orvfile\\shell", "", Text("")},
        {"\\orvfile\\shell\\open", "", Text("")},
        {"\\orvfile\\shell\\open", "EditFlags", {REG_BINARY, "\x01\x00\x00\x00"s}},
        {"\\orvfile\\shell\\open\\command", "", Text("\"" + program + "\" \"%1\"")},
    };
}

void PrintTo(const DataFile& location, std::ostream* out)
{
    *out << "PathName ";
    PrintValue(location.PathName, out);
    *out << ", FileName ";
    PrintValue(location.FileName, out);
}

std::optional<DataFile> DataFileLocation()
{
    TRegistry registry;
    if (!registry.OpenKey("\\Software\\Orvik\\Lumistrel", false) || !registry.ValueExists("PathName"))
        return std::nullopt;
    DataFile location{registry.ReadRawValue("PathName"), {}};
    // A missing FileName leaves the member as default-constructed, while a missing PathName has
    // already ended the search.
    if (registry.ValueExists("FileName"))
        location.FileName = registry.ReadRawValue("FileName");
    return location;
}

DataFile SampleDocumentLocation(const std::string& installFolder)
{
    return {Text(installFolder + "\\Lumistrel.orv"), Text("Lumistrel.orv")};
}

