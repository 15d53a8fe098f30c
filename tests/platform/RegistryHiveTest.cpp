// The store's files as other programs, damage and hostile hands leave them.
#include "RegistryFixture.h"

#include "tests/support/Together.h"
#include "tests/support/Unprivileged.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

using namespace std::string_literals;

// A key line without the lines of its parents, which the reader accepts; on the next write the
// parents get lines of their own, as UserKeyLines has them.
const std::string UserKeyLine = "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\n";

// A key line of Depth names below the root, each Name.
std::string KeyLineOfDepth(std::size_t depth, const std::string& name = "k")
{
    std::string line = "[HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i)
        line += "\\" + name;
    return line + "]\r\n";
}

// The path of Depth names below the root, for the registry object.
std::string PathOfDepth(std::size_t depth, const std::string& name = "k")
{
    std::string path;
    for (std::size_t i = 0; i < depth; ++i)
        path += "\\" + name;
    return path;
}

// Puts the little-endian byte order mark in front and a zero byte after each character, so "R"
// becomes 52 00. That is right for ASCII text only, where the high byte is zero.
std::string Utf16(const std::string& ascii)
{
    std::string text = "\xff\xfe";
    for (char c : ascii) {
        text += c;
        text += '\0';
    }
    return text;
}

struct DamagedCase {
    const char* name;
    std::string text;
    int line;
};

std::vector<DamagedCase> DamagedCases()
{
    const std::string& key = UserKeyLine;
    return {
        {"no header", key, 1},
        {"header of another version", "Windows Registry Editor Version 5.00\r\n\r\n" + key, 1},
        {"file of another version in UTF-16", Utf16("Windows Registry Editor Version 5.00\r\n\r\n" + key), 1},
        {"UTF-16 mark before the header", Utf16("REGEDIT4\r\n\r\n" + key), 1},
        {"two UTF-8 marks", "\xef\xbb\xbf\xef\xbb\xbfREGEDIT4\r\n", 1},
        {"value before any key", Head + "\"myTop\"=dword:00000003\r\n", 3},
        {"key of another root", Head + "[HKEY_LOCAL_MACHINE\\Software]\r\n", 3},
        {"root name run on", Head + "[HKEY_CURRENT_USERS\\Software]\r\n", 3},
        {"key deletion", Head + "[-HKEY_CURRENT_USER\\Software]\r\n", 3},
        {"empty key name", Head + "[HKEY_CURRENT_USER\\Software\\\\Orvik]\r\n", 3},
        {"key line without its bracket", Head + "[HKEY_CURRENT_USER\\Software\r\n", 3},
        {"stray line", Head + key + "myTop=3\r\n", 4},
        {"value deletion", Head + key + "\"myTop\"=-\r\n", 4},
        {"no equals sign", Head + key + "\"myTop\" dword:00000003\r\n", 4},
        {"unknown escape", Head + key + "\"PathName\"=\"C:\\Orvik\"\r\n", 4},
        {"string not closed", Head + key + "\"PathName\"=\"C:\r\n", 4},
        {"name not closed", Head + key + "\"PathName=\"C:\"\r\n", 4},
        {"text after a string", Head + key + "\"PathName\"=\"a\" b\r\n", 4},
        {"integer of nine digits", Head + key + "\"myTop\"=dword:000000003\r\n", 4},
        {"integer without digits", Head + key + "\"myTop\"=dword:\r\n", 4},
        {"integer not hex", Head + key + "\"myTop\"=dword:0000000g\r\n", 4},
        {"byte of three digits", Head + key + "\"Bin\"=hex:001\r\n", 4},
        {"byte not hex", Head + key + "\"Bin\"=hex:0g\r\n", 4},
        {"empty byte", Head + key + "\"Bin\"=hex:01,,02\r\n", 4},
        {"byte list ending in a backslash", Head + key + "\"Bin\"=hex:01,\\", 4},
        {"type not hex", Head + key + "\"Bin\"=hex(x):01\r\n", 4},
        {"type of nine digits", Head + key + "\"Bin\"=hex(100000000):01\r\n", 4},
        {"type not closed", Head + key + "\"Bin\"=hex(1:01\r\n", 4},
        {"unknown form", Head + key + "\"Bin\"=word:1\r\n", 4},
        {"keys 513 levels deep", Head + KeyLineOfDepth(513), 3},
        {"keys 10,000 levels deep", Head + KeyLineOfDepth(10000), 3},
        {"keys 100,000 levels deep", Head + KeyLineOfDepth(100000), 3},
        {"key name of 256 characters", Head + "[HKEY_CURRENT_USER\\Software\\" + std::string(256, 'n') + "]\r\n", 3},
        {"value name of 16,384 characters", Head + key + "\"" + std::string(16384, 'v') + "\"=\"x\"\r\n", 4},
    };
}

