// A boss fight on the sample data: the stage entered as a retry into its boss area (the battle
// clock running, the boss standing in its battle place), the player placed by hand, the frames
// run through the real main loop, and what the fight did recorded frame by frame: the rows
// entered, the attacks started, the boss's shots by kind, the sound effects and the talk lines.
// Every boss's fight tests stand on it.
#pragma once
#include <cstring>
#include <ostream>
#include <utility>
#include <vector>
#include "bosses/boss_frame.h"
#include "bosses/gol/gol.h"
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "platform/testing.h"
#include "stage/story/story.h"
#include "tests/player/attack_hit_fixture.h"
#include "tests/stage/stage_scene_fixture.h"
#include "tests/stage_picture_fixture.h"

// Something the fight did on a frame (counted from 1 after the arena was entered).
struct FightEvent {
    int frame;
    int value;   // the row, the attack number, the sound effect or the talk block
    bool operator==(const FightEvent&) const = default;
};

struct FightLog {
    std::vector<FightEvent> rows;      // phase rows begun (gauge slot 2 switched on or to a new row)
    std::vector<FightEvent> attacks;   // attacks record 0 started
    std::vector<FightEvent> sounds;    // sound effects started
    std::vector<FightEvent> talks;     // talk lines started
    int shotsByKind[256];              // new shots of the boss's type, by kind (the firing action)

    std::vector<int> Values(const std::vector<FightEvent>& events) const
    {
        std::vector<int> values;
        for (const FightEvent& e : events) values.push_back(e.value);
        return values;
    }
    // The first frame of an event with the value, 0 when there was none.
    static int FirstFrame(const std::vector<FightEvent>& events, int value)
    {
        for (const FightEvent& e : events)
            if (e.value == value) return e.frame;
        return 0;
    }
};

// The stage's arena: its boss area, area 6 on stage 6 where both of its boss's forms stand.
inline int BossArenaOf(int stage)
{
    return stage == 6 ? 6 : StageBossArea[stage];
}

// What a boss keeps from one battle into the next (the stage-2 boss's choices of rows 0 and 2) as
// the program starts it: each test fights as the first battle after the start, whatever ran before.
inline void StartKeptBossChoicesAfresh()
{
    BossGolGroup5Pattern = 0;
    BossGolGroup3Pattern = 0;
}

// The object that ends a row: move A1's attack object (its kind is the move's action).
constexpr int RowEndingKind = PlayerMoveA1 + 8;
constexpr int RowEndingDamage = 100;
constexpr int RowEndingSlot = 0;

// The loop tick a boss's act saw on its last call, noted by ActNotingLoopTime.
inline int ActSawLoopTime = -1;
// A boss's act as the frame runs it, noting the loop tick it saw first, so a timeline can name the
// tick each start came on.
template <void (*Act)(EnemyRecord& boss)>
void ActNotingLoopTime(EnemyRecord& boss)
{
    ActSawLoopTime = GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME;
    Act(boss);
}

// A start in a row's timeline: the loop tick the act saw on the frame the boss leapt or began an
// attack, and the jump kind or the attack number.
struct LoopStart {
    int tick;
    char what;   // 'J' a leap into the air, 'A' an attack
    int value;   // the jump kind, the attack number
    bool operator==(const LoopStart&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const LoopStart& s)
{
    return out << "{" << s.tick << " " << s.what << " " << s.value << "}";
}

struct BossFightTest : StageSceneTest {
    static constexpr int ArenaSettleFrames = 90;   // the boss landed in its battle place, row 0 on
    FightLog log{};
    int frameNumber = 0;

