/*
 * Tests the stage event runner through the StageEventTest fixture. Its Run loop calls
 * RunStageEvent once a frame and reads the traced actions (spawns, talks, line actions, locks,
 * warps, input routing and more), each with the event clock at which it fired. The first tests
 * cover the machinery: starting an event from a terrain line byte, the clock's slow-motion gating
 * and numbers outside the catalogue. Later tests script ENEMY counts and player positions to trace
 * single events, and a table of rows checks many events by the actions expected at given clocks
 * and the clock at which each ends. The last tests feed every line byte and every event number
 * through long runs and check that the event id and area number stay in range.
 */
#include <cmath>
#include "stage_event_fixture.h"
#include "tests/sample_data_fixture.h"

namespace {
// The frames at which an action kind fired, with its number.
struct Fired {
    // Equality is defined so whole vectors of fired actions can be compared with EXPECT_EQ.
    int clock, n;
    bool operator==(const Fired& o) const { return clock == o.clock && n == o.n; }
};
// Keeps trace order, so expected vectors list actions in the order they fired.
std::vector<Fired> FiredOf(int kind)
{
    std::vector<Fired> out;
    for (const StageEventAction& a : StageEventTest::Traced(kind)) out.push_back({a.clock, a.n});
    return out;
}
// Lets gtest print a failing pair as {clock, n} rather than as raw bytes.
void PrintTo(const Fired& f, std::ostream* os)
{
    *os << "{" << f.clock << ", " << f.n << "}";
}
}   // namespace

// ---- Machinery ------------------------------------------------------------------------------

TEST_F(StageEventTest, EventLineStartsTheNamedEventAndRestartsOnlyTheListedClocks)
{
    // Event 7 at clock 50 runs before each case, so each row shows whether the line byte restarted
    // the clock, kept it or left event 7 alone. Bytes 0, 93, 255 and −1 name no event.
    struct Case {
        int line, expectId, expectClock;
    } cases[] = {
        {1, 1, 0},    {59, 59, 0},  {82, 82, 0},  {76, 76, 0},   // restart from their first frame
        {2, 2, 50},   {24, 24, 50}, {92, 92, 50},               // take over the running clock
        {0, 7, 50},   {93, 7, 50},  {255, 7, 50}, {-1, 7, 50},   // name no event: nothing starts
    };
    for (const Case& c : cases) {
        Start(7, 50);
        StartStageEventFromLine(c.line);
        EXPECT_EQ(StageEventId, c.expectId) << c.line;
        EXPECT_EQ(EVENT_TIME, c.expectClock) << c.line;
    }
}

// The phase cycles 0 to 3, so only one frame in four advances the clock: 200 frames leave it at
// 50. The clock stays on 40 for four frames, yet the frame-40 spawns fire once.
TEST_F(StageEventTest, ClockAndExactFramesAdvanceOnlyOnTheFirstSlowMotionQuarter)
{
    Start(24);
    ENEMY = 1;
    Run(200, [](int f) { SlowMotionPhase = f % 4; });
    EXPECT_EQ(EVENT_TIME, 50);
    std::vector<int> spawns = ClocksOf(EventActionSpawn);
    ASSERT_EQ(spawns.size(), 4u);   // the four ghosts of frame 40, once
    for (int clock : spawns) EXPECT_EQ(clock, 40);
}

// Event 120 has no entry, yet its clock still counts from 3 to 13 over 10 frames, and nothing is
// traced.
TEST_F(StageEventTest, NumberOutsideTheCatalogueRunsNothingWhileItsClockCounts)
{
    Start(120, 3);
    Run(10);
    EXPECT_EQ(StageEventId, 120);
    EXPECT_EQ(EVENT_TIME, 13);
    EXPECT_EQ(StageEventTraceCount(), 0);
}

// ---- Locked waves ---------------------------------------------------------------------------

TEST_F(StageEventTest, Event24HoldsTheRoomUntilEachWaveIsBeaten)
{
    Start(24);
    // Enemies live until frame 200, then the next waves live until frame 900.
    Run(1000, [](int f) { ENEMY = f < 200 ? 4 : f < 230 ? 0 : f < 900 ? 2 : 0; });
    // The first lock sets the room's left edge at 1888.
    std::vector<StageEventAction> locks = Traced(EventActionLock);
    ASSERT_FALSE(locks.empty());
    EXPECT_EQ(locks[0].x, 1888);
    EXPECT_EQ(ClocksOf(EventActionClear).front(), 0);
    std::vector<StageEventAction> spawns = Traced(EventActionSpawn);
    ASSERT_EQ(spawns.size(), 8u);
    // The first wave's four ghosts carry p 1 and every later spawn p 0.
    struct {
        int clock, type;
        float x, y;
    } expect[] = {
        {40, EnemyTypeWhiteGhost, 1998, 544},  {40, EnemyTypeWhiteGhost, 2578, 544},
        {40, EnemyTypeWhiteGhost, 2144, 480},  {40, EnemyTypeWhiteGhost, 2432, 480},
        {160, EnemyTypeWhiteGhost, 1958, 520}, {160, EnemyTypeWhiteGhost, 2618, 520},
        {400, EnemyTypeGreenFairy, 2048, 730}, {400, EnemyTypeGreenFairy, 2528, 730},
    };
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(spawns[i].clock, expect[i].clock) << i;
        EXPECT_EQ(spawns[i].n, expect[i].type) << i;
        EXPECT_EQ(spawns[i].x, expect[i].x) << i;
        EXPECT_EQ(spawns[i].y, expect[i].y) << i;
        EXPECT_EQ(spawns[i].p, i < 4 ? 1 : 0) << i;
    }
    // The window held the clock at 85 while the first wave lived; beaten, it jumped to 130, and the
    // room ended at the frame 900 clock with the later spawns left out.
    EXPECT_EQ(StageEventId, 0);
    EXPECT_EQ(EVENT_TIME, 0);
    std::vector<int> talks = ClocksOf(EventActionTalk, 60);
    ASSERT_EQ(talks.size(), 1u);
    // The first wave dies at frame 200 and the clock jumps to 130. It then runs one to one until
    // ENEMY falls to 0 at frame 900, so the ending talk 60 fires at 130 + 700 = 830, with the
    // release on the same clock.
    EXPECT_EQ(talks[0], 130 + (900 - 200));
    EXPECT_EQ(ClocksOf(EventActionRelease), talks);
}

