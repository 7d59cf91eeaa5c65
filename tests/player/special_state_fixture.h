// A special state started and stepped by hand: a marked enemy to strike, an area whose lines and
// water the states rewrite, and the camera where the drifting weather starts from.
#pragma once
#include <vector>
#include "tests/player/attack_hit_fixture.h"

struct SpecialStateTest : AttackHitTest {
    void SetUp() override
    {
        AttackHitTest::SetUp();
        memset(GimmickTable, 0, sizeof GimmickTable);
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        ScenarioPart = 0;
        SpecialStateStarts = 0;
        water = 0;
        WaterShift = 0;
        ScreenFlashFrames = ScreenFlashLength = 0;
        CameraX = 1000;
        CameraY = 200;
        StageNumber = 1;
        AreaNumber = 1;
        UseLines(AreaNumber, 80);
    }
    // The clocks, the talk and the stage's state stay as the next suite expects them.
    void TearDown() override
    {
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        water = 0;
        WaterShift = 0;
        ScreenFlashFrames = ScreenFlashLength = 0;
        memset(&SpecialState, 0, sizeof SpecialState);
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        ScenarioPart = 0;
        AttackHitTest::TearDown();
    }
    // The current area, of the given width, with that many level lines in use (line i at y 10 i).
    static void UseLines(int area, int count, int width = 2048)
    {
        AreaRecord& a = AreaTable[area];
        memset(a.lines, 0, sizeof a.lines);
        a.lineCount = 0;
        for (int i = 0; i < count; i++) AddLine(area, LineTop, 0, 10 * i, 64, 10 * i);
        a.SizeX = width / MapChipSize;
        a.SizeY = 480 / MapChipSize;
        SetCurrentAreaFigures();
    }
    // Enemy record i, marked by the player and not yet used.
    static EnemyRecord& Marked(int i, int type = EnemyTypeWhiteFuzzball)
    {
        EnemyRecord& e = Enemy(i, 300, 260, 100, type);
        Player.markTime = 120;
        Player.markedEnemy = (int16_t)i;
        Player.markUsed = 0;
        return e;
    }
    // A state of the kind running from its first frame, as a start leaves it (without the start's
    // effects and hit-stop).
    static void Running(int kind, int duration = 600)
    {
        memset(&SpecialState, 0, sizeof SpecialState);
        SpecialState.active = 1;
        SpecialState.type = (uint8_t)kind;
        SpecialState.duration = (uint16_t)duration;
        SpecialState.waterChange = 32;
    }
    // Steps the state over the frames at normal speed, sounds cleared before each.
    static void Steps(int count)
    {
        for (int i = 0; i < count; i++) {
            ClearSoundEffectFlags();
            RunSpecialState();
        }
    }
    // Steps until the state's time reaches t (the rules at t have not run yet); a clock that
    // stands still gives up after as many frames as slow motion would take.
    static void StepTo(int t)
    {
        for (int frame = 0; frame < 4 * t + 4 && SpecialState.active && SpecialState.time < t; frame++) Steps(1);
    }
    static std::vector<const EffectRecord*> EffectsOf(int type)
    {
        std::vector<const EffectRecord*> found;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type) found.push_back(&e);
        return found;
    }
    static int CountAttackObjects(int kind)
    {
        int n = 0;
        for (int i = PlayerShotFirst; i < PlayerShotFirst + PlayerShotCount; i++)
            if (ShotArray[i].active && ShotArray[i].kind == kind) n++;
        return n;
    }
};