    void SetUp() override
    {
        StageSceneTest::SetUp();
        StartKeptBossChoicesAfresh();
        memcpy(savedModules, EnemyTypeModules, sizeof savedModules);
        savedGauge = SkillGauge;
        savedMeter = PlayerMeter;
        savedPoints = PointTotal;
    }
    // A fight leaves the frame clocks slowed or stopped (the final battle's slow motion, a
    // declaration's hit stop) and the boss's gauge slot spent, which no stage start refills; the
    // tests after it start at normal speed with the slot as the game began.
    void TearDown() override
    {
        memcpy(EnemyTypeModules, savedModules, sizeof savedModules);
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        PhaseSlot() = {};
        PerfectPhaseCount = 0;
        PauseMenuOpen = 0;   // a player the fight defeated left the continue prompt open
        SkillGauge = savedGauge;   // the hits of a fight fill what the HUD shows
        PlayerMeter = savedMeter;
        PointTotal = savedPoints;
        StageSceneTest::TearDown();
    }
    static EnemyRecord& Boss() { return EnemyRecords[0]; }
    static GaugeSlot& PhaseSlot() { return GaugeSlots[GaugeSlotBossPhase]; }

    // The stage's boss area entered as a retry with the real boss modules, up to its first play
    // frame, and the log emptied.
    void EnterBossArena(int stage)
    {
        memcpy(EnemyTypeModules, savedModules, sizeof savedModules);
        EnterPlay(stage, BossArenaOf(stage));
        StartLog();
    }
    // A test's own Act and Attack in the row of the boss's type, in place of the boss module's
    // (restored after the test).
    static void UseBossSteps(void (*act)(EnemyRecord& boss), void (*attack)(EnemyRecord& boss))
    {
        uint8_t type = Boss().typeId;
        if (type >= EnemyTypeCount) return;
        EnemyTypeModules[type].act = act;
        EnemyTypeModules[type].attack = attack;
    }
    // The stage's arena entered with the player's life high enough for every row (rows are
    // entered only while the player lives), then frames run for the boss to settle.
    void StartFight(int stage, int settleFrames = ArenaSettleFrames)
    {
        EnterBossArena(stage);
        Player.LIFE = 9999;
        RunFight(settleFrames);
    }
    // Frames run until the next row begins (or the limit), `beforeFrame` (when given) ahead of
    // each, `watch(before, boss)` after it with the boss as the frame found it and as it left it.
    // The frame the row began, 0 when none did.
    template <class Watch>
    int RunIntoNextRow(int limit, Watch&& watch, void (*beforeFrame)() = nullptr)
    {
        size_t rows = log.rows.size();
        for (int f = 0; f < limit && log.rows.size() == rows; f++) {
            if (beforeFrame) beforeFrame();
            EnemyRecord before = Boss();
            RunFight(1);
            watch(before, Boss());
        }
        return log.rows.size() > rows ? log.rows.back().frame : 0;
    }
    // The running row ended, the perfect phases then set to the count given (left as they are
    // when it is negative), and frames run into the next row as above.
    template <class Watch>
    int EndRowIntoNext(int limit, int perfect, Watch&& watch, void (*beforeFrame)() = nullptr)
    {
        EndRunningRow();
        if (perfect >= 0) PerfectPhaseCount = perfect;
        return RunIntoNextRow(limit, watch, beforeFrame);
    }
    // The last row's life used up, then frames until the boss's record is freed (or the limit).
    void EndLastRow(int limit, void (*beforeFrame)() = nullptr)
    {
        EndRunningRow();
        for (int f = 0; f < limit && Boss().state != EnemyStateFree; f++) {
            if (beforeFrame) beforeFrame();
            RunFight(1);
        }
    }
    // One tick of a script at the loop time given.
    static void ScriptTick(void (*script)(EnemyRecord& boss), int loopTime)
    {
        BossLoopTime() = (uint16_t)loopTime;
        script(Boss());
    }
    // The running row set by hand: active, past its declaration, the boss in the row's group.
    static void SetRunningRow(int row, int group)
    {
        PhaseSlot().active = 1;
        PhaseSlot().row = (uint8_t)row;
        PhaseSlot().declarationCountdown = 0;
        Boss().phaseGroup = (uint8_t)group;
    }
    // The attack started afresh: the boss on the ground, still, out of any hit stop.
    static void Begin(uint8_t attack)
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.airborne = 0;
        boss.E_DX = boss.E_DY = 0;
        boss.hitStop = 0;
        StartEnemyAttack(boss, attack);
    }
    // One step of the boss's attack on a tick at (frame, E_TIME), keeping param and subPattern;
    // `begin` starts the attack first when it is not the one running.
    static void StepAt(void (*attackStep)(EnemyRecord& boss), void (*begin)(uint8_t attack), uint8_t attack,
                       int frame, int32_t time)
    {
        EnemyRecord& boss = Boss();
        if (boss.state != EnemyStateAttack || boss.attackNumber != attack) begin(attack);
        boss.frame = (uint8_t)frame;
        boss.E_TIME = time;
        attackStep(boss);
    }
    static void ClearShots()
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) ShotArray[i].active = 0;
    }
    // Live shots of the boss's type fired as the action.
    static int LiveShots(int kind)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active && s.shooterType == Boss().typeId && s.kind == kind) n++;
        }
        return n;
    }
    // The boss standing still on the ground at (x, y), facing as given, with no slow motion, hit
    // stop or armour left over, so a move test sees the move alone.
    static void StandBossStill(float x, float y, uint8_t facing)
    {
        EnemyRecord& boss = Boss();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        boss.state = EnemyStateGround;
        boss.landingTimer = 0;
        boss.airborne = 0;
        boss.E_X = x;
        boss.E_Y = y;
        boss.E_DX = boss.E_DY = 0;
        boss.hitStop = 0;
        boss.E_AMOR = 0;
        boss.facing = facing;
    }
    static void PlacePlayer(float x, float y)
    {
        Player.x = x;
        Player.y = y;
        Player.dx = Player.dy = 0;
    }
    // The player standing at (x, y), facing as given, open to any blow: no invincibility, escape,
    // stun, guard or grace left, input routed to play, and life full, so that a blow costing less
    // than 400 leaves it above the low-life mark (where any hit knocks down) and shows its own
    // reaction.
    static constexpr int16_t ReadyLife = 500;   // full: nothing refills it before the blow
    static void ReadyPlayer(float x, float y, uint8_t facing)
    {
        PlayerRecord& p = Player;
        PlacePlayer(x, y);
        p.facing = facing;
        p.state = PlayerStateStand;
        p.LIFE = ReadyLife;
        p.lowLife = 0;
        p.stunTotal = 0;
        p.stun = 0;
        p.muteki = 0;
        p.escape = 0;
        p.guardAuraTime = 0;
        p.crouching = 0;
        p.jumpf = 0;
        p.knockKind = 0;
        RecoveryGraceTime = 0;
        InputRoutingMode = RoutingNormal;
    }
    // Life the ready player has lost.
    static int LifeLost() { return ReadyLife - Player.LIFE; }
    // The boss's pictures one pass of the enemies' drawing shows, read from the draw trace as
    // (action, cell) pairs of the images of its type slot, in drawing order.
    static std::vector<std::pair<int, int>> DrawnBossCells(int slot, int actionCount)
    {
        TestTraceDraws(1);
        DrawEnemies();
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            int image = TestTracedDraw(i)->image;
            for (int a = 0; a < actionCount && image > 0; a++)
                for (int c = 0; c < EnemyImageCellCount; c++)
                    if (EnemyImages[slot][a][c].handle == image) cells.push_back({a, c});
        }
        TestTraceDraws(0);
        return cells;
    }
    // A body blow as the frame fires it: the boss attacking in the action's frame and facing as
    // given, the box spawned from that frame (its size and offset) to ride on the boss; null when no
    // record was free.
    static ShotRecord* SpawnBodyBlow(uint8_t action, int frame, uint8_t facing)
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAttack;
        boss.action = action;
        boss.frame = (uint8_t)frame;
        boss.facing = facing;
        boss.hitStop = 0;
        int index = EnemyShotFirst;
        while (index < ShotCapacity && ShotArray[index].active != 0) index++;
        if (index == ShotCapacity) return nullptr;
        EnemyRecord copy = boss;
        copy.E_TIME = 0;
        SpawnEnemyShot(copy, 0, 0);
        return ShotArray[index].active ? &ShotArray[index] : nullptr;
    }
    // The running row's life used up as the player's hit does it: the boss's armour and guard
    // down and one life left, then one damaging attack object through the real hit code. Rows
    // that re-arm their armour on every step are ended through a guard break instead.
    static void EndRunningRow()
    {
        EnemyRecord& boss = Boss();
        boss.E_AMOR = 0;
        boss.E_LIFE = 1;
        boss.guardFlash = 0;
        StrikeBossCentre(RowEndingDamage);
    }
    // One A1 blow of `damage` at the boss's hit centre through the real hit code, a fresh object
    // each time.
    static void StrikeBossCentre(int damage)
    {
        const EnemyRecord& boss = Boss();
        AttackHitTest::Row(RowEndingKind, damage);
        const EnemyTypeRow& box = EnemyTypeTable[boss.typeId];
        float x = boss.E_X + (float)(boss.facing ? -box.hitOffsetX : box.hitOffsetX);
        float y = boss.E_Y + (float)box.hitOffsetY;
        RunPlayerAttackObjectHits(AttackHitTest::Object(RowEndingSlot, RowEndingKind, x, y));
        ShotArray[RowEndingSlot].active = 0;
    }
    // Frames of the main loop with the act noting its loop tick (see ActNotingLoopTime), and each
    // leap into the air and attack start noted, up to `most` starts when given; `jumpKind` reads
    // the kind of a leap from the boss.
    std::vector<LoopStart> RunLoopTimeline(int frames, int (*jumpKind)(const EnemyRecord& boss), size_t most = 0)
    {
        std::vector<LoopStart> starts;
        for (int f = 0; f < frames && (most == 0 || starts.size() < most); f++) {
            EnemyRecord before = Boss();
            RunFight(1);
            const EnemyRecord& boss = Boss();
            bool attack = boss.state == EnemyStateAttack &&
                          (before.state != EnemyStateAttack || boss.attackNumber != before.attackNumber);
            bool leap = boss.state == EnemyStateAir && before.state != EnemyStateAir;
            if (attack) starts.push_back({ActSawLoopTime, 'A', boss.attackNumber});
            else if (leap) starts.push_back({ActSawLoopTime, 'J', jumpKind(boss)});
        }
        return starts;
    }
    // Runs frames of the main loop, recording each.
    void RunFight(int frames)
    {
        for (int i = 0; i < frames; i++) {
            RunMainLoopFrame();
            frameNumber++;
            Record();
        }
    }
    void StartLog()
    {
        log = {};
        frameNumber = 0;
        TestTraceSounds(1);
        TestClearSoundTrace();
        TakeSnapshot();
    }

