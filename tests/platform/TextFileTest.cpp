#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadAllLines(const std::string& path)
{
    TextFileReader reader(path);
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextFileReader, LineRules)
{
    const std::vector<LineCase> cases = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF alone", "a\nb\n", {"a", "b"}},
        {"lone CR dropped", "a\rb\r\nc", {"ab", "c"}},
        {"CR at the very end", "a\r", {"a"}},
        {"missing last line end", "a\r\nb", {"a", "b"}},
        {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"Ctrl-Z ends the file", "a\r\nb\x1a" "c\r\nd\r\n", {"a", "b"}},
        {"Ctrl-Z first", "\x1a" "abc", {}},
        {"empty file", "", {}},
        {"8-bit characters", "\xe9t\xe9\r\n", {"\xe9t\xe9"}},
    };
    TempDir dir;
    for (const LineCase& c : cases) {
        const std::string path = dir.File("lines.txt");
        WriteWholeFile(path, c.bytes);
        EXPECT_EQ(ReadAllLines(path), c.lines) << c.name;
    }
}

TEST(TextFileReader, ReadingAtTheEndGivesEmptyText)
{
    TempDir dir;
    WriteWholeFile(dir.File("one.txt"), "only\r\n");
    TextFileReader reader(dir.File("one.txt"));
    EXPECT_EQ(reader.ReadLine(), "only");
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextFileReader, LongLine)
{
    TempDir dir;
    const std::string line(3000000, 'x');
    WriteWholeFile(dir.File("long.txt"), line + "\r\nnext");
    EXPECT_EQ(ReadAllLines(dir.File("long.txt")), (std::vector<std::string>{line, "next"}));
}

TEST(TextFileReader, OpenFailures)
{
    TempDir dir;
    try {
        TextFileReader reader(dir.File("missing.orv"));
        FAIL();
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), 2);
        EXPECT_EQ(error.Message(), "File not found");
    }
    EXPECT_THROW(TextFileReader reader(dir.Path()), EInOutError);
}

TEST(InOutErrorText, Codes)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {2, "File not found"},      {3, "Invalid filename"},        {4, "Too many open files"},
        {5, "File access denied"},  {100, "Read beyond end of file"}, {101, "Disk full"},
        {106, "Invalid numeric input"}, {32, "I/O error 32"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(InOutErrorText(code), text);
}

TEST(TextFileWriter, WritesCrLfLines)
{
    TempDir dir;
    {
        TextFileWriter writer(dir.File("out.txt"));
        writer.WriteLine("Orvik Graph v4.0");
        writer.WriteLine("");
        writer.WriteLine("1.5");
        writer.Commit();
    }
    EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), "Orvik Graph v4.0\r\n\r\n1.5\r\n");
}

TEST(TextFileWriter, WithoutCommitTheOldFileStays)
{
    TempDir dir;
    WriteWholeFile(dir.File("doc.orv"), "old text\r\n");
    try {
        TextFileWriter writer(dir.File("doc.orv"));
        writer.WriteLine("new");
        throw std::runtime_error("failure halfway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadWholeFile(dir.File("doc.orv")), "old text\r\n");
}

TEST(TextFileWriter, AFailedSaveLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::string old = "Orvik Graph v4.0\r\n1\r\n2\r\n";
    WriteWholeFile(dir.File("doc.orv"), old);
    bool failed = false;
    {
        FileSizeLimit limit(4096);
        try {
            TextFileWriter writer(dir.File("doc.orv"));
            for (int i = 0; i < 100000; ++i)
                writer.WriteLine("1234567890");
            writer.Commit();
        } catch (const EInOutError& error) {
            failed = true;
            EXPECT_EQ(error.Message(), "Disk full");
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadWholeFile(dir.File("doc.orv")), old);
}

TEST(TextFileWriter, CreateInMissingFolderFails)
{
    TempDir dir;
    EXPECT_THROW(TextFileWriter writer(dir.File("no/such/folder/doc.orv")), EInOutError);
}

TEST(FileExists, FilesOnly)
{
    TempDir dir;
    WriteWholeFile(dir.File("a.orv"), "x");
    EXPECT_TRUE(FileExists(dir.File("a.orv")));
    EXPECT_FALSE(FileExists(dir.File("b.orv")));
    EXPECT_FALSE(FileExists(dir.Path()));
}

} // namespace
