// The stage-1 boss on the fight harness: its arena entered with the battle running, and the shots
// its code spawns noted (action, pattern and place) and let go at once, so that only the boss's
// own steps decide what is fired and the shot array never fills.
#pragma once
#include <vector>
#include "bosses/rax/rax.h"
#include "tests/bosses/boss_fight_fixture.h"

struct RaxShotNote {
    uint8_t action;
    int pattern;
    int frame;      // the fight frame it was spawned on
    float x, y;
};

struct BossRaxFightBase : BossFightTest {
    static constexpr int RaxStage = 1;
    static inline std::vector<RaxShotNote> shots;
    static inline int* frameCounter = nullptr;
    static inline float floorY = 0;   // where the boss stands in its arena

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight();
    }
    void TearDown() override
    {
        Difficulty = 0;
        ExtraMode = ExtraModeNone;
        frameCounter = nullptr;
        BossFightTest::TearDown();
    }
    void StartFight()
    {
        BossFightTest::StartFight(RaxStage);
        for (int f = 0; f < ArenaSettleFrames && Boss().state != EnemyStateGround; f++) RunFight(1);
        floorY = Boss().E_Y;
        NoteShots();
    }
    // From here on the boss's shots are noted instead of flying.
    void NoteShots()
    {
        shots.clear();
        frameCounter = &frameNumber;
        EnemyTypeModules[EnemyTypeBossRax].shotInit = [](ShotRecord& shot, int pattern) {
            shots.push_back({shot.kind, pattern, frameCounter ? *frameCounter + 1 : 0, shot.x, shot.y});
            shot.active = 0;
        };
    }
    static int ShotsOf(uint8_t action, int firstPattern, int lastPattern)
    {
        int n = 0;
        for (const RaxShotNote& s : shots)
            if (s.action == action && s.pattern >= firstPattern && s.pattern <= lastPattern) n++;
        return n;
    }
    // The spawn frames of a kind of shot, once per frame: its volleys.
    static std::vector<int> VolleyFrames(uint8_t action)
    {
        std::vector<int> frames;
        for (const RaxShotNote& s : shots)
            if (s.action == action && (frames.empty() || frames.back() != s.frame)) frames.push_back(s.frame);
        return frames;
    }
    // The boss standing on the arena floor, no row running and the clocks at normal speed.
    static void Stand(float x)
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.airborne = 0;
        boss.landingTimer = 0;
        boss.E_X = x;
        boss.E_Y = floorY;
        boss.E_DX = boss.E_DY = 0;
        boss.E_TIME = 0;
        boss.hitStop = 0;
        boss.noTerrainTimer = 0;
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
    }
    // An attack started as the boss's own code starts it: its first step sees tick 1.
    static void StartAttack(uint8_t attack, int16_t subPattern = 0)
    {
        StartEnemyAttack(Boss(), attack);
        Boss().subPattern = subPattern;
        Boss().E_TIME = 1;
    }
    // Frames until the boss leaves the attack or the limit; the ticks it spent in it.
    int RunAttack(uint8_t attack, int limit)
    {
        int ticks = 0;
        for (int f = 0; f < limit && Boss().state == EnemyStateAttack && Boss().attackNumber == attack; f++) {
            RunFight(1);
            ticks++;
        }
        return ticks;
    }
};