private:
    EnemyTypeModule savedModules[EnemyTypeCount];
    uint16_t savedGauge = 0;
    uint16_t savedMeter = 0;
    int32_t savedPoints = 0;
    // What the last frame left, to tell this frame's news.
    GaugeSlot lastSlot{};
    uint8_t lastState = 0, lastAttack = 0;
    int lastScenarioPart = 0, lastTalkBlock = -1;
    uint8_t lastActive[ShotCapacity]{};
    uint8_t lastKind[ShotCapacity]{};

    void TakeSnapshot()
    {
        lastSlot = PhaseSlot();
        lastState = Boss().state;
        lastAttack = Boss().attackNumber;
        lastScenarioPart = ScenarioPart;
        lastTalkBlock = CurrentTalkBlock;
        // Only the enemies' part of the array is looked at for new shots.
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            lastActive[i] = ShotArray[i].active;
            lastKind[i] = ShotArray[i].kind;
        }
    }
    void Record()
    {
        const GaugeSlot& slot = PhaseSlot();
        if (slot.active && (!lastSlot.active || slot.row != lastSlot.row))
            log.rows.push_back({frameNumber, slot.row});
        const EnemyRecord& boss = Boss();
        if (boss.state == EnemyStateAttack && (lastState != EnemyStateAttack || boss.attackNumber != lastAttack))
            log.attacks.push_back({frameNumber, boss.attackNumber});
        if (ScenarioPart == ScenarioPartTalkLine &&
            (lastScenarioPart != ScenarioPartTalkLine || CurrentTalkBlock != lastTalkBlock))
            log.talks.push_back({frameNumber, CurrentTalkBlock});
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            // A shot's age restarts when it changes phase (a burst, a fade), so a new shot is one in a
            // slot that was free, or that now holds another kind.
            bool fresh = s.active != 0 && (lastActive[i] == 0 || s.kind != lastKind[i]);
            if (fresh && s.shooterType == boss.typeId) log.shotsByKind[s.kind]++;
        }
        RecordSounds();
        TakeSnapshot();
    }
    void RecordSounds()
    {
        static SoundTraceEntry trace[1024];
        int traced = TestReadSoundTrace(trace, 1024);
        for (int i = 0; i < traced; i++) {
            if (trace[i].operation != SoundTraceStart) continue;
            for (int id = 0; id < SoundEffectSlots; id++)
                if (SoundEffectHandles[id] == trace[i].handle && trace[i].handle >= 0)
                    log.sounds.push_back({frameNumber, id});
        }
        TestClearSoundTrace();
    }
};