std::string NoticeText(const std::string& hive, int line, const std::string& aside)
{
    return "The registry file " + hive + " was damaged at line " + std::to_string(line) + ". It has been moved to " +
           aside + " and the settings start afresh.";
}

// The one file beside the hive, or nothing.
std::optional<std::string> AsideFile(const std::string& folder)
{
    std::optional<std::string> aside;
    for (const std::string& name : FolderEntries(folder))
        if (name != "HKEY_CURRENT_USER.reg") {
            // A second file turns the answer into a text that is no file name, so the callers'
            // checks fail and the message lists names that were found.
            if (aside)
                return "more than one: " + *aside + ", " + name;
            aside = name;
        }
    return aside;
}

// The first read moves the damaged file aside whole, says where once, and the store starts
// empty; the program's writes then go to a fresh file.
TEST_F(RegistryTest, DamagedFileIsMovedAsideAndToldOnce)
{
    for (const DamagedCase& c : DamagedCases()) {
        // The folder and the recorded dialogs start empty for each case; otherwise files moved
        // aside earlier would be found beside the hive and the count of one notice would not hold.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        dialogs.Clear();
        WriteWholeFile(HiveFile(), c.text);
        {
            TRegistry registry;
            // KeyExists is the first read, so it is the call that moves the file aside. OpenKey
            // then finds the fresh file, and the count of one notice below shows that it told
            // nothing more. The expectation sits inside ErrorOf, so a registry exception becomes a
            // text to compare.
            EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(registry.KeyExists(UserKey)) << c.name; }), "no error") << c.name;
            EXPECT_FALSE(registry.OpenKey(UserKey, false)) << c.name;
        }
        const std::optional<std::string> aside = AsideFile(dir.Path());
        ASSERT_TRUE(aside) << c.name;
        EXPECT_EQ(aside->rfind("HKEY_CURRENT_USER.reg.damaged-", 0), 0u) << *aside;
        // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would print both texts on a failure
        // and the key line of 100,000 levels alone has over 200,000 characters.
        EXPECT_TRUE(ReadWholeFile(dir.File(*aside)) == c.text) << c.name << ": kept whole";
        EXPECT_EQ(HiveText(), Head) << c.name;
        ASSERT_EQ(dialogs.Asked().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].kind, "message") << c.name;
        EXPECT_EQ(dialogs.Asked()[0].type, mtWarning) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].buttons, unsigned(mbOK)) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].text, NoticeText(HiveFile(), c.line, dir.File(*aside))) << c.name;

        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserKey, true)) << c.name;
        registry.WriteString("PathName", "new");
        registry.CloseKey();
        EXPECT_EQ(HiveText(), Head + UserKeyLines + "\"PathName\"=\"new\"\r\n\r\n") << c.name;
        EXPECT_EQ(dialogs.Asked().size(), 1u) << c.name << ": told once";
        EXPECT_EQ(AsideFile(dir.Path()), aside) << c.name;
    }
}

// A damaged file in a folder the program may not change: the error says so, and the file
// stays whole for a program that may.
TEST_F(RegistryTest, DamagedFileThatCannotBeMovedAsideRaisesTheError)
{
    WriteWholeFile(HiveFile(), "damaged");
    {
        // Mode 0555 lets the folder be read but no entry be added, renamed or removed. Root is not
        // held by that, hence the run without privileges, which hands back the error as text.
        FolderMode readOnly(dir.Path(), 0555);
        const std::string outcome = RunUnprivileged(dir.Path(), [] {
            TRegistry registry;
            return ErrorOf([&] { registry.KeyExists(UserKey); });
        });
        // The error joins two parts, where the damage is and why the move failed: the move needs
        // the lock first, and the lock is what the folder's mode refuses.
        EXPECT_EQ(outcome, "The registry file " + HiveFile() +
                               " is damaged at line 1 and cannot be moved aside. Cannot lock the registry file " +
                               HiveFile() + ": Permission denied");
    }
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
    EXPECT_EQ(HiveText(), "damaged");
    EXPECT_TRUE(dialogs.Asked().empty());
    // Outside the block the same file can be moved, so it now gives a notice instead of an error
    // and KeyExists answers.
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists(UserKey));
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

