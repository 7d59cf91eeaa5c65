#include <cmath>
#include <vector>
#include "tests/enemies/fairy_fixture.h"

namespace {
using ActStep = void (*)(EnemyRecord&);
struct FairyActTest : FairyTest {};

// Replays the game's random sequence: the values the next draws give for these maximums after
// skip draws from the seed. The sequence is reseeded, so call it only after the run.
std::vector<int> DrawsAfter(int seed, int64_t skip, std::initializer_list<int> maxima)
{
    SeedRandom(seed);
    for (int64_t i = 0; i < skip; i++) RandomInt(0);
    std::vector<int> values;
    for (int m : maxima) values.push_back(RandomInt(m));
    return values;
}
}   // namespace

// After 24 ticks the fairy hovers; it flies, so every step marks it airborne and off the ground lines.
TEST_F(FairyActTest, SpawnWaitThenHover)
{
    EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateSpawned, 23);
    e.E_DX = 1;
    PlainFairyAct(e);
    EXPECT_EQ(e.state, EnemyStateSpawned);
    EXPECT_EQ(e.E_X, 1000) << "no motion while spawning";
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.skipGroundOnce, 1);
    e.E_TIME = 24;
    e.action = 3;
    PlainFairyAct(e);
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.E_TIME, 0);
    EXPECT_EQ(e.action, 0);
}

// The box attack: only within the window of the hover (2..24 plain, 2..32 others), with the
// player in front and strictly inside the box; the white fairy answers with its burst.
TEST_F(FairyActTest, HoverAttacksOnlyInTheWindowAndTheBox)
{
    struct Case {
        const char* name;
        uint8_t type, facing;
        int32_t time;
        float dx, dy;
        int attack;   // -1: none
    } cases[] = {
        {"plain in the box", EnemyTypePlainFairy, 0, 2, 299, 95, 0},
        {"plain at its x, facing right", EnemyTypePlainFairy, 0, 10, 0, 0, 0},
        {"plain at its x, facing left", EnemyTypePlainFairy, 1, 10, 0, 0, -1},
        {"plain before the window", EnemyTypePlainFairy, 0, 1, 100, 0, -1},
        {"plain after the window", EnemyTypePlainFairy, 0, 25, 100, 0, -1},
        {"plain on the x edge", EnemyTypePlainFairy, 0, 10, 300, 0, -1},
        {"plain above the box (after the bob)", EnemyTypePlainFairy, 0, 10, 100, -97, -1},
        {"plain, player behind", EnemyTypePlainFairy, 1, 10, 100, 0, -1},
        {"green, taller box", EnemyTypeGreenFairy, 1, 32, -299, 249, 0},
        {"green after its window", EnemyTypeGreenFairy, 1, 33, -100, 0, -1},
        {"white bursts", EnemyTypeWhiteFairy, 0, 20, 200, -200, 2},
        {"veteran one, small box", EnemyTypeVeteranFairyOne, 0, 20, 159, 99, 0},
        {"veteran one outside", EnemyTypeVeteranFairyOne, 0, 20, 161, 0, -1},
        {"veteran two", EnemyTypeVeteranFairyTwo, 1, 32, -100, -99, 0},
    };
    ActStep acts[EnemyTypeCount] = {};
    acts[EnemyTypePlainFairy] = PlainFairyAct;
    acts[EnemyTypeGreenFairy] = GreenFairyAct;
    acts[EnemyTypeWhiteFairy] = WhiteFairyAct;
    acts[EnemyTypeVeteranFairyOne] = VeteranFairyOneAct;
    acts[EnemyTypeVeteranFairyTwo] = VeteranFairyTwoAct;
    for (const Case& c : cases) {
        SeedRandom(3);   // no random turn on the first draw of this seed
        EnemyRecord& e = Fairy(c.type, EnemyStateGround, c.time);
        e.facing = c.facing;
        PlayerAt(c.dx, c.dy);
        acts[c.type](e);
        if (c.attack < 0) {
            EXPECT_NE(e.state, EnemyStateAttack) << c.name;
        } else {
            EXPECT_EQ(e.state, EnemyStateAttack) << c.name;
            EXPECT_EQ(e.attackNumber, c.attack) << c.name;
        }
    }
}