// The room is empty only on frames 81 to 89, and enemies stay alive afterwards. Three red
// fuzzballs come at clock 880 and the event is still running after 1000 frames.
TEST_F(StageEventTest, Event24SpawnsItsLastWaveOnlyWhileTheRoomStillFights)
{
    Start(24);
    Run(1000, [](int f) { ENEMY = f >= 81 && f < 90 ? 0 : 1; });
    std::vector<int> at880;
    for (const StageEventAction& a : Traced(EventActionSpawn))
        if (a.n == EnemyTypeRedFuzzball) at880.push_back(a.clock);
    EXPECT_EQ(at880, (std::vector<int>{880, 880, 880}));
    EXPECT_NE(StageEventId, 0);
}

// Enemies are beaten during clocks 421 to 459 in both passes. After 900 they stay only while alive
// is true, so only that pass gets two rabbits at 960. The other pass ends at 941 with talk 16 and
// hint 20.
TEST_F(StageEventTest, Event8SendsItsLastRabbitsOnlyWhenEnemiesLiveThrough941To959)
{
    for (bool alive : {true, false}) {
        // Turning the trace on again starts each pass from an empty trace, so the counts below see
        // only this pass.
        TraceStageEvents(1);
        Start(8);
        Run(1100, [alive](int) {
            int d = EVENT_TIME;
            ENEMY = d >= 421 && d <= 459 ? 0 : d < 900 || alive ? 1 : 0;
        });
        int rabbitsAt960 = 0;
        for (const StageEventAction& a : Traced(EventActionSpawn)) rabbitsAt960 += a.n == EnemyTypeYoukaiRabbit && a.clock == 960;
        EXPECT_EQ(rabbitsAt960, alive ? 2 : 0) << alive;
        if (!alive) {
            EXPECT_EQ(FiredOf(EventActionTalk), (std::vector<Fired>{{941, 16}}));
            EXPECT_EQ(FiredOf(EventActionHint), (std::vector<Fired>{{941, 20}}));
            EXPECT_EQ(StageEventId, 0);
        }
    }
}

TEST_F(StageEventTest, Events43And48ReplayTheirLaterWavesWithLine9EachTimeTheRoomIsBeaten)
{
    struct Case {
        int event, loopTo, firstLoop, repeatSpawnClock, repeatType;
    } cases[] = {{43, 130, 141, 140, EnemyTypeBlueFairy}, {48, 160, 181, 180, EnemyTypeUfo}};
    for (const Case& c : cases) {
        TraceStageEvents(1);
        MapWidth = 6400;
        Start(c.event);
        // Keyed to the event clock, not the frame count, so the room empties and refills the same
        // way on every loop back. Each time the room is emptied after 130, the event jumps its
        // clock back and fires line action 9.
        Run(400, [](int) { ENEMY = EVENT_TIME >= 81 && EVENT_TIME <= 119 ? 0 : EVENT_TIME < 130 ? 1 : 0; });
        std::vector<int> lines = ClocksOf(EventActionLine, 9);
        ASSERT_GE(lines.size(), 3u) << c.event;
        for (int clock : lines) EXPECT_EQ(clock, c.loopTo) << c.event;
        int repeats = 0;
        for (const StageEventAction& a : Traced(EventActionSpawn)) repeats += a.clock == c.repeatSpawnClock && a.n == c.repeatType;
        // Each loop after the first must resend its wave at the repeat clock, so there are at
        // least as many repeats as loops minus one.
        EXPECT_GE(repeats, (int)lines.size() - 1) << c.event;
        EXPECT_EQ(StageEventId, c.event) << "the room never ends by itself";
    }
    // The lock sits 800 short of the map's right edge: 6400 − 800 = 5600.
    EXPECT_EQ(Traced(EventActionLock).front().x, 6400 - 800);
}

// ---- Exit walks and warps -------------------------------------------------------------------

TEST_F(StageEventTest, Event1WalksOffTheEdgeWarpsAndStartsTheMidStageTalk)
{
    // Moving the player to 6500 at frame 100 puts them past the 6400-wide map. That starts the
    // notice at 180 and the warp to area 1 at (32, 640) at 210.
    MapWidth = 6400;
    Start(1);
    Run(300, [](int f) {
        if (f == 100) Player.x = 6500;
    });
    EXPECT_EQ(FiredOf(EventActionInput), (std::vector<Fired>{{0, RoutingBlocked}, {1, RoutingBlocked}}));
    EXPECT_EQ(FiredOf(EventActionNotice), (std::vector<Fired>{{180, 60}}));
    std::vector<StageEventAction> warps = Traced(EventActionWarp);
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(warps[0].clock, 210);
    EXPECT_EQ(warps[0].n, 1);
    EXPECT_EQ(warps[0].x, 32);
    EXPECT_EQ(warps[0].y, 640);
    EXPECT_EQ(FiredOf(EventActionStoryTalk), (std::vector<Fired>{{210, 4}}));
    EXPECT_EQ(StageEventId, 0);
    // The warp leaves the player with muteki 2 and the current area at 1.
    EXPECT_EQ(Player.muteki, 2);
    // The walk held right from the start to the edge, then from 180 until the event ended at 220.
    ASSERT_FALSE(Walked.empty());
    EXPECT_EQ(Walked.front(), 0);
    EXPECT_EQ(Walked.back(), 220);
    EXPECT_EQ(AreaNumber, 1);
}

// The player never moves from x 100, so no notice fires, yet the warp still comes at 210. The walk
// holds right on each of the 221 clocks from 0 to 220, and input returns to normal at 220.
TEST_F(StageEventTest, ExitWalkBlockedByAWallWarpsAnywayAt210)
{
    MapWidth = 6400;
    Start(14);
    Run(300);
    EXPECT_EQ(ClocksOf(EventActionNotice).size(), 0u);
    EXPECT_EQ(ClocksOf(EventActionWarp), (std::vector<int>{210}));
    EXPECT_EQ(FiredOf(EventActionInput).back(), (Fired{220, RoutingNormal}));
    EXPECT_EQ(Walked.size(), 221u);   // clocks 0 to 220
}

