#include <cmath>
#include "tests/player/player_fixture.h"

namespace {
struct ZoomAndSlotsTest : PlayerTest {
    void SetUp() override
    {
        PlayerTest::SetUp();
        ScreenZoom = 1.0;
        ZoomBlurStrength = ZoomBlurMode = ZoomBlurDuration = 0;
        GlobalHitStop = 0;
        GaugeFlashTimer = 0;
        MeterShowTime = 0;
        ZoomFocusMode = 3;
        memset(GimmickTable, 0, sizeof GimmickTable);
        for (int slot = 0; slot < EquipmentSlotCount; slot++) EquippedSkills[slot] = (uint8_t)(51 + slot);
    }
    // Zoom steps until zoomTime comes back to 0, noting the frame the blur started.
    static int ZoomUntilDone(int* blurFrame, double* highest)
    {
        int frames = 0;
        *blurFrame = -1;
        *highest = ScreenZoom;
        while (Player.zoomTime != 0 && frames < 500) {
            ZoomBlurStrength = 0;
            UpdateZoomFactor(Player);
            if (ZoomBlurStrength == 48) *blurFrame = frames;
            *highest = fmax(*highest, ScreenZoom);
            frames++;
        }
        return frames;
    }
};
}   // namespace

// A zoom eases in to 1.5 over 60 frames with a blur at its third, backs out over 24 frames to
// 1.0 and stops there.
TEST_F(ZoomAndSlotsTest, ZoomEasesInAndBacksOut)
{
    Player.zoomTime = 1;
    int blur;
    double highest;
    for (int frame = 0; frame < 60; frame++) {
        double before = ScreenZoom;
        UpdateZoomFactor(Player);
        double expect = before >= 1.49 ? 1.5 : before + (1.5 - before) / 10;
        ASSERT_EQ(ScreenZoom, expect) << frame;
    }
    EXPECT_EQ(ScreenZoom, 1.5);
    EXPECT_EQ(Player.zoomTime, -24) << "turned as it passed 60";
    EXPECT_EQ(ZoomBlurMode, 1);
    EXPECT_EQ(ZoomBlurDuration, 24);
    int frames = ZoomUntilDone(&blur, &highest);
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(ScreenZoom, 1.0);
    EXPECT_EQ(blur, -1);
    UpdateZoomFactor(Player);
    EXPECT_EQ(ScreenZoom, 1.0) << "at rest";
    EXPECT_EQ(Player.zoomTime, 0);
    // From the start again, noting the blur's frame.
    Player.zoomTime = 1;
    EXPECT_EQ(ZoomUntilDone(&blur, &highest), 84);
    EXPECT_EQ(blur, 2) << "at zoomTime 3";
    EXPECT_EQ(highest, 1.5);
}

// A running spell holds the zoom where it is while zoomTime counts on past 60; once the spell
// ends the zoom eases once more and turns back.
TEST_F(ZoomAndSlotsTest, ARunningSpellHoldsTheZoom)
{
    ScreenZoom = 1.2;
    Player.zoomTime = 1;
    GaugeSlots[GaugeSlotSpell].active = 1;
    for (int frame = 0; frame < 100; frame++) UpdateZoomFactor(Player);
    EXPECT_EQ(ScreenZoom, 1.2);
    EXPECT_EQ(Player.zoomTime, 101);
    EXPECT_EQ(ZoomBlurStrength, 0);
    GaugeSlots[GaugeSlotSpell].active = 0;
    UpdateZoomFactor(Player);
    EXPECT_DOUBLE_EQ(ScreenZoom, 1.2 + 0.3 / 10);
    EXPECT_EQ(Player.zoomTime, -24);
}

// A slot change shows the slot, takes its skill and plays sound 75; the switch bonus starts only
// from stage 1 on, for a slot that has rested.
TEST_F(ZoomAndSlotsTest, SlotChangeAndTheSwitchBonus)
{
    struct Case {
        const char* name;
        int stage, slot, cooldown;
        int bonus;
    } cases[] = {
        {"stage 0 never", 0, 2, 0, 0},
        {"a rested slot on stage 1", 1, 2, 0, 192},
        {"a slot still cooling", 1, 3, 5, 0},
        {"the prologue stage", 9, 1, 0, 192},
        {"a slot number past the four wraps", 1, 6, 0, 192},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        Player.slot = 1;
        Player.switchBonusTime = 50;
        Player.switchBonusUsed = 1;
        Player.slotCooldown[c.slot & 3] = (int16_t)c.cooldown;
        SelectEquipmentSlot(Player, c.slot);
        EXPECT_EQ(Player.previousSlot, 1) << c.name;
        EXPECT_EQ(Player.slot, c.slot & 3) << c.name;
        EXPECT_EQ(Player.skill, 51 + (c.slot & 3)) << c.name;
        EXPECT_EQ(Player.slotShowTime, 48) << c.name;
        EXPECT_EQ(Player.switchBonusTime, c.bonus) << c.name;
        if (c.bonus) {
            EXPECT_EQ(Player.switchBonusUsed, 0) << c.name;
        }
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundStyleSelect]) << c.name;
    }
}