// Pictures of a fight: the same arena entered for a picture compared with a reference, and the
// fight driven to what the picture shows by ending its rows.
struct BossPictureTest : StagePictureTest {
    static constexpr int PastTheDissolve = 50;   // EnterPlay leaves G_TIME at 32; colours settle after 72
    static constexpr int RowWithin = 1500;       // frames a row's end may take to bring on the next

    void SetUp() override
    {
        StagePictureTest::SetUp();
        StartKeptBossChoicesAfresh();
    }
    // A fight leaves its slow motion, hit stop and spent gauge slot for no stage start to undo.
    void TearDown() override
    {
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        GaugeSlots[GaugeSlotBossPhase] = {};
        PerfectPhaseCount = 0;
        StagePictureTest::TearDown();
    }
    static EnemyRecord& Boss() { return EnemyRecords[0]; }
    static GaugeSlot& PhaseSlot() { return GaugeSlots[GaugeSlotBossPhase]; }
    static void EnterBossArena(int stage) { StageSceneTest::EnterPlay(stage, BossArenaOf(stage)); }
    // The arena entered with the player's life high enough for every row (rows are entered only
    // while the player lives), then frames run past the dissolve or for as long as given.
    static void EnterFight(int stage, int frames = PastTheDissolve)
    {
        EnterBossArena(stage);
        Player.LIFE = 9999;
        RunFrames(frames);
    }
    // Frames until the row is on (or the limit), each run by `frame` when one is given.
    static void RunUntilRow(int row, int limit = RowWithin, void (*frame)() = nullptr)
    {
        for (int f = 0; f < limit && !(PhaseSlot().active && PhaseSlot().row == row); f++) {
            if (frame) frame();
            else RunMainLoopFrame();
        }
        ASSERT_TRUE(PhaseSlot().active);
        ASSERT_EQ(PhaseSlot().row, row);
    }
    // The running row ended, the perfect phases then set to the count given (left as they are when
    // it is negative), and frames run until the next row is on.
    static void EndRowUntil(int row, int perfect = -1, void (*frame)() = nullptr)
    {
        BossFightTest::EndRunningRow();
        if (perfect >= 0) PerfectPhaseCount = perfect;
        RunUntilRow(row, RowWithin, frame);
    }
};
