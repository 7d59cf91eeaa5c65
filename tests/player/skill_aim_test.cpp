/*
 * Tests how AimPlayerSkill sets the aim of a skill stance. The fixture puts the player in a fixed
 * pose at (400, 300) with no pad input and no lock, and redefines enemy type 1. Each case then
 * changes the skill, pose, pad or enemies and calls AimPlayerSkill, with mode 1 for the stance
 * start and 0 for a later frame. It checks the heading KRAD, the aim point, LockedEnemy and the
 * aim-flash effects. Headings run 720 to the turn: 0 is ahead to the right, 180 up, 360 left and
 * 540 down.
 */
#include "tests/player/player_fixture.h"

namespace {
// The player stands at (400, 300) facing right; enemy type 1 is hit 10 px above its position.
struct SkillAimTest : PlayerTest {
    // Holds the shared type-1 row so that TearDown can put it back for the tests that follow.
    EnemyTypeRow saved;
    void SetUp() override
    {
        PlayerTest::SetUp();
        saved = EnemyTypeTable[1];
        // Zeroing the row first means only the size and hit offset set below can affect the aim.
        EnemyTypeTable[1] = {};
        EnemyTypeTable[1].halfWidth = EnemyTypeTable[1].halfHeight = 16;
        EnemyTypeTable[1].hitOffsetY = -10;
        EnemyCapacity = EnemyRecordCount;
        ClearEffectRecords();
        // Each test starts from skill 51 in the base pose and may call Reset again per case.
        Reset(51);
    }
    void TearDown() override
    {
        EnemyTypeTable[1] = saved;
    }
    // Clears every enemy and all input, so the directions a case does not hold stay released.
    static void Reset(int skill)
    {
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        ReleaseInput();
        // 999 is the value the target cases expect when nothing is locked.
        LockedEnemy = 999;
        // Any stage but 6 keeps the rule that aims the mark at the boss out of the other cases.
        StageNumber = 1;
        Player.x = 400;
        Player.y = 300;
        Player.facing = 0;
        Player.jumpf = 0;
        // With crouch, hover and the pose timers at zero, the aim point sits at its base 20 px
        // above the player.
        Player.crouching = Player.k_landf = 0;
        Player.standTime = 0;
        Player.time = Player.stanceTime = 0;
        Player.markTime = 0;
        Player.KRAD = 0;
        Player.skill = (uint8_t)skill;
    }
    // Places a type-1 ground enemy; a life of 0 gives the lifeless target that skill 64 must pass
    // over.
    static void Enemy(int index, float x, float y, int life = 10)
    {
        EnemyRecord& e = EnemyRecords[index];
        e.state = EnemyStateGround;
        e.typeId = 1;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = (int16_t)life;
    }
    struct Pad {
        bool down, up, side;
    };
    // Side presses the direction the player faces, so it means ahead. Set facing before calling
    // this. Only the ahead side is written; the other stays as Reset left it.
    static void HoldPad(Pad pad)
    {
        GameInputDown = pad.down;
        GameInputUp = pad.up;
        (Player.facing ? GameInputLeft : GameInputRight) = pad.side;
    }
};
}   // namespace

// The stance start takes the goal at once: by the held directions, in the air with diagonals
// down as well as up, skill 57 only straight, skill 59 always ahead.
TEST_F(SkillAimTest, StanceStartAimsByTheHeldDirections)
{
    struct Case {
        int skill;
        bool air;
        int facing;
        Pad pad;
        int goal;
    } cases[] = {
        {51, false, 0, {}, 0},
        {51, false, 1, {}, 360},
        {51, false, 0, {1, 0, 1}, 0},
        {51, false, 1, {1, 0, 0}, 360},
        {51, false, 0, {0, 1, 0}, 180},
        {51, false, 0, {0, 1, 1}, 90},
        {51, false, 1, {0, 1, 1}, 270},
        {51, true, 0, {1, 0, 0}, 540},
        {51, true, 0, {1, 0, 1}, 630},
        {51, true, 1, {1, 0, 1}, 450},
        {51, true, 1, {0, 1, 1}, 270},
        {51, true, 1, {}, 360},
        {57, true, 1, {1, 0, 1}, 540},
        {57, false, 0, {0, 1, 1}, 180},
        {59, true, 0, {0, 1, 0}, 0},
        {59, false, 1, {1, 0, 1}, 360},
    };
    for (const Case& c : cases) {
        Reset(c.skill);
        Player.jumpf = c.air;
        Player.facing = (uint8_t)c.facing;
        // Set to a nonzero value to check that the stance start clears the cooldown.
        Player.skillCooldown = 5;
        HoldPad(c.pad);
        AimPlayerSkill(Player, 1);
        EXPECT_EQ(Player.KRAD, c.goal) << c.skill << " air " << c.air << " facing " << c.facing;
        EXPECT_EQ(Player.skillCooldown, 0);
        // The aim point lies 48 px along the goal heading from (400, 280).
        EXPECT_FLOAT_EQ(Player.aimX, 400 + 48 * CosTable[c.goal]);
        EXPECT_FLOAT_EQ(Player.aimY, 300 + 48 * NegSinTable[c.goal] - 20);
    }
}

