/*
 * Tests the reading and writing of text files by line, the texts of I/O errors and the use of
 * Windows paths. Reader tests write raw bytes and compare the lines that ReadAllLines collects.
 * Writer tests go mostly through SaveLines, which turns success, a missing Commit or an I/O error
 * into a text, and then check the bytes on disk. The rule behind them is that new text takes
 * effect at Commit and a failed save leaves the old file alone, except where the folder forbids a
 * replacement and the file is written over directly.
 */
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Eof is asked before each ReadLine, so a file that ends in a line end gives no extra empty line:
// "a\nb\n" yields two lines.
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
    // LF alone ends a line, and CRs are dropped wherever they stand: "\r\r\n\r\nx" gives "", ""
    // and "x". A last line without LF still counts. The literals are split after \x1a because a
    // following letter such as c would be read as another hexadecimal digit.
    const std::vector<LineCase> cases = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF alone", "a\nb\n", {"a", "b"}},
        {"lone CR dropped", "a\rb\r\nc", {"ab", "c"}},
        {"two CRs before the LF", "a\r\r\nb\r\n", {"a", "b"}},
        {"CR LF after a line of CRs only", "\r\r\n\r\nx", {"", "", "x"}},
        {"lines about eight characters long", "abcdefgh\r\nabcdefghi\nabcdefg\r\n0123456789abcdef\r\n",
         {"abcdefgh", "abcdefghi", "abcdefg", "0123456789abcdef"}},
        {"a lone CR after eight characters", "abcdefgh\rij\r\nk", {"abcdefghij", "k"}},
        {"a lone CR as the last character", "abcdefghij\r", {"abcdefghij"}},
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
    // Reading past the end is no error, and repeating it changes nothing.
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextFileReader, LongLine)
{
    TempDir dir;
    // At 3000000 characters the line spans three blocks of 1048576 bytes, so it must be joined
    // from several reads.
    const std::string line(3000000, 'x');
    WriteWholeFile(dir.File("long.txt"), line + "\r\nnext");
    EXPECT_EQ(ReadAllLines(dir.File("long.txt")), (std::vector<std::string>{line, "next"}));
}

// The file is read a block at a time: a CR LF, a lone CR or a line split by the end of a
// block reads as anywhere else.
TEST(TextFileReader, LinesAcrossTheReadBlocks)
{
    // Must equal the block size of the reader. With another value the split would fall inside a
    // block and the cases would pass without testing it.
    const std::size_t block = std::size_t(1) << 20;
    struct SplitCase {
        const char* name;
        std::string atTheSplit;
        std::vector<std::string> lines;
    };
    // The leading "a" of each first line stands for the long filler put in front of the case's
    // text.
    const std::vector<SplitCase> cases = {
        {"CR LF split", "\r\nb", {"a", "b"}},
        {"lone CR at the split", "\rb\r\n", {"ab"}},
        {"LF at the split", "\nb", {"a", "b"}},
        {"Ctrl-Z after the split", "\r\nb\x1a" "c", {"a", "b"}},
    };
    TempDir dir;
    for (const SplitCase& c : cases) {
        // The text of the case starts at the last byte of the first block.
        const std::string first(block - 1, 'a');
        WriteWholeFile(dir.File("split.txt"), first + c.atTheSplit);
        std::vector<std::string> expected = c.lines;
        // Puts the filler in place of that "a": "ab" becomes 1048575 times a, then b.
        expected[0] = first + expected[0].substr(1);
        EXPECT_EQ(ReadAllLines(dir.File("split.txt")), expected) << c.name;
    }
}

TEST(TextFileReader, OpenFailures)
{
    TempDir dir;
    try {
        TextFileReader reader(dir.File("missing.orv"));
        // Reached only if the constructor did not throw; it records the failure and leaves the
        // test.
        FAIL();
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), 2);
        EXPECT_EQ(error.Message(), "File not found");
    }
    // A folder is refused as well, though here the error code is left open.
    EXPECT_THROW(TextFileReader reader(dir.Path()), EInOutError);
}

