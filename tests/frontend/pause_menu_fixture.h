// A stage in play on the sample data (in a scratch folder of its own, since the menu saves), with
// the pause menu driven by the keyboard under the default bindings: Q pause, Z decide, X cancel,
// C jump and the arrows.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/frontend/menu_scene_fixture.h"

struct PauseMenuTest : MenuSceneTest {
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        NoDamageMode = 0;
        KeepSavedCredit = 0;
        PointTotal = 0;
        AllCredit = 0;
        // The clock the menu shows, the stage's and the run's, counts on from the tests before:
        // the retry that enters the stage keeps the stage's clock and its continues (after a
        // continue the stage opens without its talk), which start at nothing in a fresh program.
        AllTime = 0;
        StageTime = 0;
        StageContinues = 0;
        TutorialRequest = 0;
        MenuPictureImage = -1;   // a handle of an earlier start of the kit
        for (int slot = 0; slot < EquipmentSlotCount; slot++) {
            EquippedSkills[slot] = Play.equipSkills[slot] = 51;
            EquippedSpells[slot] = Play.equipSpells[slot] = 0;
        }
        EnterPlay();
    }
    // A retry on stage 1 run up to its play frames, with the player on slot 0.
    static void EnterPlay()
    {
        StageNumber = 1;
        AreaNumber = 1;
        StartStage(1);
        G_TIME = 1;
        RunFrames(32);
        Player.slot = 0;
        Player.skill = EquippedSkills[0];
    }
    // One frame with the keys down; they are up again for the next frame.
    static void Press(std::initializer_list<int> keys)
    {
        for (int key : keys) TestSetKey(key, 1);
        RunMainLoopFrame();
        for (int key : keys) TestSetKey(key, 0);
    }
    static void Press(int key) { Press({key}); }
    // Runs frames until the page reads input (at most 100).
    static void WaitForInput()
    {
        for (int i = 0; i < 100 && PausePageFrames < 16; i++) RunFrames(1);
    }
    static void WaitForDecide()
    {
        for (int i = 0; i < 100 && PausePageFrames < 32; i++) RunFrames(1);
    }
    // The menu open on its main list, ready for input.
    static void OpenMenu()
    {
        Press(KeyQ);
        ASSERT_EQ(PauseMenuOpen, 1);
        WaitForInput();
    }
    // Keys pressed one per frame with a free frame after each, then the page is waited for.
    static void PressAll(std::initializer_list<int> keys)
    {
        for (int key : keys) {
            Press(key);
            RunFrames(1);
        }
    }
    // From the main list: the cursor down to row, then into its page.
    static void EnterMainRow(int row)
    {
        for (int i = 0; i < row; i++) PressAll({KeyDown});
        Press(KeyZ);
        WaitForInput();
    }
    static void Own(int base, int index) { Play.UnlockFlags[base + index] = 1; }
    static bool SoundStarted(int effect)
    {
        static SoundTraceEntry trace[4096];
        int traced = TestReadSoundTrace(trace, 4096);
        for (int i = 0; i < traced; i++)
            if (trace[i].operation == SoundTraceStart && trace[i].handle == SoundEffectHandles[effect]) return true;
        return false;
    }
};
