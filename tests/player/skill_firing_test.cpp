#include <vector>
#include "player/skill_firing.h"
#include "tests/player/attack_fixture.h"

namespace {
// The player standing in the stance of a skill at stance frame n, with the gauge given.
struct SkillFiringTest : AttackTest {
    static void Stance(int skill, int n, int gauge)
    {
        Player.skill = (uint8_t)skill;
        Player.skillStance = 1;
        Player.stanceTime = n;
        SkillGauge = (uint16_t)gauge;
    }
    // The kinds of the live attack objects in record order, which is their firing order.
    static std::vector<int> FiredKinds()
    {
        std::vector<int> kinds;
        for (int i = 0; i < PlayerShotCount; i++)
            if (ShotArray[i].active) kinds.push_back(ShotArray[i].kind);
        return kinds;
    }
    static std::vector<int> Volley(int skill, int n)
    {
        int32_t params[SkillVolleyMax];
        int count = SkillVolleyAt(skill, n, params);
        return std::vector<int>(params, params + count);
    }
};

const std::vector<int> None = {};
// The gauge cost per shot of skills 51..68, as the skill table gives them.
const int SkillCosts[] = {2, 6, 12, 14, 7, 80, 3, 5, 10, 3, 35, 150, 30, 100, 200, 40, 200, 150};
const std::vector<int> Sixteen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
}   // namespace

// Each skill's cadence: the stance frames that fire and the parameters of the volley in firing
// order; a firing frame spawns that many objects of kind skill + 8 and pays the cost once.
TEST_F(SkillFiringTest, EachSkillFiresItsVolleyOnItsStanceFrames)
{
    struct Case {
        int skill, n;
        std::vector<int> params;
    } cases[] = {
        {51, 4, None},              // nothing in the stance's first four frames
        {51, 1, None},
        {51, 7, {1, 0}},            // n > 4, n % 3 = 1
        {51, 8, None},
        {52, 7, {2, 1, 0}},
        {52, 10, {2, 1, 0}},
        {52, 9, None},
        {53, 5, {1, 0}},            // n % 4 = 1
        {53, 7, None},
        {54, 5, {1, 0}},            // n % 10 = 5
        {54, 15, {1, 0}},
        {54, 10, None},
        {55, 5, {1, 0}},            // every odd frame
        {55, 6, None},
        {60, 7, {1, 0}},
        {60, 8, None},
        {56, 5, {0, 1, 2}},         // once, and upward
        {56, 15, None},
        {56, 4, None},
        {57, 5, {2, 1, 0}},         // on every frame past 4
        {57, 6, {2, 1, 0}},
        {57, 4, None},
        {58, 32, None},             // on every frame past 32
        {58, 33, {0}},
        {59, 64, None},             // on every frame of 65..124
        {59, 65, {0}},
        {59, 124, {0}},
        {59, 125, None},
        {61, 25, Sixteen},          // n % 4 = 1 within 25..36 of every 60
        {61, 29, Sixteen},
        {61, 33, Sixteen},
        {61, 37, None},
        {61, 21, None},
        {61, 26, None},
        {61, 85, Sixteen},
        {62, 8, Sixteen},           // n % 60 = 8
        {62, 68, Sixteen},
        {62, 9, None},
        {63, 5, {0}},               // n % 16 = 5
        {63, 21, {0}},
        {63, 13, None},
        {64, 96, {0}},              // only at the release
        {64, 64, None},
        {64, 97, None},
        {65, 96, {0}},
        {66, 5, {0}},               // n % 36 = 5
        {66, 41, {0}},
        {66, 36, None},
        {67, 85, {0}},              // n % 80 = 5
        {67, 45, None},
        {68, 45, {0}},              // n % 40 = 5
        {68, 40, None},
        {50, 7, None},              // no skill of that number
        {69, 5, None},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(Volley(c.skill, c.n), c.params) << "skill " << c.skill << " n " << c.n;
        if (c.skill < 51 || c.skill > 68) continue;
        int cost = SkillCosts[c.skill - 51];
        Stance(c.skill, c.n, 1000);
        FirePlayerSkill(Player);
        EXPECT_EQ(FiredKinds(), std::vector<int>(c.params.size(), c.skill + 8)) << "skill " << c.skill << " n " << c.n;
        EXPECT_EQ(SkillGauge, c.params.empty() ? 1000 : 1000 - cost) << "skill " << c.skill << " n " << c.n;
        EXPECT_EQ(Player.skillStance, 1) << "skill " << c.skill << " n " << c.n;
        TearDown();
    }
}