TEST(InOutErrorText, Codes)
{
    // A code without a text of its own, such as 32, falls back to its number.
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
        // The inner block destroys the writer before the file is read back.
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
        // Unwinding destroys the writer without a Commit, as an error in the middle of a real save
        // would.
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
    // Shows that an error really came; without it the test would also pass if the writer reported
    // nothing.
    bool failed = false;
    {
        // The 100000 lines take 1200000 bytes, far past this limit. The block lifts the limit
        // again before the checks, and the error may come from WriteLine or from Commit.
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

// A save by a user whom the permissions bind: the folder's and the old file's modes decide
// between the replace on Commit, the plain write over the old file, and the refusal.
struct PermissionCase {
    const char* name;
    mode_t folderMode;
    mode_t targetMode; // 0: no file before the save
    int lines;
    bool commit;
    rlim_t sizeLimit; // 0: none
    std::string outcome; // "saved", "not committed", or the message of the I/O error
    std::string content; // the file's bytes afterwards
    const char* file;    // "new file", "same file" (the old one, written over or not), "no file"
};

// The exact bytes SaveLines writes for the same count, so the two must change together. A line
// with a one-digit number takes 8 bytes.
std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// The writer is built inside the try, so a failure to open, to write or to commit comes back as
// the error's message. A plain text also passes easily out of the helpers that run this under
// other rights or limits.
std::string SaveLines(const std::string& path, int lines, bool commit = true)
{
    try {
        TextFileWriter writer(path);
        for (int i = 1; i <= lines; ++i)
            writer.WriteLine("line " + std::to_string(i));
        // Returning here destroys the writer uncommitted.
        if (!commit)
            return "not committed";
        writer.Commit();
        return "saved";
    } catch (const EInOutError& error) {
        return error.Message();
    }
}

// The inode number tells a file written in place from one put in its stead, which equal bytes
// could not show. Empty if there is no file.
std::optional<ino_t> FileIdentity(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_ino;
}

const char* WhichFile(std::optional<ino_t> before, std::optional<ino_t> after)
{
    if (!after)
        return "no file";
    // With no file before and one after, the empty optional differs from the number, so the answer
    // is "new file".
    return before == after ? "same file" : "new file";
}

TEST(TextFileWriter, SavingUnderTheUsersPermissions)
{
    const std::string old = "old text\r\n";
    const int many = 100000;
    // In a read-only folder no second file can be made, so the old one is written over and a full
    // disk leaves its first 4096 bytes of new text. In a writable folder a replacement would be
    // possible even for a read-only file, yet the save must be refused.
    const std::vector<PermissionCase> cases = {
        {"read-only folder, writable file: written over in full", 0555, 0666, 3, true, 0, "saved", NumberedLines(3),
         "same file"},
        {"read-only folder, writable file, disk full part way: a shortened file", 0555, 0666, many, true, 4096,
         "Disk full", NumberedLines(many).substr(0, 4096), "same file"},
        {"read-only folder, read-only file", 0555, 0444, 3, true, 0, "File access denied", old, "same file"},
        {"read-only folder, no file", 0555, 0, 3, true, 0, "File access denied", "", "no file"},
        {"writable folder: the file is replaced on Commit", 0777, 0666, 3, true, 0, "saved", NumberedLines(3),
         "new file"},
        {"writable folder, no Commit: the old file stays", 0777, 0666, 3, false, 0, "not committed", old,
         "same file"},
        {"writable folder, disk full part way: the old file stays whole", 0777, 0666, many, true, 4096,
         "Disk full", old, "same file"},
        {"writable folder, read-only file", 0777, 0444, 3, true, 0, "File access denied", old, "same file"},
    };
    for (const PermissionCase& c : cases) {
        TempDir dir;
        const std::string path = dir.File("doc.orv");
        if (c.targetMode) {
            WriteWholeFile(path, old);
            // Set after the file is written, since mode 0444 could stop the write; chmod also
            // gives the exact mode whatever the umask.
            chmod(path.c_str(), c.targetMode);
        }
        // Taken before the save, to be compared with the identity afterwards.
        const std::optional<ino_t> before = FileIdentity(path);
        std::string outcome;
        {
            // Applied only once the old file is in place, and ended before the checks.
            FolderMode mode(dir.Path(), c.folderMode);
            // Permission bits do not bind root, so the save has to run as another user for the
            // modes to matter.
            outcome = RunUnprivileged(dir.Path(), [&] {
                // Made inside the lambda, so the limit covers the save and nothing else.
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit)
                    limit.emplace(c.sizeLimit);
                return SaveLines(path, c.lines, c.commit);
            });
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
        // For a case without a file the content is empty, so it is the identity check below that
        // tells a missing file from an empty one.
        EXPECT_EQ(ReadWholeFile(path), c.content) << c.name;
        EXPECT_STREQ(WhichFile(before, FileIdentity(path)), c.file) << c.name;
    }
}

struct SizeLimitCase {
    const char* name;
    int lines;
    rlim_t limit;
};

// ulimit -f under the program's own set-up: the write that passes the limit fails as on a full
// disk instead of ending the process by SIGXFSZ.
TEST(TextFileWriter, PastTheFileSizeLimitTheSaveFailsAsDiskFull)
{
    const std::string old = "old text\r\n";
    // Three lines take 24 bytes, more than the 16 allowed, but reach the disk only at Commit. The
    // 100000 lines pass their limit while lines are still being written. With a limit of 0 the
    // first byte already fails.
    const std::vector<SizeLimitCase> cases = {
        {"passed by the last write, at Commit", 3, 16},
        {"passed by a write before Commit", 100000, 4096},
        {"no byte allowed", 3, 0},
    };
    for (const SizeLimitCase& c : cases) {
        TempDir dir;
        const std::string path = dir.File("doc.orv");
        WriteWholeFile(path, old);
        const std::string outcome = RunWithFileSizeLimit(c.limit, [&] { return SaveLines(path, c.lines); });
        EXPECT_EQ(outcome, "Disk full") << c.name;
        // The failed save must not have touched the old file, wherever the limit struck.
        EXPECT_EQ(ReadWholeFile(path), old) << c.name;
    }
}

TEST(TextFileWriter, CreateInMissingFolderFails)
{
    TempDir dir;
    // The writer makes no folders, so the constructor itself throws.
    EXPECT_THROW(TextFileWriter writer(dir.File("no/such/folder/doc.orv")), EInOutError);
}

TEST(FileExists, FilesOnly)
{
    TempDir dir;
    WriteWholeFile(dir.File("a.orv"), "x");
    EXPECT_TRUE(FileExists(dir.File("a.orv")));
    EXPECT_FALSE(FileExists(dir.File("b.orv")));
    // A folder exists on disk but does not count as a file.
    EXPECT_FALSE(FileExists(dir.Path()));
}

class TextFilesOnDrives : public DrivesTest {};

TEST_F(TextFilesOnDrives, FileExistsOnWindowsPaths)
{
    MakeFolder("c:/Orvik");
    WriteWholeFile(OnDrives("c:/Orvik/Lumistrel.orv"), "x");
    // Either kind of slash and either case of the drive letter lead to the same file, and a host
    // path is taken as it is. A folder and a missing drive both give false.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"C:\\Orvik\\Lumistrel.orv", true},
        {"c:/Orvik/Lumistrel.orv", true},
        {"C:\\Orvik\\Other.orv", false},
        {"C:\\Orvik", false},
        {"D:\\Orvik\\Lumistrel.orv", false},
        {OnDrives("c:/Orvik/Lumistrel.orv"), true},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(FileExists(path), exists) << path;
}

struct DrivePathCase {
    const char* name;
    std::string path;
    std::string outcome; // "read back", or the message of the I/O error
};

TEST_F(TextFilesOnDrives, WrittenAndReadOnWindowsPaths)
{
    // Drive D: exists from here on, while Q: is never made, so the last case meets a missing
    // drive.
    MakeFolder("d:");
    const std::vector<DrivePathCase> cases = {
        {"drive C:", "C:\\Orvik\\doc.orv", "read back"},
        {"drive D: with forward slashes", "d:/doc.orv", "read back"},
        {"folder missing", "C:\\Nowhere\\doc.orv", "Invalid filename"},
        {"drive missing", "Q:\\doc.orv", "Invalid filename"},
    };
    for (const DrivePathCase& c : cases) {
        MakeFolder("c:/Orvik");
        std::string outcome = SaveLines(c.path, 2);
        // A saved file is checked twice: through the reader with the Windows path, and byte for
        // byte at its place on the host. The second check would catch a writer and reader that
        // agree on a wrong place.
        if (outcome == "saved") {
            const std::vector<std::string> lines = ReadAllLines(c.path);
            outcome = lines == std::vector<std::string>{"line 1", "line 2"} ? "read back" : "read other lines";
            EXPECT_EQ(ReadWholeFile(HostPath(c.path)), NumberedLines(2)) << c.name;
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
    try {
        TextFileReader reader("Q:\\doc.orv");
        ADD_FAILURE() << "a file read on a missing drive";
    } catch (const EInOutError& error) {
        // Reading on a missing drive reports code 2, file not found, whereas the writing case
        // above gets "Invalid filename", the text of code 3.
        EXPECT_EQ(error.ErrorCode(), 2);
    }
}

} // namespace