TEST_F(RegistryTest, EveryDamagedFileIsKept)
{
    // One object meets all three damages, so it has to see each time that the file under it has
    // changed. Each damaged file also needs a name of its own, or a later one would replace an
    // earlier one.
    TRegistry registry;
    for (const char* text : {"first damage", "second damage", "third damage"}) {
        WriteWholeFile(HiveFile(), text);
        registry.CreateKey(UserKey);
    }
    std::vector<std::string> kept;
    for (const std::string& name : FolderEntries(dir.Path()))
        if (name != "HKEY_CURRENT_USER.reg")
            kept.push_back(ReadWholeFile(dir.File(name)));
    // The names of the files need not sort in the order of the damages, so the contents are sorted
    // before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
    EXPECT_EQ(dialogs.Asked().size(), 3u);
}

// Programs that start together on one damaged file: one of them moves it aside and tells,
// the others find the fresh file.
TEST_F(RegistryTest, DamagedFileFoundByProgramsAtOnceIsMovedAsideOnce)
{
    constexpr int Programs = 4;
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        WriteWholeFile(HiveFile(), "damaged " + std::to_string(round));
        // Each program answers with a number: 2 if the key was found, which must not happen, or 10
        // plus the notices it gave. The notices are cleared first so that each counts its own.
        const std::vector<int> statuses = RunTogether(Programs, [&](int) {
            dialogs.Clear();
            TRegistry registry;
            return registry.KeyExists(UserKey) ? 2 : 10 + static_cast<int>(dialogs.Asked().size());
        });
        int told = 0;
        // With four programs the statuses must be one 11 and three 10s, in whichever order, so
        // what they have over 10 adds up to 1. A status below 10 ends the test, since it is no
        // count of notices.
        for (const int status : statuses) {
            ASSERT_GE(status, 10) << "round " << round;
            told += status - 10;
        }
        EXPECT_EQ(told, 1) << "round " << round;
        const std::optional<std::string> aside = AsideFile(dir.Path());
        ASSERT_TRUE(aside) << "round " << round;
        EXPECT_EQ(ReadWholeFile(dir.File(*aside)), "damaged " + std::to_string(round));
        EXPECT_EQ(HiveText(), Head);
    }
}

struct ReadableCase {
    const char* name;
    std::string text;
};

// Forms other editors leave that the stand-in reads as they stand: any line end and a UTF-8
// mark. Writing puts the file in the stand-in's own form.
TEST_F(RegistryTest, ReadsEveryLineEndAndAUtf8Mark)
{
    // The binary value runs over two lines: the backslash after the last comma continues it, and
    // the two spaces before 03 are skipped.
    const std::vector<std::string> lines = {"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]",
                                            "\"myTop\"=dword:00000003", "\"Long\"=hex:01,02,\\", "  03",
                                            "\"PathName\"=\"C:\\\\a.orv\""};
    const auto joined = [&](const std::string& lineEnd) {
        std::string text;
        for (const std::string& line : lines)
            text += line + lineEnd;
        return text;
    };
    const std::string mark = "\xef\xbb\xbf";
    const std::vector<ReadableCase> cases = {
        {"CR LF", joined("\r\n")},
        {"LF", joined("\n")},
        {"CR", joined("\r")},
        {"mixed line ends", "REGEDIT4\r\n\n[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\"myTop\"=dword:00000003\n"
                            "\"Long\"=hex:01,02,\\\r\n  03\r\"PathName\"=\"C:\\\\a.orv\""},
        {"UTF-8 mark", mark + joined("\r\n")},
        {"UTF-8 mark and CR", mark + joined("\r")},
        {"last line without its end", joined("\r\n").substr(0, joined("\r\n").size() - 2)},
    };
    for (const ReadableCase& c : cases) {
        std::filesystem::remove(HiveFile());
        dialogs.Clear();
        WriteWholeFile(HiveFile(), c.text);
        TRegistry registry;
        ASSERT_EQ(ErrorOf([&] { EXPECT_TRUE(registry.OpenKey(UserKey, false)) << c.name; }), "no error") << c.name;
        EXPECT_EQ(registry.ReadInteger("myTop"), 3) << c.name;
        EXPECT_EQ(registry.ReadBinaryData("Long"), "\x01\x02\x03") << c.name;
        EXPECT_EQ(registry.ReadString("PathName"), "C:\\a.orv") << c.name;
        EXPECT_EQ(HiveText(), c.text) << c.name << ": reading changes nothing";
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"HKEY_CURRENT_USER.reg"}) << c.name;
        EXPECT_TRUE(dialogs.Asked().empty()) << c.name;

        // The first write puts the whole file in the store's form: the mark goes, every line ends
        // in CR LF, the parents get their lines and the bytes join on one line. Values keep their
        // order and the new one goes last; 150 is hex 96, padded to eight digits.
        registry.WriteInteger("myLeft", 150);
        registry.CloseKey();
        EXPECT_EQ(HiveText(), Head + UserKeyLines + "\"myTop\"=dword:00000003\r\n"
                                                    "\"Long\"=hex:01,02,03\r\n"
                                                    "\"PathName\"=\"C:\\\\a.orv\"\r\n"
                                                    "\"myLeft\"=dword:00000096\r\n\r\n")
            << c.name;
    }
}

