#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tools/sampledata/sample_data.h"

// The chapter card, the stage result and the records pages draw a stage's small heading (the
// glyphs "stage", the number in cell 1 + stage, "!") over its title: both name the same stage.
// The last story stage's heading reads "final stage" and carries no number.
TEST(SampleScreenWordsTest, AStagesHeadingNumbersItAsItsTitleDoes)
{
    const std::vector<std::string>* glyphs = MenuSheetWords("font_04");
    const std::vector<std::string>* titles = MenuSheetWords("font_05");
    ASSERT_NE(glyphs, nullptr);
    ASSERT_NE(titles, nullptr);
    for (int stage = 0; stage < 5; stage++)
        EXPECT_EQ((*titles)[stage], (*glyphs)[0] + " " + (*glyphs)[1 + stage]) << "stage " << stage;
    EXPECT_EQ((*glyphs)[7] + " " + (*glyphs)[8], "final stage");
}