// Every exit walk: where it warps, what it adds there, how it ends.
TEST_F(StageEventTest, ExitWalkRows)
{
    // Each row is run in a fresh world. The warp always fires at 210. A row with a gimmick expects
    // one liquid at its level, and a row with an actor expects a boss arena with that actor
    // spawned into registry slot 1.
    struct Case {
        int event, area;
        float x, y;
        int gimmick, level;   // a liquid spawned after the warp
        int actor;            // the story actor of a boss arena
        int endClock;
        int endTalk;          // -1 none
        int walk;             // the walk lasts while the clock is below this
    } cases[] = {
        {1, 1, 32, 640, 0, 0, 0, 220, -1, 240},
        {4, 2, 32, 480, 0, 0, 0, 420, 12, 280},
        {9, 4, 32, 448, 0, 0, 0, 220, -1, 240},
        {14, 1, 32, 384, 0, 0, 0, 220, -1, 280},
        {22, 2, 32, 320, 0, 0, 0, 220, 11, 280},
        {23, 4, 32, 448, 0, 0, EnemyTypeActorPlo, 220, -1, 240},
        {30, 1, 24, 480, 0, 0, 0, 220, -1, 280},
        {31, 2, 24, 768, 0, 0, 0, 220, -1, 280},
        {32, 3, 24, 608, 0, 0, 0, 220, -1, 280},
        {33, 4, 24, 224, GimmickWater, 672, 0, 220, -1, 280},
        {34, 4, 24, 544, GimmickWater, 672, 0, 220, -1, 280},
        {35, 6, 32, 448, 0, 0, EnemyTypeActorPlo, 220, -1, 240},
        {55, 3, 24, 1056, 0, 0, 0, 220, -1, 280},
        {57, 4, 24, 416, GimmickMagma, 896, 0, 220, -1, 280},
        {58, 6, 32, 448, GimmickMagma, 1280, EnemyTypeActorGol, 220, -1, 240},
        {74, 1, 24, 3296, 0, 0, 0, 220, -1, 280},
        {75, 5, 24, 3296, 0, 0, 0, 220, -1, 280},
        {76, 4, 24, 544, GimmickWater, 640, 0, 220, -1, 280},
        {80, 6, 32, 512, 0, 0, EnemyTypeActorGol, 220, -1, 240},
        {91, 6, 32, 512, 0, 0, EnemyTypeActorDax, 340, -1, 210},
    };
    for (const Case& c : cases) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        Player.LIFE = 500;
        Player.x = 100;
        Player.jumpf = 0;
        MapWidth = 6400;
        Start(c.event);
        Run(500);
        std::vector<StageEventAction> warps = Traced(EventActionWarp);
        ASSERT_EQ(warps.size(), 1u) << c.event;
        EXPECT_EQ(warps[0].clock, 210) << c.event;
        EXPECT_EQ(warps[0].n, c.area) << c.event;
        EXPECT_EQ(warps[0].x, c.x) << c.event;
        EXPECT_EQ(warps[0].y, c.y) << c.event;
        std::vector<StageEventAction> gimmicks = Traced(EventActionGimmick);
        if (c.gimmick) {
            ASSERT_EQ(gimmicks.size(), 1u) << c.event;
            EXPECT_EQ(gimmicks[0].n, c.gimmick) << c.event;
            EXPECT_EQ(gimmicks[0].p, c.level) << c.event;
        } else {
            EXPECT_TRUE(gimmicks.empty()) << c.event;
        }
        // Event 9 opens a boss arena without a story actor, so it is counted as a boss row on its
        // own.
        bool boss = c.actor || c.event == 9;
        EXPECT_EQ(ClocksOf(EventActionStageBoss).size(), boss ? 1u : 0u) << c.event;
        EXPECT_EQ(ClocksOf(EventActionStoryTalk, 2).size(), boss ? 1u : 0u) << c.event;
        std::vector<StageEventAction> spawns = Traced(EventActionSpawn);
        EXPECT_EQ(spawns.size(), c.actor ? 1u : 0u) << c.event;
        if (c.actor && !spawns.empty()) {
            EXPECT_EQ(spawns[0].n, c.actor) << c.event;
            EXPECT_EQ(spawns[0].p2, 1) << "registry slot 1, event " << c.event;
        }
        std::vector<int> talks = ClocksOf(EventActionTalk, c.endTalk);
        EXPECT_EQ(talks.size(), c.endTalk >= 0 ? 1u : 0u) << c.event;
        // A walk that ends by itself hands the input back; one into a talk leaves it to the talk.
        std::vector<Fired> inputs = FiredOf(EventActionInput);
        ASSERT_FALSE(inputs.empty()) << c.event;
        // Walks into a boss talk, and event 1's story talk, leave input blocked; the rest hand it
        // back as normal.
        bool intoTalk = boss || c.event == 1;
        EXPECT_EQ(inputs.back().n, intoTalk ? RoutingBlocked : RoutingNormal) << c.event;
        EXPECT_EQ(StageEventId, 0) << c.event;
        ASSERT_FALSE(Walked.empty()) << c.event;
        // The walk ends at whichever comes first, its own limit or the event's end. For event 4
        // that is min(279, 420) = 279, and for event 91 min(209, 340) = 209.
        EXPECT_EQ(Walked.back(), std::min(c.walk - 1, c.endClock)) << c.event;
    }
}

