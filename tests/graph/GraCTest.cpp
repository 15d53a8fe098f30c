/*
 * Pins the two mappings between graph types and old codes, and the globals that ResetDocumentState
 * leaves behind. Both mappings merge several inputs into one result, so a type does not always
 * survive the way there and back.
 */
#include "graph/graC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GraphTypeToOldCode, Map)
{
    const std::vector<std::pair<Integer, Integer>> cases = {
        {5, 1}, {6, 2}, {7, 5}, {8, 4}, {17, 3}, {20, 3}, {24, 3}, {0, 3}, {9, 3}, {-1, 3},
    };
    for (const auto& [code, old] : cases)
        EXPECT_EQ(GraphTypeToOldCode(code), old) << code;
}

TEST(OldCodeToGraphType, Map)
{
    // Values on either side of the known codes, -1 and 9, fall back to 5, the type that 0 and 1
    // give.
    const std::vector<std::pair<Integer, Integer>> cases = {
        {0, 5}, {1, 5}, {2, 6}, {3, 17}, {4, 8}, {5, 7}, {6, 18}, {7, 24}, {8, 22}, {9, 5}, {100, 5}, {-1, 5},
    };
    for (const auto& [old, code] : cases)
        EXPECT_EQ(OldCodeToGraphType(old), code) << old;
}

TEST(CodeMaps, RoundTrips)
{
    // Fit types share old code 3, and 3 maps back to 17, so a power fit returns as a linear one.
    EXPECT_EQ(OldCodeToGraphType(GraphTypeToOldCode(gtPowerFit)), gtLinearFit);
    for (Integer code : {gtLine, gtBar, gtBarAndLine, gtOnlyPoints})
        EXPECT_EQ(OldCodeToGraphType(GraphTypeToOldCode(code)), code);
}

TEST(DocumentState, ValuesAtProgramStart)
{
    ResetDocumentState();
    EXPECT_EQ(CurrentDataSet, 1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(GraphType[k], 5);
    EXPECT_EQ(XGridCount, 8);
    EXPECT_EQ(YLabelDivisions, 4);
    EXPECT_EQ(DocFileName, "NoName.orv");
    EXPECT_EQ(DocPathName, "");
    EXPECT_EQ(MainTitle, "Orvik Graph v4.0 Main Title");
    EXPECT_EQ(YAxisTitle, "Y - Axis Title (Units)");
    EXPECT_EQ(XAxisTitle, "X - Axis Title (Units)");
    EXPECT_EQ(Xmax, 0);
    EXPECT_EQ(WindowTop, 3);
    EXPECT_EQ(WindowLeft, 150);
    EXPECT_TRUE(SyncRadiosOnShow);
    EXPECT_FALSE(SaveQueryAnswered);
    EXPECT_FALSE(OpenDocAtStart);
}

} // namespace