// The cost is paid once per volley, only with enough gauge, never below 0, and not at all in the
// white ghost's special state; a volley waits for the tick.
TEST_F(SkillFiringTest, TheGaugePaysOncePerVolley)
{
    struct Case {
        const char* name;
        int skill, n, gauge;
        int specialKind;     // -1 none
        int slowPhase;       // -1 normal speed
        int shots, gaugeAfter;
    } cases[] = {
        {"three shots, one cost", 57, 5, 100, -1, -1, 3, 97},
        {"exactly the cost", 57, 5, 3, -1, -1, 3, 0},
        {"one below the cost", 57, 5, 2, -1, -1, 0, 2},
        {"the dearest skill short by one", 65, 96, 199, -1, -1, 0, 199},
        {"sixteen shots, one cost", 62, 8, 150, -1, -1, 16, 0},
        {"free in the white ghost's state", 57, 5, 100, SpecialKindWhiteGhost, -1, 3, 100},
        {"paid in another special state", 57, 5, 100, SpecialKindBlueFuzzball, -1, 3, 97},
        {"slow motion, between ticks", 57, 5, 100, -1, 2, 0, 100},
        {"slow motion, on the tick", 57, 5, 100, -1, 0, 3, 97},
    };
    for (const Case& c : cases) {
        SetUp();
        Stance(c.skill, c.n, c.gauge);
        if (c.specialKind >= 0) {
            SpecialState.active = 1;
            SpecialState.type = (uint8_t)c.specialKind;
        }
        if (c.slowPhase >= 0) {
            SlowMotion = 40;
            SlowMotionPhase = c.slowPhase;
        }
        FirePlayerSkill(Player);
        EXPECT_EQ((int)FiredKinds().size(), c.shots) << c.name;
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.name;
        EXPECT_EQ(Player.skillStance, 1) << c.name << ": the stance goes on";
        SlowMotion = SlowMotionPhase = 0;
        TearDown();
    }
}

// In slow motion the stance fires one volley per tick, so a held skill 57 spends its cost once
// over the four frames of a tick, while the aim turns toward the held direction on every frame.
TEST_F(SkillFiringTest, SlowMotionFiresOneVolleyPerTick)
{
    Stance(51, 7, 100);
    Player.KRAD = 0;
    Hold(GameInputUp, true);
    SlowMotion = 40;
    for (int phase : {0, 1, 2, 3}) {
        int krad = Player.KRAD;
        SlowMotionPhase = phase;
        FirePlayerSkill(Player);
        EXPECT_GT(Player.KRAD, krad) << "phase " << phase;
    }
    EXPECT_EQ((int)FiredKinds().size(), 2);
    EXPECT_EQ(SkillGauge, 98);
    SlowMotion = SlowMotionPhase = 0;
}