TEST_F(StageEventTest, WarpRows)
{
    // Events 52 and 53 warp after the player falls, while 83 and 84 warp on their own clocks. An
    // endClock of −1 means the event hands over to event 78 and no final input routing is checked.
    struct Case {
        int event, area;
        float x, y;
        int warpClock, noticeClock, notice;
        int endClock;   // -1: hands over to event 78
        int endLine;
    } cases[] = {
        {52, 1, 816, 0, 210, 180, 60, 220, 3},
        {53, 2, 350, 0, 210, 180, 60, 300, -1},
        {83, 2, 6612, 1408, 120, 90, 180, -1, -1},
        {84, 3, 112, 416, 180, 150, 180, 330, -1},
    };
    for (const Case& c : cases) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        Player.LIFE = 500;
        MapHeight = 1280;
        Start(c.event);
        Run(400, [&](int f) {
            // The map is 1280 high, so y 1400 at frame 50 is below it.
            if (f == 50 && c.event < 80) Player.y = 1400;   // fallen out of the map
            if (StageEventId == 78) StageEventId = 0;        // only the warp's own frames are looked at
        });
        std::vector<StageEventAction> warps = Traced(EventActionWarp);
        ASSERT_EQ(warps.size(), 1u) << c.event;
        EXPECT_EQ(warps[0].clock, c.warpClock) << c.event;
        EXPECT_EQ(warps[0].n, c.area) << c.event;
        EXPECT_EQ(warps[0].x, c.x) << c.event;
        EXPECT_EQ(warps[0].y, c.y) << c.event;
        EXPECT_EQ(FiredOf(EventActionNotice), (std::vector<Fired>{{c.noticeClock, c.notice}})) << c.event;
        if (c.endLine >= 0) {
            EXPECT_EQ(FiredOf(EventActionLine), (std::vector<Fired>{{c.endClock, c.endLine}}));
        }
        if (c.endClock >= 0) {
            EXPECT_EQ(FiredOf(EventActionInput).back(), (Fired{c.endClock, RoutingNormal})) << c.event;
        }
    }
}

TEST_F(StageEventTest, Event83HandsOverToEvent78AtClock1)
{
    // After 271 frames event 83 has handed over, and event 78's clock reads 1.
    Start(83);
    Run(271);
    EXPECT_EQ(StageEventId, 78);
    EXPECT_EQ(EVENT_TIME, 1);
}

// ---- The ride, the boss scenes --------------------------------------------------------------

TEST_F(StageEventTest, Event59RideSpawnsFromBelowAndArrivesInTheMagmaRoomByTheNotice)
{
    // The quiet pass empties the room at clock 5000. The other pass keeps enemies alive and waits
    // until clock 7200. Either way the notice of 480 starts there.
    for (bool quiet : {true, false}) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        AreaCount = 4;
        AreaNumber = 2;
        AreaTable[2].SizeX = 30;
        AreaTable[2].SizeY = 40;
        SetCurrentAreaFigures();
        Start(59);
        int endClock = quiet ? 5000 : 7200;
        Run(endClock + 600, [quiet](int) { ENEMY = quiet && EVENT_TIME >= 5000 ? 0 : 1; });
        EXPECT_EQ(FiredOf(EventActionNotice), (std::vector<Fired>{{endClock, 480}})) << quiet;
        EXPECT_EQ(ClocksOf(EventActionClear), (std::vector<int>{endClock})) << quiet;
        // The notice (480 down, skipping 60..31) drives the line, the flash and the warp.
        int at420 = endClock + 60, at390 = endClock + 90, at30 = endClock + 420;
        EXPECT_EQ(FiredOf(EventActionLine).front(), (Fired{at420, 7})) << quiet;
        EXPECT_EQ(FiredOf(EventActionFlash), (std::vector<Fired>{{at390, 2}})) << quiet;
        std::vector<StageEventAction> warps = Traced(EventActionWarp);
        ASSERT_EQ(warps.size(), 1u);
        EXPECT_EQ(warps[0].clock, at30);
        EXPECT_EQ(warps[0].n, 3);
        EXPECT_EQ(warps[0].x, 64);
        EXPECT_EQ(warps[0].y, 992);
        std::vector<StageEventAction> magma = Traced(EventActionGimmick);
        ASSERT_EQ(magma.size(), 1u);
        EXPECT_EQ(magma[0].n, GimmickMagma);
        EXPECT_EQ(magma[0].p, 1248);
        // The closing line action 14 and the input hand-back come at clock 9030 in both passes.
        EXPECT_EQ(FiredOf(EventActionLine).back(), (Fired{9030, 14})) << quiet;
        EXPECT_EQ(FiredOf(EventActionInput).back(), (Fired{9030, RoutingNormal}));
        EXPECT_EQ(StageEventId, 0);
    }
    // The rising enemies of the quiet run, from the lift area's bottom.
    ResetGimmickWorld();
    TraceStageEvents(1);
    AreaNumber = 2;
    AreaTable[2].SizeX = 30;
    AreaTable[2].SizeY = 40;
    SetCurrentAreaFigures();
    Start(59);
    ENEMY = 1;
    Run(3800);
    int ghosts = 0, spirits = 0, oni = 0;
    for (const StageEventAction& a : Traced(EventActionSpawn)) {
        if (a.n == EnemyTypeRedGhost) {
            ghosts++;
            EXPECT_EQ(a.y, 40 * 32 - 32);
        }
        if (a.n == EnemyTypeEarthSpiritOne) {
            spirits++;
            EXPECT_EQ(a.p, 2);
            EXPECT_GE(a.x, 100);
            EXPECT_LE(a.x, 820);
        }
        if (a.n == EnemyTypeOni) {
            oni++;
            EXPECT_EQ(a.clock, 3700);
            EXPECT_EQ(a.x, 880);
            EXPECT_EQ(a.y, 200);
        }
    }
    EXPECT_EQ(ghosts, 7);
    EXPECT_EQ(spirits, 14 + 6);
    EXPECT_EQ(oni, 1);
    std::vector<int> sounds = ClocksOf(EventActionSound, SoundElevator2);
    // The elevator sound fires on every clock that is a multiple of 30, from 0 to 3799: 3799 / 30
    // + 1 = 127 times.
    ASSERT_EQ(sounds.size(), 3799u / 30 + 1);
    for (int clock : sounds) EXPECT_EQ(clock % 30, 0);
}

