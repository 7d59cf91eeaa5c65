#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/core.h"
#include "tools/scenerunner/pad_script.h"

// The spell script of the scene runner reads with the default key bindings.
TEST(SceneRunnerSpellsTest, TheSpellScriptReads)
{
    SetDataBlockDefaults();
    std::string script = std::string(QUENVARY_FIXTURES) + "/../../tools/scenerunner/spells.pad";
    std::vector<PadScriptStep> steps;
    char error[256] = "";
    EXPECT_TRUE(ReadPadScript(script.c_str(), &steps, error, sizeof error)) << error;
}