// While flying every skill fires skill 53's volley on skill 53's frames, with no gauge at all,
// and the player's skill becomes 53.
TEST_F(SkillFiringTest, FlyingFiresSkill53ForFree)
{
    struct Case {
        int skill, n;
        size_t shots;
    } cases[] = {{63, 9, 2}, {63, 5, 2}, {57, 6, 0}, {64, 96, 0}, {51, 4, 0}};
    for (const Case& c : cases) {
        SetUp();
        Airborne(100);
        Player.flying = 1;
        Stance(c.skill, c.n, 0);
        FirePlayerSkill(Player);
        EXPECT_EQ(FiredKinds(), std::vector<int>(c.shots, 53 + 8)) << c.skill << " n " << c.n;
        EXPECT_EQ(Player.skill, 53) << c.skill;
        EXPECT_EQ(SkillGauge, 0) << c.skill;
        TearDown();
    }
}

// The skills fired from the ground end their stance in the air unless the player hovers, with
// gauge or without; the others fire in the air.
TEST_F(SkillFiringTest, GroundSkillsEndTheStanceInTheAir)
{
    struct Case {
        int skill, n;
    } firing[] = {{58, 33}, {59, 65}, {61, 25}, {64, 96}, {65, 96}};
    for (const Case& c : firing) {
        for (int place : {0, 1, 2}) {   // ground, air, hover
            for (int gauge : {0, 1000}) {
                SetUp();
                if (place > 0) Airborne(100);
                Player.k_landf = place == 2;
                Stance(c.skill, c.n, gauge);
                FirePlayerSkill(Player);
                bool ends = place == 1;
                bool fires = !ends && gauge > 0;
                EXPECT_EQ(Player.skillStance, ends ? 0 : 1) << c.skill << " place " << place << " gauge " << gauge;
                EXPECT_EQ(Player.skillCooldown, ends ? 16 : 0) << c.skill << " place " << place;
                EXPECT_EQ(FiredKinds().size(), fires ? Volley(c.skill, c.n).size() : 0u)
                    << c.skill << " place " << place << " gauge " << gauge;
                TearDown();
            }
        }
    }
    SetUp();
    Airborne(100);
    Stance(51, 7, 1000);
    FirePlayerSkill(Player);
    EXPECT_EQ(Player.skillStance, 1);
    EXPECT_EQ(FiredKinds(), (std::vector<int>{59, 59}));
}