TEST_F(StageEventTest, Event29WaitsForTheLandingThenHandsTheBossItsNextPhase)
{
    // Both extra modes hold the player in the air for frames 0 to 49. The boss starts on the
    // ground in phase group 2, and MapHalfWidth sets the arena's middle.
    for (int mode : {0, 1}) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        ExtraMode = (uint8_t)mode;
        MapHalfWidth = 1200;
        EnemyRecords[0].phaseGroup = 2;
        EnemyRecords[0].state = EnemyStateGround;
        Start(29);
        std::vector<int> crouched;
        Run(700, [&](int f) {
            Player.jumpf = f < 50 ? 1 : 0;
            if (GameInputDown == 2) crouched.push_back(EVENT_TIME);
        });
        std::vector<StageEventAction> moves = Traced(EventActionPlayerMove);
        ASSERT_EQ(moves.size(), 1u);
        // A single player move of 70 comes at clock 30.
        EXPECT_EQ(moves[0].n, 70);
        EXPECT_EQ(moves[0].clock, 30);
        std::vector<StageEventAction> holds = Traced(EventActionHold);
        ASSERT_GE(holds.size(), 2u);
        EXPECT_EQ(holds[0].x, 800);
        EXPECT_EQ(holds[0].y, 140);
        EXPECT_EQ(holds[1].clock, 510);
        EXPECT_EQ(holds[1].y, 1000);
        // The front effect appears only with ExtraMode 0.
        EXPECT_EQ(FiredOf(EventActionFrontEffect).size(), mode ? 0u : 1u);
        EXPECT_EQ(FiredOf(EventActionBossAttack), (std::vector<Fired>{{360, 8}}));
        EXPECT_EQ(ClocksOf(EventActionSound, SoundAct10), (std::vector<int>{440, 470, 480}));
        EXPECT_EQ(FiredOf(EventActionFlash), (std::vector<Fired>{{470, 0}}));
        EXPECT_EQ(FiredOf(EventActionBossEntry), (std::vector<Fired>{{600, 3}}));
        // The leap at 30 made the boss airborne; attack 8 at 360 still runs (no enemy step here).
        EXPECT_EQ(EnemyRecords[0].param, 255);
        EXPECT_EQ(EnemyRecords[0].state, EnemyStateAttack);
        EXPECT_EQ(EnemyRecords[0].attackNumber, 8);
        EXPECT_EQ(StageEventId, 0);
        // The first call at 30 came 30 frames after the landing at frame 50.
        EXPECT_EQ(StageEventTraced(0)->clock, 0);
        EXPECT_EQ(FiredOf(EventActionInput).back(), (Fired{600, RoutingNormal}));
    }
}

TEST_F(StageEventTest, Event85EndsWithTheAttackOfTheBossPhaseGroup)
{
    struct Case {
        int group;
        float bossX;
        int line, attack;   // -1 none
        uint8_t state, facing;
    } cases[] = {
        {3, 900, 28, 3, EnemyStateGround, 1},
        {2, 900, 29, 0, EnemyStateGround, 1},
        {1, 900, 30, -1, EnemyStateAir, 0},    // the arena's middle lies beyond it: it faces right
        {1, 2000, 30, -1, EnemyStateAir, 1},
    };
    for (const Case& c : cases) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        MapHalfWidth = 1200;
        EnemyRecord& boss = EnemyRecords[0];
        boss.phaseGroup = (uint8_t)c.group;
        boss.E_X = c.bossX;
        Player.x = 500;
        Player.jumpf = 0;
        Start(85);
        // The lambda keeps the scene waiting between clocks 100 and 149, so the attack comes at
        // 150. At clock 31 it puts the boss back on the ground.
        Run(200, [&](int) {
            // The line is a talk: the scene waits for it.
            ScenarioPart = EVENT_TIME >= 100 && EVENT_TIME < 150 ? 5 : 0;
            if (EVENT_TIME == 31) boss.state = EnemyStateGround;
        });
        EXPECT_EQ(FiredOf(EventActionInput).front(), (Fired{0, RoutingHidden}));
        std::vector<StageEventAction> locks = Traced(EventActionLock);
        ASSERT_EQ(locks.size(), 2u);
        EXPECT_EQ(locks[1].clock, 100);
        // The second lock centres on the boss and player less 400: (900 + 500) / 2 − 400 = 300.
        EXPECT_EQ(locks[1].x, (c.bossX + 500) / 2 - 400);
        EXPECT_EQ(FiredOf(EventActionLine), (std::vector<Fired>{{100, c.line}})) << c.group;
        std::vector<Fired> attacks = FiredOf(EventActionBossAttack);
        if (c.attack >= 0) {
            EXPECT_EQ(attacks, (std::vector<Fired>{{150, c.attack}})) << c.group;
        } else {
            EXPECT_TRUE(attacks.empty());
        }
        if (c.attack < 0) {
            EXPECT_EQ(boss.state, c.state);
            EXPECT_EQ(boss.param, 10);
            EXPECT_EQ(boss.facing, c.facing) << c.bossX;
        }
        EXPECT_EQ(StageEventId, 0);
    }
}

// ---- Scenes, lines, the terrain edit --------------------------------------------------------

TEST_F(StageEventTest, Event6EndsAt300WithOrWithoutItsTalk)
{
    // Hint 1 fires at clock 1 in both passes. Talk 2 at 300 comes only while the player is left of
    // 1240, and the event ends either way.
    for (float x : {1000.0f, 1300.0f}) {
        TraceStageEvents(1);
        Player.x = x;
        Start(6);
        Run(400);
        EXPECT_EQ(FiredOf(EventActionHint), (std::vector<Fired>{{1, 1}}));
        EXPECT_EQ(FiredOf(EventActionTalk).size(), x < 1240 ? 1u : 0u);
        if (x < 1240) {
            EXPECT_EQ(FiredOf(EventActionTalk)[0], (Fired{300, 2}));
        }
        EXPECT_EQ(StageEventId, 0);
    }
}

TEST_F(StageEventTest, Event36LowersLine124WhenThePlayerGoesOn)
{
    AreaTable[0].lineCount = 125;
    AreaTable[0].lines[124] = {LineTop, {0, 0, 0}, 1500, 500, 1700, 500, 0, 0, 0, 0, 0};
    Start(36);
    // The player steps onto the line's span at frame 350. Only its right end drops, to 640, and
    // line action 1 follows.
    Run(400, [](int f) { Player.x = f < 350 ? 700.0f : 1600.0f; });
    EXPECT_EQ(AreaTable[0].lines[124].Y2, 640);
    EXPECT_EQ(AreaTable[0].lines[124].Y1, 500);
    EXPECT_EQ(FiredOf(EventActionLine).back().n, 1);
    EXPECT_EQ(StageEventId, 0);
}

