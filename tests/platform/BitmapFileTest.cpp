/*
 * Checks that SaveBitmapFile either leaves a file that starts as a BMP or throws. One test runs it
 * inside RunWithFileSizeLimit, which hands the result back as text, and the other saves to
 * drive-letter paths and reads the file through HostPath.
 */
#include "platform/BitmapFile.h"
#include "platform/Exceptions.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The graph's picture saved where the file may not grow past a limit: a write that fails is
// the I/O error, and the old file stays whole.
TEST(BitmapFile, ASaveThatCannotBeWrittenInFullKeepsTheOldFile)
{
    struct Case {
        const char* name;
        rlim_t limit;
        std::string outcome;
    };
    // The pixels alone need at least 500 x 536 x 3 = 804,000 bytes. A limit of 10 ends inside the
    // 14-byte BMP file header, and 4096 ends among the pixels.
    const Case cases[] = {
        {"no room for the header", 10, "exception: Disk full"},
        {"no room for the pixels", 4096, "exception: Disk full"},
        {"room for all of it", RLIM_INFINITY, "saved"},
    };
    QImage picture(500, 536, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const Case& c : cases) {
        TempDir folder;
        const std::string path = folder.File("graph.bmp");
        // Without old content a failed save could not be told from one that emptied the file.
        WriteWholeFile(path, "old picture");
        const std::string outcome = RunWithFileSizeLimit(c.limit, [&] {
            SaveBitmapFile(picture, path);
            return std::string("saved");
        });
        EXPECT_EQ(outcome, c.outcome) << c.name;
        if (c.outcome == "saved") {
            EXPECT_EQ(ReadWholeFile(path).substr(0, 2), "BM") << c.name;
        } else {
            EXPECT_EQ(ReadWholeFile(path), "old picture") << c.name;
        }
    }
}

class BitmapFileOnDrives : public DrivesTest {};

TEST_F(BitmapFileOnDrives, SavedOnAWindowsPath)
{
    QImage picture(500, 536, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Orvik\\graph.bmp", "saved"},
        {"Q:\\graph.bmp", "Invalid filename"},
    };
    for (const auto& [path, outcome] : cases) {
        // Only drive C gets a folder, so the path on Q has to fail.
        MakeFolder("c:/Orvik");
        std::string saved = "saved";
        try {
            SaveBitmapFile(picture, path);
            EXPECT_EQ(ReadWholeFile(HostPath(path)).substr(0, 2), "BM") << path;
        } catch (const EInOutError& error) {
            saved = error.Message();
        }
        EXPECT_EQ(saved, outcome) << path;
    }
}

} // namespace