// From tick 24 of a hover a draw of 1 turns the fairy: a look-back at a player behind it (without
// turning round), else a walk ahead at 0.4. One draw per tick, none on the slowed frames.
TEST_F(FairyActTest, HoverRandomTurn)
{
    for (bool behind : {true, false}) {
        SeedRandom(11);
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateGround, 24);
        e.facing = 1;
        PlayerAt(behind ? 200 : -1000, 0);
        int frames = 0;
        while (e.state == EnemyStateGround && frames < 3000) {
            SlowMotion = frames % 8 < 4 ? 0 : 10;
            SlowMotionPhase = SlowMotion ? frames % 4 : 0;
            int64_t draws = TestCountRandomDraws();
            Step(e);
            EXPECT_EQ(TestCountRandomDraws() - draws, SlowMotionPhase == 0 ? 1 : 0) << frames;
            frames++;
        }
        if (behind) {
            EXPECT_EQ(e.state, EnemyStateAttack);
            EXPECT_EQ(e.attackNumber, 1);
        } else {
            EXPECT_EQ(e.state, EnemyStateMove);
            EXPECT_FLOAT_EQ(e.E_DX, -0.4f);
            EXPECT_EQ(e.E_DY, 0);
        }
        EXPECT_EQ(e.facing, 1) << behind;
    }
}

// The veterans never walk from the hover: the first answers a draw of 1 with its bomb, the second
// by its life and the player's distance.
TEST_F(FairyActTest, VeteranRandomChoices)
{
    struct Case {
        const char* name;
        uint8_t type;
        float dx;
        bool weakened;
        int attack;
    } cases[] = {
        {"one, player behind", EnemyTypeVeteranFairyOne, -300, false, 1},
        {"one, player ahead", EnemyTypeVeteranFairyOne, 1000, false, 2},
        {"two, healthy", EnemyTypeVeteranFairyTwo, 1000, false, 0},
        {"two, weakened, near", EnemyTypeVeteranFairyTwo, 799, true, 2},
        {"two, weakened, far", EnemyTypeVeteranFairyTwo, 800, true, 1},
        {"two, player behind", EnemyTypeVeteranFairyTwo, -300, false, 1},
    };
    for (const Case& c : cases) {
        SeedRandom(5);
        EnemyRecord& e = Fairy(c.type, EnemyStateGround, 40);
        if (c.weakened) e.E_LIFE = e.lifeMax / 2;
        PlayerAt(c.dx, 0);
        for (int frame = 0; frame < 3000 && e.state == EnemyStateGround; frame++) {
            c.type == EnemyTypeVeteranFairyOne ? VeteranFairyOneAct(e) : VeteranFairyTwoAct(e);
            if (e.state == EnemyStateGround) e.E_TIME = 40;
        }
        EXPECT_EQ(e.state, EnemyStateAttack) << c.name;
        EXPECT_EQ(e.attackNumber, c.attack) << c.name;
        EXPECT_EQ(e.guardFlash, -2) << c.name;
    }
}

// The walk's vertical rules: back into the ±32 band at 0.2; inside it the plain fairy keeps its
// speed and the green one lets it decay, or climbs at 0.6 toward its post's height within 160 px
// of the map's bottom; without a post neither band nor climb.
TEST_F(FairyActTest, WalkHeightBandAndNearBottomClimb)
{
    const float decayed = 0.3f * 0.98f * 0.98f * 0.98f * 0.98f;
    struct Case {
        const char* name;
        uint8_t type;
        bool placed;
        float y, postY;
        float dyAfter;
    } cases[] = {
        {"below the band", EnemyTypePlainFairy, true, 533, 500, -0.2f},
        {"above the band", EnemyTypeGreenFairy, true, 467, 500, 0.2f},
        {"plain inside keeps", EnemyTypePlainFairy, true, 532, 500, 0.3f},
        {"green inside decays", EnemyTypeGreenFairy, true, 532, 500, decayed},
        {"green near the bottom, below its post", EnemyTypeGreenFairy, true, 850, 830, -0.6f},
        {"green near the bottom, above its post", EnemyTypeGreenFairy, true, 845, 870, 0.6f},
        {"green near the bottom, at its post's height", EnemyTypeGreenFairy, true, 850, 850, 0.0f},
        {"green just above the bottom margin", EnemyTypeGreenFairy, true, 840, 830, decayed},
        {"band before the climb", EnemyTypeGreenFairy, true, 900, 850, -0.2f},
        {"green without a post", EnemyTypeGreenFairy, false, 900, 500, decayed},
        {"plain without a post", EnemyTypePlainFairy, false, 900, 500, 0.3f},
        {"white keeps the band", EnemyTypeWhiteFairy, true, 467, 500, 0.2f},
    };
    MapHeight = 1000;
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(c.type, EnemyStateMove, 10, c.placed);
        EnemyPlacementTable[AreaNumber][0].Y = (int)c.postY;
        e.E_Y = c.y;
        e.E_DX = 0.4f;
        e.E_DY = 0.3f;
        RunEnemyAct(e);
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_Y, c.y + 4 * c.dyAfter) << c.name;
        EXPECT_EQ(e.action, 1) << c.name;
    }
}