TEST_F(StageEventTest, SceneWaitsAtFrame29WhileThePlayerIsAirborne)
{
    // The player is airborne on frames 20 to 79, so the scene stands at clock 29 for those 50
    // frames after reaching it, and the flash comes at clock 30.
    Start(37);
    Run(100, [](int f) { Player.jumpf = f >= 20 && f < 80 ? 1 : 0; });
    EXPECT_EQ(FiredOf(EventActionFlash), (std::vector<Fired>{{30, 0}}));
    // Frames 30..79 waited at 30: the clock stands 50 frames behind the frame count.
    EXPECT_EQ(EVENT_TIME, 100 - 50);
}

// Random offsets come from RandomInt in the order written: y before x where the spawn says so.
TEST_F(StageEventTest, RandomOffsetsDrawYBeforeX)
{
    Start(3);
    ENEMY = 1;
    Run(37);
    // SetUp seeds 0 and nothing draws before event 3's spawn at clock 36, so reseeding replays its
    // draws: the y offset first, then the x offset.
    SeedRandom(0);
    int dy = RandomInt(120), dx = RandomInt(80);
    std::vector<StageEventAction> spawns = Traced(EventActionSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].x, 3824 + dx);
    EXPECT_EQ(spawns[0].y, 224 + dy);

    // Event 50's fairy pair draws its two x offsets left first.
    TraceStageEvents(1);
    // Event 50 starts at clock 180, its fairy pair's frame, and is run for one frame.
    Start(50, 180);
    SeedRandom(0);
    Run(1);
    SeedRandom(0);
    // The first spawn's appear effect draws too, so only the left offset is the seed's first draw.
    int left = RandomInt(89);
    spawns = Traced(EventActionSpawn);
    ASSERT_EQ(spawns.size(), 2u);
    // The appear effect of the first spawn draws between the two offsets, so only the right
    // fairy's range can be checked.
    EXPECT_EQ(spawns[0].x, 1528 + left);
    EXPECT_GE(spawns[1].x, 2248);
    EXPECT_LT(spawns[1].x, 2248 + 89);
}

TEST_F(StageEventTest, ExtraModes2To4StartNoTalkOrLineAndRunTheRestTheSame)
{
    // Events 24, 5 and 79 run in order in each extra mode. Mode 0 traces two talks and one line
    // action. All four modes trace eight spawns and one hint, so only the story text depends on
    // the mode.
    for (int mode : {0, 2, 3, 4}) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        ExtraMode = (uint8_t)mode;
        Start(24);
        Run(700, [](int f) { ENEMY = f < 81 ? 1 : f < 300 ? 0 : f < 600 ? 1 : 0; });
        Start(5);
        Run(1);
        Start(79);
        Run(3);
        bool story = mode == 0;
        EXPECT_EQ(ClocksOf(EventActionTalk).size(), story ? 2u : 0u) << mode;
        EXPECT_EQ(ClocksOf(EventActionLine).size(), story ? 1u : 0u) << mode;
        EXPECT_EQ(ClocksOf(EventActionSpawn).size(), 8u) << mode;
        EXPECT_EQ(ClocksOf(EventActionHint).size(), 1u) << mode;
    }
}

// ---- The rest of the catalogue, a row per event ---------------------------------------------