struct LimitCase {
    const char* name;
    std::string openFirst;  // the key open before, or empty
    std::string key;        // created, relative to that key
    bool created;
};

// The system's own limits: key names of 255 characters, 512 levels of keys, value names of
// 16,383 characters.
TEST_F(RegistryTest, KeysAndValueNamesWithinTheSystemsLimits)
{
    const std::string name255(255, 'n');
    // Levels count from the root, whatever key is open: 500 open levels and 12 relative ones make
    // 512 and pass, 500 and 13 make 513 and fail. A relative key starts without a backslash.
    const std::vector<LimitCase> keys = {
        {"512 levels", "", PathOfDepth(512), true},
        {"513 levels", "", PathOfDepth(513), false},
        {"512 levels below an open key 500 deep", PathOfDepth(500), "k\\k\\k\\k\\k\\k\\k\\k\\k\\k\\k\\k", true},
        {"513 levels below an open key 500 deep", PathOfDepth(500), "k\\k\\k\\k\\k\\k\\k\\k\\k\\k\\k\\k\\k", false},
        {"key name of 255 characters", "", "\\Software\\" + name255, true},
        {"key name of 256 characters", "", "\\Software\\" + name255 + "n", false},
    };
    for (const LimitCase& c : keys) {
        std::filesystem::remove(HiveFile());
        TRegistry registry;
        if (!c.openFirst.empty()) {
            ASSERT_TRUE(registry.OpenKey(c.openFirst, true)) << c.name;
        }
        // Taken after the first key was created, so a refused key must leave those 500 levels as
        // they are and add none of its own, not even the ones within the limit.
        const std::string before = ReadWholeFile(HiveFile());
        EXPECT_EQ(ErrorOf([&] { registry.CreateKey(c.key); }), c.created ? "no error" : "Failed to create key " + c.key)
            << c.name;
        EXPECT_EQ(registry.KeyExists(c.key), c.created) << c.name;
        EXPECT_EQ(ErrorOf([&] { registry.OpenKey(c.key, true); }), c.created ? "no error" : "Failed to create key " + c.key)
            << c.name;
        if (!c.created) {
            EXPECT_FALSE(registry.OpenKey(c.key, false)) << c.name;
            EXPECT_EQ(ReadWholeFile(HiveFile()), before) << c.name << ": nothing created";
        }
    }

    struct ValueName {
        const char* name;
        std::string value;
        bool written;
    };
    const std::vector<ValueName> values = {
        {"value name of 16,383 characters", std::string(16383, 'v'), true},
        {"value name of 16,384 characters", std::string(16384, 'v'), false},
    };
    // The key is created before the value is refused, so its lines are in the file either way and
    // only the value's line is missing.
    for (const ValueName& c : values) {
        std::filesystem::remove(HiveFile());
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserKey, true));
        EXPECT_EQ(ErrorOf([&] { registry.WriteString(c.value, "x"); }),
                  c.written ? "no error" : "Failed to set data for '" + c.value + "'")
            << c.name;
        EXPECT_EQ(registry.ValueExists(c.value), c.written) << c.name;
        registry.CloseKey();
        EXPECT_EQ(HiveText(), Head + UserKeyLines + (c.written ? "\"" + c.value + "\"=\"x\"\r\n" : "") + "\r\n")
            << c.name;
    }
}