// Skills 64 and 65 wait at stance frame 64 on every call, slowed frames included, and fire at 96;
// another skill's frame runs on.
TEST_F(SkillFiringTest, SeekingSkillsWaitAt64UntilTheRelease)
{
    struct Case {
        int skill, n, after;
        bool slowed;
    } cases[] = {
        {64, 65, 64, false}, {64, 95, 64, false}, {65, 80, 64, true},
        {64, 64, 64, false}, {65, 96, 96, false}, {63, 80, 80, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Stance(c.skill, c.n, 1000);
        if (c.slowed) {
            SlowMotion = 40;
            SlowMotionPhase = 1;
        }
        FirePlayerSkill(Player);
        EXPECT_EQ(Player.stanceTime, c.after) << c.skill << " n " << c.n;
        SlowMotion = SlowMotionPhase = 0;
        TearDown();
    }
}

// Held through the free step, skill 64 waits without firing; the release of A moves it to 96,
// where it fires once and pays 100, and the stance ends after frame 127.
TEST_F(SkillFiringTest, HeldSkill64FiresOnceAtTheRelease)
{
    Player.skill = 64;
    SkillGauge = 1000;
    for (int i = 0; i < 200; i++) {
        Hold(GameInputButton0, true);
        Frames(1);
    }
    ASSERT_EQ(Player.skillStance, 1);
    EXPECT_LE(Player.stanceTime, 65);
    EXPECT_TRUE(FiredKinds().empty());
    EXPECT_EQ(SkillGauge, 1000);
    Hold(GameInputButton0, false);
    Frames(1);
    EXPECT_EQ(FiredKinds(), (std::vector<int>{72}));
    EXPECT_EQ(SkillGauge, 900);
    for (int i = 0; i < 40 && Player.skillStance; i++) Frames(1);
    EXPECT_EQ(Player.skillStance, 0);
    EXPECT_EQ(FiredKinds(), (std::vector<int>{72}));
}

// The flourishes of skills 58, 59 and 61 on their stance frames: effects, sounds, shakes and
// their random draws; none without the gauge for a shot.
TEST_F(SkillFiringTest, SkillsShowTheirFlourishes)
{
    struct Case {
        const char* name;
        int skill, n, gauge;
        int effect, effects;
        int sound;           // -1 none
        int shake;
        int64_t draws;
    } cases[] = {
        {"58 glows at its muzzle", 58, 4, 1000, EffectSkillGlow, 1, -1, 0, 0},
        {"58 not at 5", 58, 5, 1000, EffectSkillGlow, 0, -1, 0, 0},
        {"59 gathers a mote", 59, 0, 1000, EffectSkillMote, 1, -1, 0, 2},
        {"59 sounds at 8", 59, 8, 1000, EffectSkillMote, 1, SoundAct07, 0, 2},
        {"59 flashes at 36", 59, 36, 1000, EffectSkillFlashSmall, 1, -1, 0, 2},
        {"59 gathers no mote from 42", 59, 42, 1000, EffectSkillMote, 0, -1, 0, 0},
        {"59 opens with a jolt at 64", 59, 64, 1000, EffectSkillMote, 0, SoundShot22, 24, 0},
        {"59 shakes on its volleys", 59, 65, 1000, EffectSkillMote, 0, -1, 8, 0},
        {"59 but not on every volley", 59, 66, 1000, EffectSkillMote, 0, -1, 0, 0},
        {"59 without gauge", 59, 8, 9, EffectSkillMote, 0, -1, 0, 0},
        {"61 flashes at 1", 61, 1, 1000, EffectSkillFlash, 1, -1, 0, 0},
        {"61 without gauge", 61, 1, 34, EffectSkillFlash, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ClearSoundEffectFlags();
        Stance(c.skill, c.n, c.gauge);
        int64_t before = TestCountRandomDraws();
        FirePlayerSkill(Player);
        int64_t draws = TestCountRandomDraws() - before;
        EXPECT_EQ(CountEffects(c.effect), c.effects) << c.name;
        if (c.sound >= 0) {
            EXPECT_TRUE(SoundEffectPlayedFlags[c.sound]) << c.name;
        }
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct07] != 0, c.sound == SoundAct07) << c.name;
        EXPECT_EQ(SoundEffectPlayedFlags[SoundShot22] != 0, c.sound == SoundShot22) << c.name;
        EXPECT_EQ(ScreenShakeCounter, c.shake) << c.name;
        // The volleys' own objects may draw in their set-up; the flourishes are counted alone.
        if (FiredKinds().empty()) {
            EXPECT_EQ(draws, c.draws) << c.name;
        }
        TearDown();
    }
}

// The flourishes sit where the skill aims: 58's glow on the aim point, 59's flash and 61's on the
// player's x at the aim point's height, 59's motes arriving 16 px beyond the aim point.
TEST_F(SkillFiringTest, FlourishesSitAtTheAim)
{
    auto first = [](int type) -> const EffectRecord* {
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type) return &e;
        return nullptr;
    };
    Stance(58, 4, 1000);
    FirePlayerSkill(Player);
    const EffectRecord* glow = first(EffectSkillGlow);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->x, Player.aimX);
    EXPECT_EQ(glow->y, Player.aimY);
    for (int skill : {59, 61}) {
        SetUp();
        Player.x = 400;
        Stance(skill, skill == 59 ? 36 : 1, 1000);
        FirePlayerSkill(Player);
        const EffectRecord* flash = first(skill == 59 ? EffectSkillFlashSmall : EffectSkillFlash);
        ASSERT_NE(flash, nullptr) << skill;
        EXPECT_EQ(flash->x, 400) << skill;
        EXPECT_EQ(flash->y, Player.aimY) << skill;
        TearDown();
    }
}