namespace {
struct Expect {
    // A −1 in n matches an action of that kind with any number.
    int clock, kind, n;   // n -1: any
};
struct CatalogueRow {
    int event;
    int enemies;   // ENEMY throughout
    float x;       // the player's x throughout
    // An endClock of −1 means the event is still running after 1000 frames. Otherwise it is the
    // clock at which the event first ended.
    int endClock;  // -1: still running after 1,000 frames
    std::vector<Expect> expect;
};
// Single-letter aliases keep each catalogue row short enough to read on one line.
enum { A = EventActionSpawn, P = EventActionPlacement, T = EventActionTalk, L = EventActionLine, H = EventActionHint,
       F = EventActionFlash, I = EventActionInput, G = EventActionGimmick };

// An event can appear more than once with a different player x, since some events branch on where
// the player stands. For example, event 25 with the player at 6800 ends at clock 0 with a release
// and line action 6.
const CatalogueRow Rows[] = {
    {2, 0, 100, 601, {{0, EventActionClear, -1}, {0, EventActionLock, -1}, {48, A, EnemyTypeWhiteFuzzball}, {96, T, 5},
                      {288, A, EnemyTypeWhiteFuzzball}, {520, A, EnemyTypePlainFairy}, {528, A, EnemyTypeWhiteFuzzball},
                      {601, EventActionRelease, -1}}},
    {3, 0, 100, 961, {{36, A, EnemyTypeWhiteFuzzball}, {96, T, 6}, {160, A, EnemyTypePlainFairy}, {224, H, 19},
                      {396, A, EnemyTypeWhiteFuzzball}, {640, A, EnemyTypePlainFairy}, {961, EventActionRelease, -1}}},
    {5, 0, 100, 0, {{0, T, 0}, {0, H, 0}}},
    {7, 0, 100, 0, {{0, T, 10}, {0, H, 10}}},
    {10, 0, 100, 0, {{0, T, 1}}},
    {19, 0, 100, 0, {{0, T, 1}}},
    {11, 0, 100, 0, {{0, T, 7}}},
    {16, 0, 100, 0, {{0, T, 7}}},
    {12, 0, 100, 0, {{0, T, 9}}},
    {20, 0, 100, 0, {{0, T, 9}}},
    {15, 0, 100, 0, {{0, T, 12}}},
    {17, 0, 100, 0, {{0, T, 8}}},
    {18, 0, 100, 0, {{0, T, 0}, {0, H, 29}}},
    {13, 1, 100, -1, {{0, EventActionClear, -1}, {0, I, RoutingBlocked}, {30, F, 0}, {100, EventActionLock, -1},
                      {120, T, 3}, {150, I, RoutingNormal}, {202, A, EnemyTypeWhiteFuzzball}, {222, A, EnemyTypeWhiteFuzzball}}},
    {21, 1, 100, -1, {{601, A, EnemyTypeWhiteFuzzball}}},
    {25, 1, 100, -1, {{30, F, 0}, {90, EventActionLock, -1}, {110, T, 5}, {230, EventActionRelease, -1},
                      {270, I, RoutingNormal}, {332, A, EnemyTypePlainFairy}, {352, A, EnemyTypeGreenFairy}}},
    {25, 1, 6800, 0, {{0, EventActionRelease, -1}, {0, L, 6}}},
    {26, 0, 100, 90, {{30, G, GimmickRockSwitch}, {60, F, 0}, {60, L, 8}, {90, I, RoutingNormal}}},
    {27, 0, 100, 30, {{1, G, GimmickRockSwitch}, {30, F, 0}}},
    {47, 0, 100, 30, {{1, G, GimmickRockSwitch}, {30, F, 0}}},
    {28, 0, 100, -1, {{0, EventActionClear, -1}, {30, A, EnemyTypeGreenFairy}}},   // sent as the clock goes back
    {28, 0, 7938, 0, {}},
    {37, 0, 100, 270, {{30, F, 0}, {90, EventActionHold, -1}, {230, EventActionRelease, -1}, {230, L, 2},
                       {270, I, RoutingNormal}, {270, H, 24}}},
    {38, 0, 100, 0, {{0, L, 3}}},
    {42, 0, 100, 0, {{0, L, 8}}},
    {46, 0, 100, 0, {{0, L, 8}}},
    {39, 0, 100, 641, {{40, P, EnemyTypeYellowFuzzball}, {40, A, EnemyTypeWhiteFuzzball}, {64, A, EnemyTypeWhiteGhost},
                       {160, A, EnemyTypeBlueFairy}, {160, P, EnemyTypeYellowFuzzball}, {400, A, EnemyTypeGreenFairy},
                       {430, A, EnemyTypeWhiteFuzzball}, {641, EventActionRelease, -1}}},
    {40, 0, 100, 310, {{30, F, 0}, {60, L, 5}, {90, EventActionHold, -1}, {270, EventActionRelease, -1}, {310, I, RoutingNormal}}},
    {41, 0, 100, 420, {{30, F, 0}, {90, EventActionHold, -1}, {90, P, EnemyTypeBreakableRock}, {90, P, EnemyTypeYellowFuzzball},
                       {90, A, EnemyTypeGreenFairy}, {120, L, 6}, {230, EventActionLock, -1}, {360, F, 6}, {420, L, 7}}},
    {44, 0, 100, 0, {{0, EventActionClear, -1}, {0, EventActionRelease, -1}}},
    {45, 0, 100, 240, {{30, EventActionLock, -1}, {120, F, 6}, {180, P, EnemyTypeGreenFuzzball}, {180, L, 10},
                       {200, P, EnemyTypeGreenFuzzball}, {220, P, EnemyTypeGreenFuzzball}, {240, I, RoutingNormal}}},
    {49, 0, 100, 160, {{1, P, EnemyTypeYellowFuzzball}, {1, P, EnemyTypePlainFairy}, {1, P, EnemyTypeGreenFairy},
                       {38, EventActionHold, -1}, {38, L, 11}, {46, F, 6}, {160, H, 25}}},
    {50, 0, 100, 561, {{40, P, EnemyTypeYellowFuzzball}, {40, A, EnemyTypeWhiteGhost}, {40, A, EnemyTypeWhiteFuzzball},
                       {152, A, EnemyTypeWhiteFuzzball}, {180, A, EnemyTypePlainFairy}, {252, EventActionGlow, 48},
                       {280, A, EnemyTypeGreenFairy}, {300, P, EnemyTypeYellowFuzzball}, {520, A, EnemyTypeUfo}, {561, L, 18}}},
    {51, 0, 100, 0, {{0, L, 16}}},
    {54, 0, 100, -1, {{1, G, GimmickRockSwitch}, {361, G, GimmickRockSwitch}}},
    {54, 0, 2000, 0, {{0, L, 62}}},
    {56, 0, 100, 91, {{0, EventActionLock, -1}, {40, A, EnemyTypeVeteranFairyOne}, {40, L, 61}, {91, EventActionRelease, -1}}},
    {60, 0, 100, 458, {{180, EventActionLock, -1}, {180, L, 11}, {220, F, 1}, {360, F, 0}, {410, A, EnemyTypeWhiteFuzzball},
                       {452, A, EnemyTypeWhiteFuzzball}, {458, P, EnemyTypeVeteranFairyTwo}, {458, I, RoutingNormal}}},
    {61, 0, 100, 0, {{0, L, 0}}},
    {86, 0, 100, 0, {{0, L, 0}}},
    {92, 0, 100, 0, {{0, L, 0}}},
    {62, 0, 100, 0, {{0, L, 1}}},
    {87, 0, 100, 0, {{0, L, 1}}},
    {63, 0, 100, 0, {{0, L, 2}}},
    {88, 0, 100, 0, {{0, L, 2}}},
    {64, 0, 100, 0, {{0, L, 4}}},
    {65, 0, 100, 0, {{0, L, 5}}},
    {66, 0, 100, 0, {{0, L, 8}, {0, H, 27}}},
    {67, 0, 100, 0, {{0, L, 9}}},
    {68, 0, 100, 0, {{0, L, 10}}},
    {69, 0, 100, 0, {{0, L, 63}, {0, H, 2}}},
    {70, 0, 100, 0, {{0, L, 64}, {0, H, 13}}},
    {71, 0, 100, 0, {{0, L, 65}, {0, H, 17}}},
    {72, 0, 100, 0, {{0, L, 66}, {0, H, 4}}},
    {73, 0, 100, 0, {{0, L, 66}, {0, H, 23}}},
    {89, 0, 100, 0, {{0, L, 14}}},
    {90, 0, 100, 0, {{0, L, 15}}},
    {77, 1, 3000, -1, {{0, EventActionClear, -1}, {180, EventActionLock, -1}, {180, L, 3}, {180, F, 1},
                       {410, P, EnemyTypeGreenFuzzball}, {460, I, RoutingNormal}, {941, P, EnemyTypeGreenFuzzball}}},
    {78, 1, 7100, -1, {{180, EventActionLock, -1}, {180, L, 10}, {180, F, 1}, {460, EventActionRelease, -1},
                       {460, P, EnemyTypeYellowFuzzball}, {460, P, EnemyTypeRedGhost}, {941, P, EnemyTypeWhiteFairy}}},
    {78, 1, 200, 0, {{0, EventActionRelease, -1}}},
    {79, 0, 100, 401, {{1, EventActionLock, -1}, {1, L, 13}, {48, A, EnemyTypeBlackFuzzball}, {360, P, EnemyTypeVeteranFairyOne},
                       {360, P, EnemyTypeVeteranFairyTwo}, {401, EventActionRelease, -1}}},
    {81, 1, 100, -1, {{1, L, 6}, {60, P, EnemyTypeBlueFuzzball}, {60, P, EnemyTypeRedGhost}, {60, P, EnemyTypeBlueFairy},
                      {941, P, EnemyTypeBlueFuzzball}}},
    {81, 1, 7000, -1, {{0, L, 15}}},
    {82, 0, 100, -1, {{32, F, 0}, {96, L, 8}, {270, P, EnemyTypeYellowFuzzball}, {270, I, RoutingNormal}, {300, P, EnemyTypeYellowFuzzball}}},
};
}   // namespace