// A placement index of 999 or past the area's count is no post at all.
TEST_F(FairyActTest, AnInvalidPlacementIsNoPost)
{
    for (uint16_t index : {(uint16_t)1, (uint16_t)64, (uint16_t)999, (uint16_t)65535}) {
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateMove, 10);
        e.placementIndex = index;
        EXPECT_EQ(FairyPost(e), nullptr) << index;
        e.E_Y = 700;
        e.E_DX = 0.4f;
        e.E_DY = 0.3f;
        PlainFairyAct(e);
        EXPECT_FLOAT_EQ(e.E_DY, 0.3f) << index << ": no band";
    }
    EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateMove, 10);
    AreaNumber = 9;
    EXPECT_EQ(FairyPost(e), nullptr) << "an area past the table";
}

// A walk lasts 100 + R(120) ticks, drawn afresh each frame (slowed frames too); after tick 24 a
// R(8) of 1 with the player in front and near in height ends it first. A fairy without a post
// then turns to the player.
TEST_F(FairyActTest, WalkEndsAndDrawCounts)
{
    struct Case {
        const char* name;
        int32_t time;
        bool placed;
        float dx, dy;
        bool canEnd, mustEnd;
        int draws;
    } cases[] = {
        {"early: only the length", 24, true, -300, 0, false, false, 1},
        {"too short to end", 99, true, -3000, 0, false, false, 2},
        {"long enough always ends", 220, true, -3000, 0, true, true, 2},
        {"no post turns to the player", 220, false, -3000, 0, true, true, 2},
        {"player far above: the length only", 60, true, 3000, -80, false, false, 2},
    };
    for (const Case& c : cases) {
        SeedRandom(2);
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateMove, c.time, c.placed);
        e.E_DX = 0.4f;
        PlayerAt(c.dx, c.dy);
        int64_t draws = TestCountRandomDraws();
        PlainFairyAct(e);
        EXPECT_EQ(TestCountRandomDraws() - draws, c.draws) << c.name;
        if (c.mustEnd) {
            EXPECT_EQ(e.state, EnemyStateGround) << c.name;
            EXPECT_EQ(e.E_DX, 0) << c.name;
            EXPECT_EQ(e.E_TIME, 0) << c.name;
            EXPECT_EQ(e.facing, c.placed ? 0 : 1) << c.name;
        } else if (!c.canEnd) {
            EXPECT_EQ(e.state, EnemyStateMove) << c.name;
        }
    }
    // In front and level, a draw of 1 from R(8) ends the walk before R(120) is drawn.
    for (int seed = 1; seed < 200; seed++) {
        SeedRandom(seed);
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateMove, 30);
        e.E_DX = 0.4f;
        PlayerAt(200, 79);
        int64_t before = TestCountRandomDraws();
        PlainFairyAct(e);
        int64_t draws = TestCountRandomDraws() - before;
        int first = DrawsAfter(seed, 0, {8})[0];
        EXPECT_EQ(draws, first == 1 ? 1 : 2) << seed;
        EXPECT_EQ(e.state == EnemyStateGround, first == 1) << seed;
    }
}

// The patrol turns the walk round past the half range (200 plain, 100 green, 350 the second
// veteran), only when heading away; a fairy held by the terrain turns and hovers.
TEST_F(FairyActTest, PatrolAndBlockedWalk)
{
    struct Case {
        const char* name;
        uint8_t type;
        bool placed;
        float x, dx;
        uint8_t facing;
        uint8_t facingAfter;
        float dxAfter;
    } cases[] = {
        {"plain past the right end", EnemyTypePlainFairy, true, 1199, 0.4f, 0, 1, -0.4f},
        {"plain inside", EnemyTypePlainFairy, true, 1198, 0.4f, 0, 0, 0.4f},
        {"plain past the left end", EnemyTypePlainFairy, true, 799, -0.4f, 1, 0, 0.4f},
        {"plain coming back", EnemyTypePlainFairy, true, 1300, -0.4f, 1, 1, -0.4f},
        {"green's shorter range", EnemyTypeGreenFairy, true, 1099, 0.4f, 0, 1, -0.4f},
        {"second veteran's longer range", EnemyTypeVeteranFairyTwo, true, 1349, 0.4f, 0, 1, -0.4f},
        {"no post, no patrol", EnemyTypePlainFairy, false, 1500, 0.4f, 0, 0, 0.4f},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(c.type, EnemyStateMove, 10, c.placed);
        e.E_X = c.x;
        e.E_DX = c.dx;
        e.facing = c.facing;
        RunEnemyAct(e);
        EXPECT_EQ(e.facing, c.facingAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.dxAfter) << c.name;
        EXPECT_EQ(e.state, EnemyStateMove) << c.name;
    }
    for (int32_t time : {8, 9}) {
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateMove, time);
        e.E_DX = 0;   // held where it stood
        RunEnemyAct(e);
        EXPECT_EQ(e.state, time > 8 ? EnemyStateGround : EnemyStateMove) << time;
        EXPECT_EQ(e.facing, time > 8 ? 1 : 0) << time;
    }
}