// A hive at every limit at once reads, and is written back, whole.
TEST_F(RegistryTest, HiveAtTheLimitsIsWrittenBackWhole)
{
    const std::string longKey(255, 'n');
    const std::string longValue(16383, 'v');
    std::string text = Head + KeyLineOfDepth(512, "d") + "\"" + longValue + "\"=\"x\"\r\n\r\n" +
                       "[HKEY_CURRENT_USER\\" + longKey + "]\r\n\r\n";
    WriteWholeFile(HiveFile(), text);
    std::string expected = Head;
    // The file read has a line for the deepest key only; written back, every level has its own,
    // from [HKEY_CURRENT_USER\d] down to depth 512, which carries the old value and then the added
    // one. The long key keeps its place after them. The text runs to over 270,000 characters, so
    // the comparison below again avoids printing it.
    for (std::size_t depth = 1; depth <= 512; ++depth) {
        expected += KeyLineOfDepth(depth, "d");
        if (depth == 512)
            expected += "\"" + longValue + "\"=\"x\"\r\n\"added\"=dword:00000001\r\n";
        expected += "\r\n";
    }
    expected += "[HKEY_CURRENT_USER\\" + longKey + "]\r\n\r\n";
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(PathOfDepth(512, "d"), false));
        EXPECT_EQ(registry.ReadString(longValue), "x");
        registry.WriteInteger("added", 1);
    }
    EXPECT_TRUE(HiveText() == expected);
    EXPECT_TRUE(dialogs.Asked().empty());
}

// Sets the file's time of last change, to the nanosecond.
void SetModified(const std::string& path, const timespec& time)
{
    // utimensat takes the time of last access first and that of last change second; both get the
    // same. A failed ASSERT_EQ leaves only this function, and the calling test goes on.
    const timespec times[2] = {time, time};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec Modified(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mtim;
}

struct ChangeCase {
    const char* name;
    // True puts the stamp an hour back before the first read, so that a later change would not
    // normally share it; false leaves the stamp of the moment the file was written.
    bool readLongAfterItsChange;
    // Changes the file under the open object.
    std::function<void(const std::string& hive, const timespec& stamp)> change;
    std::string seen;
};

// A file is read again only when its identity, size or time stamp tells that it changed,
// or when its time stamp is too close to the read to tell a later change in place.
TEST_F(RegistryTest, AFileIsReadAgainOnlyWhenItMayHaveChanged)
{
    // old-1 and new-1 have five characters each, so exchanging them keeps the file's size; newer-1
    // makes it two bytes longer.
    const auto hiveOf = [](const std::string& path) {
        return Head + UserKeyLine + "\"PathName\"=\"" + path + "\"\r\n";
    };
    const auto inPlace = [&](const std::string& path, bool keepStamp) {
        // Captured by copy: path refers to a string that is gone once the case table is built,
        // while the change runs later, in the loop.
        return [=](const std::string& hive, const timespec& stamp) {
            WriteWholeFile(hive, hiveOf(path));
            if (keepStamp)
                SetModified(hive, stamp);
        };
    };
    const std::vector<ChangeCase> cases = {
        // The file's stamp says it is the file that was read, so it is not read again.
        {"same size and time stamp", true, inPlace("new-1", true), "old-1"},
        {"rewritten with another size", true, inPlace("newer-1", true), "newer-1"},
        {"rewritten with a new time stamp", true, inPlace("new-1", false), "new-1"},
        {"replaced by another file of the same size and time stamp", true,
         [&](const std::string& hive, const timespec& stamp) {
             // The rename puts a different file under the hive's name, with size and time stamp
             // equal to the old one's, so its identity alone tells the change.
             WriteWholeFile(hive + ".other", hiveOf("new-1"));
             SetModified(hive + ".other", stamp);
             std::filesystem::rename(hive + ".other", hive);
         },
         "new-1"},
        {"rewritten within the time stamp it was read in", false, inPlace("new-1", true), "new-1"},
    };
    for (const ChangeCase& c : cases) {
        std::filesystem::remove(HiveFile());
        WriteWholeFile(HiveFile(), hiveOf("old-1"));
        if (c.readLongAfterItsChange) {
            timespec anHourAgo{};
            clock_gettime(CLOCK_REALTIME, &anHourAgo);
            anHourAgo.tv_sec -= 3600;
            SetModified(HiveFile(), anHourAgo);
        }
        const timespec stamp = Modified(HiveFile());
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserKey, false)) << c.name;
        // This read makes sure the object has seen the old file. The next one, with the key still
        // open, shows whether the file was read again or old-1 was kept.
        EXPECT_EQ(registry.ReadString("PathName"), "old-1") << c.name;
        c.change(HiveFile(), stamp);
        EXPECT_EQ(registry.ReadString("PathName"), c.seen) << c.name;
    }
}

} // namespace
