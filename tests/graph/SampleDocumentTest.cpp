/*
 * Loads the sample document from the package folder, computes the fits of its first two data sets
 * and saves a copy that must equal the source byte for byte, with no message or beep on the way.
 */
#include "graph/dataC/Fits.h"
#include "graph/dataC/OrvFile.h"
#include "tests/support/GridFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

const std::string SamplePath = std::string(LUMI_SOURCE_DIR) + "/package/Lumistrel.orv";

class SampleDocument : public GridFixture {};

TEST_F(SampleDocument, OpensWithItsFitsAndSavesUnchanged)
{
    ScriptedDialogs dialogs;
    LoadOrvFile(SamplePath);
    EXPECT_EQ(NumRows, 11);
    EXPECT_EQ(MainTitle, "Spring and Rubber Band Under Load");
    EXPECT_EQ(GraphType[1], 17);
    EXPECT_EQ(GraphType[2], 18);
    for (int set : {1, 2}) {
        ComputeFit(set);
        EXPECT_FALSE(FitTooFewPoints || FitDomainError) << set;
        EXPECT_GT(FitCoef[set][6], 0.99L) << set;
    }
    TempDir dir;
    // Saved after the fits, so equal files also show that computing them changes nothing that is
    // written.
    SaveOrvFile(dir.File("copy.orv"));
    EXPECT_EQ(ReadWholeFile(dir.File("copy.orv")), ReadWholeFile(SamplePath));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(dialogs.Beeps().empty());
}

} // namespace