// In the air the velocity decays by 0.98 per quarter step and a small vertical speed stops; the
// fairy hovers again after 64 - R(32) ticks. The white fairy moves twice without decay.
TEST_F(FairyActTest, AirDriftAndSlide)
{
    const float f4 = 0.98f * 0.98f * 0.98f * 0.98f;
    struct Case {
        const char* name;
        ActStep act;
        float dx, dy;
        float xAfter, dxAfter, dyAfter;
    } cases[] = {
        {"plain", PlainFairyAct, 2.0f, 0.5f, 1000 + 4 * 2.0f * f4, 2.0f * f4, 0.5f * f4},
        {"slow fall stops", GreenFairyAct, 1.0f, 0.2f, 1000 + 4 * 1.0f * f4, 1.0f * f4, 0.0f},
        {"white slides", WhiteFairyAct, 2.0f, 0.5f, 1016, 2.0f, 0.5f},
        {"blue drifts", BlueFairyAct, 2.0f, 0.5f, 1000 + 4 * 2.0f * f4, 2.0f * f4, 0.5f * f4},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateAir, 0);
        e.E_DX = c.dx;
        e.E_DY = c.dy;
        c.act(e);
        EXPECT_EQ(e.action, 2) << c.name;
        EXPECT_FLOAT_EQ(e.E_X, c.xAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.dxAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, c.dyAfter) << c.name;
        EXPECT_EQ(e.state, EnemyStateAir) << c.name << ": not before 33 ticks";
    }
    for (int32_t time : {31, 64}) {
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateAir, time);
        PlainFairyAct(e);
        EXPECT_EQ(e.state, time == 64 ? EnemyStateGround : EnemyStateAir) << time;
    }
}

// The special states that slow the enemies halve the fairies' motion, except the blue fairy's;
// slow motion moves them once per frame.
TEST_F(FairyActTest, SlowedMotion)
{
    struct Case {
        const char* name;
        uint8_t type;
        uint8_t state;
        bool slowed, slowMotion;
        float moved;
    } cases[] = {
        {"walk", EnemyTypePlainFairy, EnemyStateMove, false, false, 1.6f},
        {"walk, slowed", EnemyTypePlainFairy, EnemyStateMove, true, false, 0.8f},
        {"walk, slow motion and slowed", EnemyTypeGreenFairy, EnemyStateMove, true, true, 0.2f},
        {"air, slowed", EnemyTypeVeteranFairyOne, EnemyStateAir, true, false, 0.8f * 0.98f * 0.98f * 0.98f * 0.98f},
        {"blue air ignores the state", EnemyTypeBlueFairy, EnemyStateAir, true, false,
         1.6f * 0.98f * 0.98f * 0.98f * 0.98f},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(c.type, c.state, 10);
        e.E_DX = 0.4f;
        SpecialState.active = c.slowed;
        SpecialState.type = SpecialKindBlueFairy;
        SpecialState.slowEnemies = c.slowed;
        SlowMotion = c.slowMotion ? 8 : 0;
        RunEnemyAct(e);
        EXPECT_FLOAT_EQ(e.E_X, 1000 + c.moved) << c.name;
    }
}