TEST_F(StageEventTest, CatalogueRows)
{
    for (const CatalogueRow& row : Rows) {
        ResetGimmickWorld();
        TraceStageEvents(1);
        Player.LIFE = 500;
        Player.jumpf = 0;
        Player.x = row.x;
        MapWidth = 6400;
        // Event 82's room stays open while its link byte is set.
        AreaTable[0].lines[46].nextLine = 1;
        Start(row.event);
        // ENEMY and the player's x are set again every frame, since the events may change them.
        Run(1000, [&](int) {
            ENEMY = row.enemies;
            Player.x = row.x;
            // By the kept rooms' check at 941 the room's enemies are beaten, so it places them again.
            if (EVENT_TIME >= 940) ClearEnemies(1);
        });
        for (const Expect& e : row.expect) {
            bool found = false;
            // The whole trace is searched, so an expected action may fire among others on the same
            // clock in any order.
            for (const StageEventAction& a : Traced())
                found |= a.clock == e.clock && a.kind == e.kind && (e.n < 0 || a.n == e.n);
            EXPECT_TRUE(found) << "event " << row.event << " x " << row.x << ": action " << e.kind << " " << e.n
                               << " at " << e.clock;
        }
        EXPECT_EQ(EndedAt, row.endClock) << "event " << row.event << " x " << row.x;
    }
}

// The once-only lines come once per scenario load, however long the player stays.
TEST_F(StageEventTest, RoomLinesComeOncePerScenarioLoad)
{
    for (int event : {78, 81}) {
        TraceStageEvents(1);
        // Clearing OneShotLineFlags stands for a fresh scenario load. Starting at clock 500 and
        // running 300 frames then shows that line action 12 or 15 comes exactly once.
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        Player.x = event == 78 ? 1000 : 7000;
        Start(event, 500);
        Run(300);
        EXPECT_EQ(ClocksOf(EventActionLine, event == 78 ? 12 : 15).size(), 1u) << event;
    }
}

// An event line can carry any byte: whatever it names, the events stay inside their tables, and on
// the prologue the two events that address an area by the stage's number touch nothing.
TEST_F(StageEventTest, EveryLineByteRunsSafely)
{
    // Feeds every byte 0 to 255 to StartStageEventFromLine on stage 0 and on stage 9. The player
    // sweeps x in steps of 53 and ENEMY flips every 37 frames.
    for (int stage : {0, 9}) {
        for (int byte = 0; byte < 256; byte++) {
            ResetGimmickWorld();
            TraceStageEvents(0);
            StageNumber = stage;
            AreaTable[0].lineCount = 128;
            // The snapshot is static to keep a full copy of the area table off the stack. It is
            // compared only for bytes 44 and 82 on stage 9.
            static AreaRecord before[AreaCapacity];
            memcpy(before, AreaTable, sizeof AreaTable);
            Player.LIFE = 500;
            Player.jumpf = 0;
            StartStageEventFromLine(byte);
            Run(300, [](int f) {
                ENEMY = (f / 37) % 2;
                Player.x = (float)((f * 53) % 9000);
            });
            // Whatever the byte started, the event id after 300 frames is 0 or a catalogue number
            // from 1 to 92.
            EXPECT_TRUE(StageEventId >= 0 && StageEventId <= 92) << byte;
            bool byStageNumber = byte == 44 || byte == 82;
            if (stage == 9 && byStageNumber) {
                EXPECT_EQ(memcmp(before, AreaTable, sizeof AreaTable), 0) << byte;
            }
        }
    }
}

// Every event number for 10,000 frames on the sample maps of a story stage, the room emptying and
// filling, the player wandering: nothing leaves its tables (the sanitizers watch).
TEST_F(StageEventTest, EveryEventRunsLongOnTheSampleMaps)
{
    SampleDataSet set;
    AddMapSampleFiles(set);
    InstallSampleData(&set);
    // Events 1 to 92 run on the sample map of stage event % 7, area 0, each for 10000 frames. The
    // enemy count, a jump flag, the player's x and y and, in alternate 500-frame blocks, the
    // slow-motion phase all keep changing.
    for (int event = 1; event <= 92; event++) {
        ResetGimmickWorld();
        TraceStageEvents(0);
        StageNumber = event % 7;
        AreaNumber = 0;
        ReadAreaFile();
        ReadEnemyPlacementFile();
        Player.LIFE = 500;
        Start(event);
        Run(10000, [](int f) {
            ENEMY = (f / 53) % 3 == 0 ? 0 : 2;
            Player.jumpf = (f / 29) % 4 == 0;
            Player.x = (float)((f * 7) % 9000);
            Player.y = (float)((f * 3) % 4000);
            SlowMotionPhase = (f / 500) % 2 ? f % 4 : 0;
        });
        EXPECT_TRUE(StageEventId >= 0 && StageEventId <= 92) << event;
        EXPECT_TRUE(AreaNumber >= 0 && AreaNumber < AreaCapacity) << event;
    }
}