// The aim point bobs with the stand-up and crouch poses; the stance start ends a crouch that
// down no longer holds; skill 61 aims just under the player.
TEST_F(SkillAimTest, AimPointBobsWithThePose)
{
    struct Case {
        const char* name;
        // Timers for the pose bob. Standing up at standTime 8 lowers the aim 4 px, and at 12
        // lowers it 18 px. A crouch at time 4 lowers it 14 px, and a hover at time 10 lowers it 18
        // px.
        int skill, crouching, hover, standTime, time;
        bool down;
        float aimX, aimY;
        int crouchingAfter;
    } cases[] = {
        {"standing", 51, 0, 0, 4, 0, false, 448, 280, 0},
        {"standing up", 51, 0, 0, 8, 0, false, 448, 284, 0},
        {"standing up, later", 51, 0, 0, 12, 0, false, 448, 298, 0},
        {"crouching", 51, 1, 0, 0, 4, true, 448, 294, 1},
        {"crouch let go", 51, 1, 0, 0, 0, false, 448, 280, 0},
        {"hovering", 51, 0, 1, 0, 10, false, 448, 298, 0},
        {"skill 61 under the player", 61, 0, 0, 0, 0, false, 400, 288, 0},
    };
    for (const Case& c : cases) {
        Reset(c.skill);
        Player.crouching = (uint8_t)c.crouching;
        Player.k_landf = (uint8_t)c.hover;
        Player.standTime = (uint16_t)c.standTime;
        Player.time = c.time;
        // Holding down keeps the crouch. Released, the stance start clears it and the aim returns
        // to 280.
        GameInputDown = c.down;
        AimPlayerSkill(Player, 1);
        EXPECT_FLOAT_EQ(Player.aimX, c.aimX) << c.name;
        EXPECT_FLOAT_EQ(Player.aimY, c.aimY) << c.name;
        EXPECT_EQ(Player.crouching, c.crouchingAfter) << c.name;
    }
}

// The seeking skills aim at their target: 55 at the nearest enemy's hit point, 64 and 65 at the
// one they lock at the stance start (with life left, within 330 or 430 px, marked by effect
// 161); on stage 6 the mark aims at the boss.
TEST_F(SkillAimTest, TargetsOfTheSeekingSkills)
{
    // The goal is the hit point of enemy 6: its y of 300 plus the offset of -10 gives 290, seen
    // from the aim origin (400, 280).
    int ahead = AngleToPoint(400, 280, 600, 290);
    Reset(55);
    Enemy(6, 600, 300);
    AimPlayerSkill(Player, 1);
    EXPECT_EQ(LockedEnemy, 6);
    EXPECT_EQ(Player.KRAD, ahead);

    Reset(51);
    StageNumber = 6;
    Player.markTime = 10;
    // Placed straight above the player, so the boss heading is 180.
    Enemy(0, 400, 100);
    AimPlayerSkill(Player, 1);
    EXPECT_EQ(Player.KRAD, 180) << "straight up at the boss";

    struct Case {
        const char* name;
        // mode is passed straight to AimPlayerSkill: 1 for the stance start, 0 for a later frame.
        int skill, stanceTime, mode;
        float enemyX;
        int life;
        int locked;       // LockedEnemy after
        // The cases use x 700 as within 64's reach of 330 px and 760 as beyond it. Skill 65 still
        // reaches x 800.
        int aimFlashes;   // effect 161
    } cases[] = {
        {"64 locks in range", 64, 0, 0, 700, 10, 6, 0},
        {"64 out of range", 64, 0, 0, 760, 10, 999, 0},
        {"64 passes the lifeless", 64, 0, 0, 600, 0, 999, 0},
        {"64 marks its lock on the second frame", 64, 1, 0, 600, 10, 6, 1},
        {"64 keeps its lock later", 64, 4, 0, 600, 10, 999, 0},
        {"65 reaches further", 65, 1, 0, 800, 10, 6, 1},
        {"64 aims by the pad at the stance start", 64, 0, 1, 600, 10, 6, 0},
    };
    for (const Case& c : cases) {
        Reset(c.skill);
        ClearEffectRecords();
        Player.stanceTime = c.stanceTime;
        Player.KRAD = 0;
        // Up is held so the two modes differ. The stance start takes the pad heading 180; a later
        // frame takes one step from 0 toward the target, giving 1.
        GameInputUp = 1;
        Enemy(6, c.enemyX, 200, c.life);
        AimPlayerSkill(Player, c.mode);
        EXPECT_EQ(LockedEnemy, c.locked) << c.name;
        int flashes = 0;
        for (const EffectRecord& e : Effects) {
            if (!e.active || e.type != EffectAimFlash) continue;
            flashes++;
            // The flash's parameter gives the skill's range: 300 for 64 and 400 for 65.
            EXPECT_EQ(e.param, c.skill == 64 ? 300 : 400) << c.name;
        }
        EXPECT_EQ(flashes, c.aimFlashes) << c.name;
        if (c.skill == 64 && c.locked == 6) {
            EXPECT_EQ(Player.KRAD, c.mode == 0 ? 1 : 180) << c.name << ": a step toward the target, or the pad";
        }
    }
}