// The look-back keeps the facing: after 120 steps of its first frame the fairy walks on ahead, a
// player who comes in front is attacked at once, and a player who stays behind is never shot.
TEST_F(FairyActTest, LookBackWalksAwayOrAttacks)
{
    struct Case {
        const char* name;
        ActStep attack;
        int32_t time;
        float dx;
        uint8_t state;
        int attackAfter;
    } cases[] = {
        {"watching", PlainFairyAttack, 119, -100, EnemyStateAttack, 1},
        {"walks away", PlainFairyAttack, 120, -100, EnemyStateMove, -1},
        {"sees the player", PlainFairyAttack, 50, 100, EnemyStateAttack, 0},
        {"sees the player as it would walk", GreenFairyAttack, 120, 100, EnemyStateAttack, 0},
        {"white bursts", WhiteFairyAttack, 50, 100, EnemyStateAttack, 2},
        {"veteran", VeteranFairyTwoAttack, 120, -100, EnemyStateMove, -1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateAttack, c.time);
        e.attackNumber = 1;
        e.action = 7;
        e.E_DX = 0.1f;
        PlayerAt(c.dx, 0);
        c.attack(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        if (c.attackAfter >= 0) {
            EXPECT_EQ(e.attackNumber, c.attackAfter) << c.name;
        } else {
            EXPECT_FLOAT_EQ(e.E_DX, 0.4f * 0.98f * 0.98f * 0.98f * 0.98f) << c.name;
        }
        EXPECT_EQ(e.facing, 0) << c.name;
        EXPECT_EQ(e.guardFlash, 0) << c.name << ": the look-back does not guard";
    }
}

// 600 frames of a plain fairy that never sees the player in its box: every frame's draws come in
// the order the rules give (the hover's R(32) on ticks from 24, the walk's R(8) after 24 then its
// R(120), the air's R(32)), and each decision follows the values drawn.
TEST_F(FairyActTest, RandomSequenceOfAScriptedRun)
{
    struct Frame {
        uint8_t state, stateAfter;
        int32_t time;
        int64_t drawsBefore, drawsAfter;
        bool inFront, level;
    };
    std::vector<Frame> frames;
    const int seed = 9;
    SeedRandom(seed);
    int64_t origin = TestCountRandomDraws();
    EnemyRecord& e = Fairy(EnemyTypePlainFairy, EnemyStateSpawned, 0);
    for (int f = 0; f < 600; f++) {
        // The player keeps out of the box and never behind: straight above, then level far ahead.
        Player.x = f < 300 ? e.E_X : e.E_X + (e.facing == 0 ? 400 : -400);
        Player.y = f < 300 ? e.E_Y - 100 : e.E_Y;
        if (f == 400) {
            e.state = EnemyStateAir;   // as a knock-back leaves it
            e.E_TIME = 0;
            e.E_DX = 1.5f;
        }
        Frame fr = {e.state, 0, e.E_TIME, TestCountRandomDraws() - origin, 0, FairyPlayerInFront(e),
                    std::fabs(Player.y - e.E_Y) < 80};
        Step(e);
        fr.stateAfter = e.state;
        fr.drawsAfter = TestCountRandomDraws() - origin;
        frames.push_back(fr);
    }
    int seen[5] = {};
    for (size_t f = 0; f < frames.size(); f++) {
        const Frame& fr = frames[f];
        int64_t n = fr.drawsAfter - fr.drawsBefore;
        ASSERT_NE(fr.stateAfter, EnemyStateAttack) << f;
        switch (fr.state) {
        case EnemyStateSpawned: EXPECT_EQ(n, 0) << f; break;
        case EnemyStateGround: {
            if (fr.time < 24) {
                EXPECT_EQ(n, 0) << f;
                break;
            }
            ASSERT_EQ(n, 1) << f;
            int turn = DrawsAfter(seed, fr.drawsBefore, {32})[0];
            EXPECT_EQ(fr.stateAfter == EnemyStateMove, turn == 1) << f;
            break;
        }
        case EnemyStateMove: {
            if (fr.time <= 24) {
                ASSERT_EQ(n, 1) << f;
                int length = DrawsAfter(seed, fr.drawsBefore, {120})[0];
                EXPECT_EQ(fr.stateAfter == EnemyStateGround, fr.time >= length + 100) << f;
                break;
            }
            std::vector<int> v = DrawsAfter(seed, fr.drawsBefore, {8, 120});
            bool early = v[0] == 1 && fr.inFront && fr.level;
            ASSERT_EQ(n, early ? 1 : 2) << f;
            bool ends = early || fr.time >= v[1] + 100;
            EXPECT_EQ(fr.stateAfter == EnemyStateGround, ends) << f;
            break;
        }
        case EnemyStateAir: {
            ASSERT_EQ(n, 1) << f;
            int settle = DrawsAfter(seed, fr.drawsBefore, {32})[0];
            EXPECT_EQ(fr.stateAfter == EnemyStateGround, fr.time >= 64 - settle) << f;
            break;
        }
        default: ADD_FAILURE() << "state " << (int)fr.state << " at " << f;
        }
        seen[fr.state]++;
    }
    EXPECT_GT(seen[EnemyStateGround], 0);
    EXPECT_GT(seen[EnemyStateMove], 0) << "the run walks";
    EXPECT_GT(seen[EnemyStateAir], 0) << "and drifts in the air";
}