// In play the slot button cycles the slots (not in flight); a slot gives the bonus again only
// when chosen 960 frames after it was left.
TEST_F(ZoomAndSlotsTest, SlotButtonCyclesAndSlotsRest)
{
    auto press = [] {
        GameInputButton4 = 1;
        Frames(1);
        GameInputButton4 = 0;
    };
    Frames(1);
    press();
    EXPECT_EQ(Player.slot, 1);
    EXPECT_EQ(Player.switchBonusTime, 191) << "192, one tick counted";
    for (int i = 0; i < 3; i++) press();
    EXPECT_EQ(Player.slot, 0);
    EXPECT_EQ(Player.switchBonusTime, 0) << "slot 0 was left three frames ago";
    Frames(956);
    press();
    EXPECT_EQ(Player.slot, 1);
    EXPECT_EQ(Player.switchBonusTime, 0) << "chosen on the 959th frame after it was left";
    for (int i = 0; i < 3; i++) press();
    Frames(957);
    press();
    EXPECT_EQ(Player.slot, 1);
    EXPECT_EQ(Player.switchBonusTime, 191) << "chosen on the 960th";
    Player.flying = 1;
    press();
    EXPECT_EQ(Player.slot, 1) << "no slot change in flight";
}

// The target move: a touched target taken with the dash press, standing, with a meter level and
// (for an enemy) a gauge level; the touch lasts one frame.
TEST_F(ZoomAndSlotsTest, TargetMoveTakesATouchedTarget)
{
    struct Case {
        const char* name;
        bool gimmick, air;
        int state, time, meter, gauge, index, dash;
        bool taken;
    } cases[] = {
        {"an enemy", false, false, PlayerStateStand, 5, 350, 600, 7, 1, true},
        {"a gimmick", true, false, PlayerStateWalk, 5, 350, 0, 3, 1, true},
        {"without the dash press", false, false, PlayerStateStand, 5, 350, 600, 7, 2, false},
        {"in the air", false, true, PlayerStateAir, 5, 350, 600, 7, 1, false},
        {"without a meter level", true, false, PlayerStateStand, 5, 99, 600, 3, 1, false},
        {"an enemy without a gauge level", false, false, PlayerStateStand, 5, 350, 499, 7, 1, false},
        {"dashing for a while", false, false, PlayerStateDash, 5, 350, 600, 7, 1, false},
        {"the first frame of a dash", false, false, PlayerStateDash, 0, 350, 600, 7, 1, true},
        {"an enemy index past the records", false, false, PlayerStateStand, 5, 350, 600, 64, 1, false},
        {"a gimmick index below 0", true, false, PlayerStateStand, 5, 350, 600, -1, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.state = (uint8_t)c.state;
        Player.time = c.time;
        Player.jumpf = c.air;
        PlayerMeter = (uint16_t)c.meter;
        SkillGauge = (uint16_t)c.gauge;
        Player.targetTouch = 1;
        Player.targetIsGimmick = c.gimmick;
        Player.targetIndex = c.index;
        Player.targetTouchTime = 4;
        GameInputButton3 = c.dash;
        TryPlayerTargetMove(Player);
        EXPECT_EQ(Player.targetTouch, 0) << c.name;
        bool touching = c.taken || c.dash != 1;
        EXPECT_EQ(Player.targetTouchTime, touching ? 5 : 0) << c.name;
        EXPECT_EQ(PlayerMeter, c.taken ? 300 : c.meter) << c.name;
        EXPECT_EQ(Player.escape, c.taken ? 180 : 0) << c.name;
        bool enemyTaken = c.taken && !c.gimmick;
        EXPECT_EQ(SkillGauge, enemyTaken ? c.gauge - 500 : c.gauge) << c.name;
        EXPECT_EQ(LockedEnemy, enemyTaken ? c.index : 999) << c.name;
        EXPECT_EQ(GlobalHitStop, enemyTaken ? 32 : 0) << c.name;
        EXPECT_EQ(Player.zoomTime, enemyTaken ? 1 : 0) << c.name;
        EXPECT_EQ(GaugeFlashTimer, enemyTaken ? 60 : 0) << c.name;
        EXPECT_EQ(ZoomFocusMode, enemyTaken ? 0 : 3) << c.name;
        if (c.taken) {
            EXPECT_EQ(MeterShowTime, 12) << c.name;
            EXPECT_EQ(MeterSpendMark, 300) << c.name;
        }
    }
    // A long escape stays.
    SetUp();
    Player.escape = 400;
    Player.targetTouch = 1;
    Player.targetIsGimmick = 1;
    GameInputButton3 = 1;
    TryPlayerTargetMove(Player);
    EXPECT_EQ(Player.escape, 400);
}

// A taken enemy whose type the target move may seize (the white fuzzball) is seized with move
// 74; any other enemy is only locked and frozen.
TEST_F(ZoomAndSlotsTest, TargetMoveSeizesOnlyATypeThatTakesIt)
{
    struct Case {
        const char* name;
        uint8_t type;
        bool seized;
    } cases[] = {
        {"a white fuzzball", EnemyTypeWhiteFuzzball, true},
        {"a red fuzzball", EnemyTypeRedFuzzball, false},
        {"a plain fairy", EnemyTypePlainFairy, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.state = PlayerStateStand;
        PlayerMeter = 350;
        SkillGauge = 600;
        Player.targetTouch = 1;
        Player.targetIsGimmick = 0;
        Player.targetIndex = 7;
        EnemyRecords[7].typeId = c.type;
        EnemyRecords[7].state = EnemyStateGround;
        GameInputButton3 = 1;
        TryPlayerTargetMove(Player);
        EXPECT_EQ(LockedEnemy, 7) << c.name << ": taken either way";
        EXPECT_EQ(Player.move == 74, c.seized) << c.name;
    }
}
