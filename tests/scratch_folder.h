// A scratch working folder per test, so file tests never see each other's "Data\\" files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include "support/scratch_folder.h"

struct ScratchFolderTest : testing::Test {
    char previous[1024] = {};
    std::string root;
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        root = MakeScratchFolder("test");
        ASSERT_FALSE(root.empty());
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(previous), 0);
        RemoveScratchFolder(root);
    }
};