// Each frame KRAD turns part of the way to the goal (by 1/5, 1/10 for 55, 1/32 for 64, 1/36 for
// 58) and takes it once close; 64 and 58 always take one more step; some skills never turn.
TEST_F(SkillAimTest, PerFrameTurnTowardTheGoal)
{
    struct Case {
        const char* name;
        int skill, krad, facing;
        Pad pad;
        // Worked steps: 51 turns from 0 toward 180 by a fifth, reaching 36. 58 starts at 170, and
        // (180 - 170) / 36 truncates to 0, so its extra step gives 171. From 700 the goal 0 is
        // reached forward through 720, giving 704. Facing left from 20, the goal 360 is 340 away,
        // giving 88. From 540 facing right the turn runs forward, giving 612. Facing left it runs
        // back, giving 468.
        int expect;
    } cases[] = {
        {"a fifth of the way", 51, 0, 0, {0, 1, 0}, 36},
        {"close takes the goal", 51, 178, 0, {0, 1, 0}, 180},
        {"55 turns by tenths", 55, 0, 0, {0, 1, 0}, 18},
        {"58 turns by 36ths", 58, 0, 0, {0, 1, 0}, 5},
        {"58 close steps once more", 58, 170, 0, {0, 1, 0}, 171},
        {"58 holds without a direction", 58, 100, 0, {}, 100},
        {"64 close steps once more", 64, 170, 0, {0, 1, 0}, 171},
        {"64 on the goal stays", 64, 180, 0, {0, 1, 0}, 180},
        {"52 holds", 52, 100, 0, {0, 1, 0}, 100},
        {"57 holds", 57, 100, 0, {0, 1, 0}, 100},
        {"59 holds", 59, 100, 0, {0, 1, 0}, 100},
        {"61 holds", 61, 100, 0, {0, 1, 0}, 100},
        {"the short way across 0", 51, 700, 0, {}, 704},
        {"the short way to the left", 51, 20, 1, {}, 88},
        {"half a turn facing right goes up the front", 51, 540, 0, {0, 1, 0}, 612},
        {"half a turn facing left", 51, 540, 1, {0, 1, 0}, 468},
    };
    for (const Case& c : cases) {
        Reset(c.skill);
        Player.KRAD = (uint16_t)c.krad;
        Player.facing = (uint8_t)c.facing;
        HoldPad(c.pad);
        // Mode 0 is the per-frame turn and leaves the pad heading as the goal.
        AimPlayerSkill(Player, 0);
        EXPECT_EQ(Player.KRAD, c.expect) << c.name;
        EXPECT_FLOAT_EQ(Player.aimX, 400 + 48 * CosTable[c.expect]) << c.name;
        EXPECT_FLOAT_EQ(Player.aimY, 300 + 48 * NegSinTable[c.expect] - 20) << c.name;
    }
}

// Skill 65 sweeps across its target, one half-degree narrower each frame for 60 frames, then
// holds its last angle.
TEST_F(SkillAimTest, SweepOfSkill65NarrowsOverSixtyFrames)
{
    struct Case {
        int stanceTime, facing;
        bool target;
        // The target is level with the aim origin, so its heading is 0. The cases give offsets
        // from that heading that narrow by frame: +61 at n 0, -59 (661) at n 2, -2 (718) at n 59,
        // +1 at n 60. Without a target the sweep centres on the facing: 309 = 360 - 51 facing left
        // at n 10.
        int expect;
    } cases[] = {
        {0, 0, true, 61},  {2, 0, true, 661}, {4, 0, true, 57}, {59, 0, true, 718}, {60, 0, true, 1},
        {64, 0, true, 1},  {65, 0, true, 333}, {10, 1, false, 309}, {11, 0, false, 670},
    };
    for (const Case& c : cases) {
        Reset(65);
        Player.facing = (uint8_t)c.facing;
        Player.stanceTime = c.stanceTime;
        // Starting from 333 makes an untouched heading visible; at stance frame 65 the case
        // expects 333 back.
        Player.KRAD = 333;
        if (c.target) {
            Enemy(2, 700, 290);
            LockedEnemy = 2;
        }
        AimPlayerSkill(Player, 0);
        EXPECT_EQ(Player.KRAD, c.expect) << c.stanceTime << (c.target ? " on target" : " free");
    }
}
