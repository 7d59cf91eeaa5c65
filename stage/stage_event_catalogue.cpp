// The stage events one by one: the locked waves, the respawn loops and kept rooms, the scenes, the
// gimmick releases, the terrain edit and the one-shot lines. Positions are world pixels; random
// offsets are drawn in the order written (y first where the spawn says so).
#include "render/render.h"
#include "stage/stage_event_steps.h"
#include "stage/story/story.h"

// Once-only lines keep their flags among the situation lines' 16, which every scenario load clears.
enum { OnceLineRoomTop = 8, OnceLineRoomWest = 9 };

// A negative rx mirrors the point about cx, since cx + (-rx)·c equals cx - rx·c; Event2's second
// ring uses this to reflect the first about x 1600.
static float EllipseX(float cx, float rx, int a)
{
    return cx + rx * CosTable[WrapHalfDegree(a)];
}
// Given the same angle as EllipseX, this gives the other coordinate of one point on the ring
// around (cx, cy) that Event2, Event60 and Event79 place enemies on.
static float EllipseY(float cy, float ry, int a)
{
    return cy + ry * NegSinTable[WrapHalfDegree(a)];
}

// A locked wave's end: the room is beaten (no enemy left) from a frame on.
static bool RoomBeatenFrom(int frame)
{
    // Both parts must hold. Before the frame, an empty room (as on the opening frames before the
    // first spawn) does not end the wave.
    return EventClock >= frame && ENEMY == 0;
}

// The callers run this on every frame while the player is in range. Setting the flag before
// calling Line means only the first of those calls reaches the line.
static void LineOnce(int block, int flag)
{
    if (OneShotLineFlags[flag]) return;
    OneShotLineFlags[flag] = 1;
    Line(block);
}

// ---- Locked waves ---------------------------------------------------------------------------

static void Event2()
{
    int k;
    // The opening runs while the clock is 0 or 1. It clears leftover enemies and locks the camera
    // at x 1200 before any wave is due.
    if (EventClock <= 1) {
        Clear();
        Lock(1200);
    }
    if (At(96)) Talk(5);
    // The angle grows by 25 per step of k from 80, so the fuzzballs follow the ellipse of
    // half-widths 350 and 300 around (1600, 580), one point per step.
    if (AtEvery(48, 160, 16, &k))
        Spawn(EnemyTypeWhiteFuzzball, EllipseX(1600, 350, 80 + 25 * k), EllipseY(580, 300, 80 + 25 * k));
    // The second ring mirrors the first about the room's middle.
    if (AtEvery(288, 400, 16, &k))
        Spawn(EnemyTypeWhiteFuzzball, EllipseX(1600, -350, 80 + 25 * k), EllipseY(580, 300, 80 + 25 * k));
    if (At(520)) {
        Spawn(EnemyTypePlainFairy, 1350, 600);
        Spawn(EnemyTypePlainFairy, 1850, 600);
    }
    // The third ring starts at angle 142, so its points fall between those of the first ring
    // rather than on them.
    if (AtEvery(528, 576, 16, &k))
        Spawn(EnemyTypeWhiteFuzzball, EllipseX(1600, 350, 142 + 25 * k), EllipseY(580, 300, 142 + 25 * k));
    // The check comes after all of this frame's spawns. On a frame where a wave fires, the new
    // enemies keep ENEMY above zero.
    if (RoomBeatenFrom(601)) {
        Release();
        EndStageEvent();
    }
}

// A white fuzzball at (x0 + r(rx), y0 + r(ry)) with the y offset drawn first; sign -1 subtracts
// the x offset.
static void FuzzballYFirst(int type, float x0, int rx, int sign, float y0, int ry, int scripted = 0, int param = 0)
{
    // The y offset is drawn before the x offset. Swapping the two calls would change where every
    // fuzzball lands, because the random sequence is consumed in a fixed order.
    int dy = RandomInt(ry);
    int dx = RandomInt(rx);
    // Spawn takes param before scripted, the reverse of this helper's own parameter order.
    Spawn(type, x0 + (float)(sign * dx), y0 + (float)dy, param, scripted);
}

static void Event3()
{
    int k;
    if (EventClock <= 1) {
        Clear();
        Lock(3824);
    }
    // This check runs before this frame's spawns. A room emptied at 961 or later ends the event at
    // once, so the fuzzballs due from 976 never come.
    if (RoomBeatenFrom(961)) {
        Release();
        EndStageEvent();
        return;
    }
    // With sign 1 the fuzzballs fall from x 3824 rightward, at y from 224 down by the random
    // offset.
    if (AtEvery(36, 132, 16, &k)) FuzzballYFirst(EnemyTypeWhiteFuzzball, 3824, 80, 1, 224, 120);
    if (At(96)) Talk(6);
    if (At(160)) Spawn(EnemyTypePlainFairy, 4574, 284);
    if (At(224)) Hint(19);
    // Sign -1 takes the x offset leftward from 4624, so this wave comes from the room's right
    // side, mirroring the wave at 36.
    if (AtEvery(396, 492, 16, &k)) FuzzballYFirst(EnemyTypeWhiteFuzzball, 4624, 80, -1, 480, 120);
    if (At(640)) Spawn(EnemyTypePlainFairy, 3874, 540);
    if (At(960)) {
        Spawn(EnemyTypePlainFairy, 3874, 284);
        Spawn(EnemyTypePlainFairy, 4574, 284);
    }
    if (AtEvery(976, 1024, 16, &k)) FuzzballYFirst(EnemyTypeWhiteFuzzball, 4184, 80, 1, 350, 120);
}

static void Event8()
{
    int k;
    if (EventClock <= 1) {
        Clear();
        Lock(3936);
    }
    // This runs every frame, ahead of the end check, so it still runs on the frame the room is
    // beaten.
    HoldWindow(421, 459, 425, 460);
    if (RoomBeatenFrom(941)) {
        Release();
        Talk(16);
        Hint(20);
        EndStageEvent();
        return;
    }
    if (At(60)) Spawn(EnemyTypeYoukaiRabbit, 3970, 416, 1);
    if (At(360)) Spawn(EnemyTypeYoukaiRabbit, 4670, 416, 1);
    if (At(490)) {
        Spawn(EnemyTypePlainFairy, 3990, 560);
        Spawn(EnemyTypePlainFairy, 4650, 560);
    }
    // Each step reads the player's current x, so this wave lands around the player wherever they
    // stand, starting 40 px to their left.
    if (AtEvery(600, 720, 24, &k)) FuzzballYFirst(EnemyTypeWhiteFuzzball, Player.x - 40, 80, 1, 310, 80);
    if (At(960)) {
        Spawn(EnemyTypeYoukaiRabbit, 3970, 416, 1);
        Spawn(EnemyTypeYoukaiRabbit, 4670, 416, 1);
    }
}

static void Event21()
{
    // A special state that stops waves ends this loop from outside. Nothing else here ends it.
    if (SpecialState.active && SpecialState.stopWaves) {
        EndStageEvent();
        return;
    }
    // Nothing happens before clock 31, even when the room is empty.
    if (EventClock < 31) return;
    // An empty room spawns at once instead of waiting for the period. The fuzzball is passed
    // scripted 1 and param 0.
    if (OnPeriod(31, 600, 1) || ENEMY == 0) Spawn(EnemyTypeWhiteFuzzball, 4390, 878, 0, 1);
}

static void Event24()
{
    if (EventClock <= 1) {
        Clear();
        // The camera locks at x 1888. The four ghosts at frame 40 lie between 1998 and 2578.
        Lock(1888);
    }
    HoldWindow(81, 119, 85, 130);
    // Unlike the other waves, the event ends before Talk(60) is called, in the same frame.
    if (RoomBeatenFrom(641)) {
        Release();
        EndStageEvent();
        Talk(60);
        return;
    }
    if (At(40)) {
        // These four ghosts get 1 as their fourth argument; the pair at 160 takes the default.
        Spawn(EnemyTypeWhiteGhost, 1998, 544, 1);
        Spawn(EnemyTypeWhiteGhost, 2578, 544, 1);
        Spawn(EnemyTypeWhiteGhost, 2144, 480, 1);
        Spawn(EnemyTypeWhiteGhost, 2432, 480, 1);
    }
    if (At(160)) {
        Spawn(EnemyTypeWhiteGhost, 1958, 520);
        Spawn(EnemyTypeWhiteGhost, 2618, 520);
    }
    if (At(400)) {
        Spawn(EnemyTypeGreenFairy, 2048, 730);
        Spawn(EnemyTypeGreenFairy, 2528, 730);
    }
    if (At(880)) {
        Spawn(EnemyTypeRedFuzzball, 2288, 450);
        Spawn(EnemyTypeRedFuzzball, 2320, 480);
        Spawn(EnemyTypeRedFuzzball, 2256, 480);
    }
}

static void Event28()
{
    if (EventClock <= 1) Clear();
    // The event has no camera lock and no end timer. It runs until the player reaches x 7938.
    if (Player.x >= 7938) {
        EndStageEvent();
        return;
    }
    // A fairy comes only when the period fires and the room is empty. SetClock(30) rewinds the
    // clock below 31, so the next fairy waits for both conditions to come round again.
    if (OnPeriod(31, 120, 31) && ENEMY == 0) {
        SetClock(30);
        Spawn(EnemyTypeGreenFairy, 7080, 440, 0, 1);
    }
}

static void Event39()
{
    int i;
    if (EventClock <= 1) {
        Clear();
        Lock(4256);
    }
    HoldWindow(81, 119, 85, 130);
    if (RoomBeatenFrom(641)) {
        Release();
        EndStageEvent();
        return;
    }
    if (At(40)) {
        Place(17, EnemyTypeYellowFuzzball);
        Place(18, EnemyTypeYellowFuzzball);
    }
    // The step index i picks the x: i 0, 1 and 2 give white fuzzballs at 4956, 4856 and 4756. At i
    // 3 a white ghost takes the 4656 slot, and steps 4 to 6 continue at 4556, 4456 and 4356.
    if (AtEvery(40, 88, 8, &i)) {
        if (i == 3) Spawn(EnemyTypeWhiteGhost, 4656, 410);
        else Spawn(EnemyTypeWhiteFuzzball, (float)(4956 - 100 * i), 410);
    }
    if (At(160)) {
        Spawn(EnemyTypeBlueFairy, 4316, 512, 1);
        Spawn(EnemyTypeBlueFairy, 4996, 512, 1);
        Place(19, EnemyTypeYellowFuzzball);
        Place(20, EnemyTypeYellowFuzzball);
    }
    if (At(400)) Spawn(EnemyTypeGreenFairy, 4656, 730);
    if (At(430)) {
        Spawn(EnemyTypeWhiteFuzzball, 4656, 440);
        Spawn(EnemyTypeWhiteFuzzball, 4688, 470);
        Spawn(EnemyTypeWhiteFuzzball, 4624, 470);
    }
}

// The room repeats its later waves each time it is beaten.
static void Event43()
{
    int k;
    if (EventClock <= 1) {
        Clear();
        Lock(5344);
    }
    HoldWindow(81, 119, 85, 130);
    // Each time the room is beaten from 141 on, the clock is set back to 130. The later waves at
    // 140 to 164 run again, and Line(9) plays with each repeat.
    if (RoomBeatenFrom(141)) {
        SetClock(130);
        Line(9);
    }
    // The three x positions are indexed by k, one per step of 8 from frame 40 to 56.
    static const float FirstFairies[3] = {5994, 5944, 5894};
    if (AtEvery(40, 56, 8, &k)) Spawn(EnemyTypeBlueFairy, FirstFairies[k], 848);
    // The placements used are 26 onward, one per step of 6.
    if (AtEvery(40, 58, 6, &k)) Place(26 + k, EnemyTypeYellowFuzzball);
    if (AtEvery(140, 156, 8, &k)) Spawn(EnemyTypeBlueFairy, (float)(5644 + 50 * k), 816, 0, 1);
    if (At(164)) Spawn(EnemyTypeGreenFairy, 5644, 730, 0, 1);
    // Fuzzballs fall from x 5444 plus a random offset and y 630 plus a random offset. They are
    // passed scripted 1, so this runs alongside the waves.
    if (OnPeriod(200, 300, 1)) FuzzballYFirst(EnemyTypeWhiteFuzzball, 5444, 200, 1, 630, 150, 1);
}

static void Event48()
{
    if (EventClock <= 1) {
        Clear();
        // The lock point depends on the map, sitting 800 px before its right edge.
        Lock((float)(MapWidth - 800));
    }
    // Rewinding to 160 makes the clock climb back through 180, so the first UFO comes again after
    // each clear.
    if (RoomBeatenFrom(181)) {
        SetClock(160);
        Line(9);
    }
    // Fuzzballs fall only until clock 320. Their y starts 110 above the player's feet, taking the
    // player's height at each spawn.
    if (EventClock <= 320 && OnPeriod(0, 40, 39)) FuzzballYFirst(EnemyTypeWhiteFuzzball, 5100, 32, 1, PlayerFeetY() - 110, 200, 1);
    if (At(180)) Spawn(EnemyTypeUfo, 5100, 650, 1, 1);
    if (At(480)) Spawn(EnemyTypeUfo, 5100, 550, 1, 1);
    if (At(600)) Spawn(EnemyTypeUfo, 5100, 750, 1, 1);
}

static void Event50()
{
    int k;
    if (EventClock <= 1) {
        Clear();
        Lock(1488);
    }
    HoldWindow(161, 167, 165, 170);
    if (RoomBeatenFrom(561)) {
        Release();
        Line(18);
        EndStageEvent();
        return;
    }
    if (At(40)) {
        Place(15, EnemyTypeYellowFuzzball);
        Place(16, EnemyTypeYellowFuzzball);
        Spawn(EnemyTypeWhiteGhost, 1528, 656);
        Spawn(EnemyTypeWhiteGhost, 2248, 656);
    }
    // k & 1 alternates the base x between 1788 and 1888 from one step to the next.
    if (AtEvery(40, 152, 16, &k)) FuzzballYFirst(EnemyTypeWhiteFuzzball, (float)(1788 + 100 * (k & 1)), 99, 1, 180, 30);
    if (AtEvery(180, 228, 16, &k)) {
        // The left fairy steps right by 90 from 1528 and the right one steps left by 90 from 2248.
        // Each gets its own random offset, drawn in this order, so at k 0 they start near 1528 and
        // 2248.
        float left = (float)(1528 + 90 * k + RandomInt(89));
        Spawn(EnemyTypePlainFairy, left, 672);
        float right = (float)(2248 - 90 * k + RandomInt(89));
        Spawn(EnemyTypePlainFairy, right, 672);
    }
    // This calls the action door directly with the glow kind. It reaches SpawnGlowEffect with 48
    // at (1888, 480) and is recorded by the trace like any other action.
    if (At(252)) StageEventAct(EventActionGlow, 48, 1888, 480);
    if (At(280)) Spawn(EnemyTypeGreenFairy, 1888, 656);
    if (At(300)) Place(14, EnemyTypeYellowFuzzball);
    if (At(520)) {
        Spawn(EnemyTypeWhiteGhost, 1788, 240, 1);
        Spawn(EnemyTypeUfo, 1888, 200, 1);
        Spawn(EnemyTypeWhiteGhost, 1988, 240, 1);
    }
}

static void Event56()
{
    if (EventClock <= 1) {
        Clear();
        Lock(2288);
    }
    if (RoomBeatenFrom(91)) {
        Release();
        EndStageEvent();
        return;
    }
    if (At(40)) {
        Spawn(EnemyTypeVeteranFairyOne, 2958, 384, 1);
        Spawn(EnemyTypeWhiteFuzzball, 2902, 194, 1);
        Spawn(EnemyTypeWhiteFuzzball, 2862, 226, 1);
        Spawn(EnemyTypeWhiteFuzzball, 3054, 226, 1);
        Spawn(EnemyTypeWhiteFuzzball, 3014, 194, 1);
        Line(61);
    }
    // After clock 300, while any enemy lives, fuzzballs drop in a band from x 2788 to the right
    // and up to 30 px above y 164. dy is drawn first.
    if (EventClock > 300 && ENEMY > 0 && OnPeriod(0, 720, 1)) {
        int dy = RandomInt(30);
        int dx = RandomInt(600);
        Spawn(EnemyTypeWhiteFuzzball, (float)(2788 + dx), (float)(164 - dy), 1, 1);
    }
}

static void Event79()
{
    int k;
    // This opening uses At(1) with no Clear, so enemies already in the room stay into the wave.
    if (At(1)) {
        Lock(1312);
        Line(13);
    }
    if (RoomBeatenFrom(401)) {
        Release();
        EndStageEvent();
        return;
    }
    if (AtEvery(48, 160, 16, &k))
        Spawn(EnemyTypeBlackFuzzball, EllipseX(1712, 350, 80 + 25 * k), EllipseY(380, 300, 80 + 25 * k));
    if (At(360)) {
        Place(0, EnemyTypeVeteranFairyOne);
        Place(1, EnemyTypeVeteranFairyTwo);
    }
    if (AtEvery(800, 920, 24, &k)) {
        // The angle runs 105, 135, 165 and on, indexing NegSinTable directly for y around 510 with
        // a reach of 100.
        int a = 105 + 30 * k;
        Spawn(EnemyTypeBlackFuzzball, EllipseX(1712, 250, a), 510 - 100 * NegSinTable[a]);
    }
}

// ---- Kept rooms -----------------------------------------------------------------------------

enum { KeepAliveRepeat = 460, KeepAliveCheck = 941 };

static void KeepRoom(const KeptPlacement* list, int count)
{
    // SetClock(460) follows the refresh. The next check at 941 therefore comes 481 frames later,
    // and the loop repeats for as long as the event runs.
    KeepPlacementsAlive(list, count);
    SetClock(KeepAliveRepeat);
}

static void Event81()
{
    static const KeptPlacement Room[] = {
        {0, EnemyTypeBlueFuzzball, 1}, {1, EnemyTypeBlueFuzzball, 1}, {7, EnemyTypeRedGhost, 1},
        {8, EnemyTypeRedGhost, 1},     {12, EnemyTypeRedGhost, 1},    {13, EnemyTypeBlueFairy, 1},
    };
    // The greeting once, on the first counted frame (the room's clock starts at 0 or 1).
    if (At(1)) Line(6);
    if (Player.x > 6496) LineOnce(15, OnceLineRoomTop);
    // The first refresh is at 60. After that the room is refreshed only when the clock reaches 941
    // again.
    if (At(60) || (ExactFrame() && EventClock >= KeepAliveCheck)) KeepRoom(Room, 6);
}

// ---- Scenes ---------------------------------------------------------------------------------

static void Event13()
{
    // A stopping special state ends the scene only once its frameCount reaches 61. The check runs
    // before RunSceneStart, so it works even while the scene is gated.
    if (SpecialState.active && SpecialState.stopWaves && SpecialState.frameCount >= 61) {
        Release();
        Talk(4);
        EndStageEvent();
        return;
    }
    // None of the scene steps below run in a frame where RunSceneStart returns false.
    if (!RunSceneStart(true, true)) return;
    if (At(30)) Flash(0);
    // The player is walked right from frame 48 to 119, but only while left of x 4200.
    if (EventClock >= 48 && EventClock <= 119 && Player.x < 4200) WalkRight();
    if (At(100)) Lock(3860);
    if (At(120)) Talk(3);
    if (At(150)) Routing(RoutingNormal);
    if (At(202)) Spawn(EnemyTypeWhiteFuzzball, 3960, 800, 0, 1);
    if (At(222)) Spawn(EnemyTypeWhiteFuzzball, 4160, 725, 0, 1);
    // Once both fuzzballs are beaten, the clock goes back to 182. The climb to 202 and 222 then
    // replays the two white fuzzballs, along with the red one spawned here.
    if (EventClock > 202 && OnPeriod(0, 30, 1) && ENEMY == 0) {
        SetClock(182);
        Spawn(EnemyTypeRedFuzzball, 4020, 650, 0, 1);
    }
}

static void Event25()
{
    // The exit check comes first, so the player reaching x 6778 ends the scene even mid-sequence.
    if (Player.x >= 6778) {
        Release();
        Line(6);
        EndStageEvent();
        return;
    }
    if (!RunSceneStart(true, true)) return;
    if (At(30)) Flash(0);
    if (At(90)) Lock(6080);
    if (At(110)) Talk(5);
    if (At(230)) Release();
    if (At(270)) Routing(RoutingNormal);
    if (At(332)) Spawn(EnemyTypePlainFairy, 5952, 544, 0, 1);
    if (At(352)) Spawn(EnemyTypeGreenFairy, 5440, 544, 0, 1);
    // Rewinding to 270 on an empty room replays the fairies at 332 and 352.
    if (OnPeriod(271, 120, 1) && ENEMY == 0) SetClock(270);
}

static void Event26()
{
    if (!RunSceneStart(false, false)) return;
    // The rock switch gets the value 818. No camera step follows; the scene ends at 90.
    if (At(30)) Gimmick(GimmickRockSwitch, 818);
    if (At(60)) {
        Player.facing = 1;
        Flash(0);
        Line(8);
    }
    if (EventClock >= 90) {
        Routing(RoutingNormal);
        EndStageEvent();
    }
}

// A room that sends its enemy again whenever it is empty and nothing holds the player's attention.
static void RespawnPlacementUnless(int type, int placement, int param)
{
    // Nothing is placed while an enemy of the type lives or a special state is active. Otherwise
    // the placement comes back with scripted 1.
    if (EnemyTypeLives(type) || SpecialState.active) return;
    Place(placement, type, param, 1);
}

enum { LoweredLine = 124 };

static void Event36()
{
    if (Player.x >= 1600) {
        // The way on opens: the ledge's far end comes down to the floor until the area is reread.
        if (AreaNumber >= 0 && AreaNumber < AreaCapacity) AreaTable[AreaNumber].lines[LoweredLine].Y2 = 640;
        Release();
        Line(1);
        EndStageEvent();
        return;
    }
    if (!RunSceneStart(true, true)) return;
    if (At(30)) Flash(0);
    if (At(90)) Hold(780, 128);
    if (At(110)) Line(0);
    if (At(230)) Release();
    if (At(270)) Routing(RoutingNormal);
    // Every period the green fuzzball may be re-placed and the clock returns to 270, keeping the
    // scene's loop alive until the player passes x 1600.
    if (OnPeriod(271, 120, 60)) {
        RespawnPlacementUnless(EnemyTypeGreenFuzzball, 16, 128);
        SetClock(270);
    }
}

static void Event37()
{
    if (!RunSceneStart(true, false)) return;
    if (At(30)) Flash(0);
    if (At(90)) Hold(2688, 160);
    if (At(230)) {
        Release();
        Line(2);
    }
    // From 270 on, this block runs in the same frame as the end of the event, so the release and
    // hint come right after the line at 230.
    if (EventClock >= 270) {
        Routing(RoutingNormal);
        Release();
        Hint(24);
        EndStageEvent();
    }
}

static void Event40()
{
    if (!RunSceneStart(true, false)) return;
    if (At(30)) Flash(0);
    if (At(60)) Line(5);
    if (At(90)) Hold((float)(MapWidth - 800), 90);
    // Setting the target directly moves the held camera's y from 90 to 460 partway through the
    // hold.
    if (At(180)) CameraTargetY = 460;
    if (At(270)) Release();
    if (EventClock >= 310) {
        Routing(RoutingNormal);
        Release();
        EndStageEvent();
    }
}

static void Event41()
{
    if (!RunSceneStart(true, false)) return;
    if (At(30)) Flash(0);
    if (At(90)) {
        Hold(1100, 360);
        // Placements 0 to 4 all get breakable rocks in the same frame as the hold.
        for (int k = 0; k <= 4; k++) Place(k, EnemyTypeBreakableRock);
        Place(7, EnemyTypeYellowFuzzball);
        Spawn(EnemyTypeGreenFairy, 1790, 650);
        Spawn(EnemyTypeGreenFairy, 1770, 730);
        Spawn(EnemyTypeGreenFairy, 1840, 730);
    }
    if (At(120)) Line(6);
    if (At(230)) Lock(500);
    // From 230 to 359 the player is walked right toward x 924 under the camera lock set the same
    // frame.
    if (EventClock >= 230 && EventClock <= 359) WalkRightUntil(924, false);
    if (At(360)) {
        Release();
        Player.facing = 1;
        Flash(6);
    }
    if (EventClock >= 420) {
        Routing(RoutingNormal);
        Release();
        Line(7);
        EndStageEvent();
    }
}

static void Event45()
{
    if (!RunSceneStart(true, false)) return;
    if (At(30)) Lock(500);
    // The walk covers frames 30 to 119, right after the lock at 30.
    if (EventClock >= 30 && EventClock <= 119) WalkRightUntil(896, false);
    if (At(120)) Flash(6);
    if (At(180)) {
        Place(2, EnemyTypeGreenFuzzball);
        Line(10);
    }
    if (At(200)) Place(3, EnemyTypeGreenFuzzball);
    if (At(220)) Place(4, EnemyTypeGreenFuzzball);
    if (EventClock >= 240) {
        Routing(RoutingNormal);
        Release();
        EndStageEvent();
    }
}

static void Event49()
{
    if (!RunSceneStart(true, false)) return;
    // The room's guards come in once, on the scene's first counted frame.
    if (At(1)) {
        Place(0, EnemyTypeYellowFuzzball);
        Place(1, EnemyTypePlainFairy);
        Place(2, EnemyTypeGreenFairy);
        Place(3, EnemyTypePlainFairy);
    }
    if (At(38)) {
        Hold(350, 600);
        Line(11);
    }
    if (At(46)) Flash(6);
    if (EventClock >= 160) {
        Release();
        Routing(RoutingNormal);
        Hint(25);
        EndStageEvent();
    }
}

static void Event60()
{
    if (!RunSceneStart(false, false)) return;
    int k;
    // k is declared after the gate, since nothing before it needs k.
    if (EventClock >= 30 && EventClock <= 149) WalkRightUntil(1240, true);
    if (At(180)) {
        Lock(1200);
        Line(11);
    }
    if (At(220)) Flash(1);
    if (At(360)) {
        Release();
        Flash(0);
    }
    if (At(390)) Player.facing = 1;
    // The angle grows by 90 per step of k, placing fuzzballs around (960, 608) at a reach of 128.
    if (AtEvery(410, 452, 6, &k)) Spawn(EnemyTypeWhiteFuzzball, EllipseX(960, 128, 90 * k), EllipseY(608, 128, 90 * k), 1);
    if (EventClock >= 458) {
        Place(1, EnemyTypeVeteranFairyTwo);
        Routing(RoutingNormal);
        EndStageEvent();
    }
}

static void Event77()
{
    static const KeptPlacement Room[] = {
        {7, EnemyTypeGreenFuzzball, 1}, {24, EnemyTypeGreenFuzzball, 1}, {30, EnemyTypeGreenFuzzball, 1}};
    if (!RunSceneStart(true, false)) return;
    if (EventClock >= 30 && EventClock <= 149) WalkRightUntil(2912, true);
    if (At(180)) {
        Lock(2848);
        Line(3);
        Flash(1);
    }
    if (At(390)) {
        Player.facing = 1;
        // Moving the camera's x target directly, with no new lock, shifts the view left to 2448
        // while the lock from frame 180 stays.
        CameraTargetX = 2448;
    }
    if (At(410)) Place(7, EnemyTypeGreenFuzzball);
    if (At(460)) {
        Release();
        Routing(RoutingNormal);
    }
    // The room has no end of its own. From 941 on it refreshes its three placements on each loop
    // of KeepRoom.
    if (ExactFrame() && EventClock >= KeepAliveCheck) KeepRoom(Room, 3);
}

static void Event78()
{
    static const KeptPlacement Room[] = {
        {4, EnemyTypeYellowFuzzball, 1}, {5, EnemyTypeYellowFuzzball, 1}, {6, EnemyTypeYellowFuzzball, 1},
        {8, EnemyTypeGreenFuzzball, 1},  {17, EnemyTypeGreenFuzzball, 1}, {12, EnemyTypeWhiteFairy, 1},
        {43, EnemyTypeRedGhost, 0},      {45, EnemyTypeRedGhost, 1},
    };
    // Stepping back west of 256 ends the event before anything else runs.
    if (Player.x < 256) {
        Release();
        EndStageEvent();
        return;
    }
    // This comes before RunSceneStart, so the west line can play even on frames where the scene is
    // still gated.
    if (Player.x < 2112) LineOnce(12, OnceLineRoomWest);
    if (!RunSceneStart(false, false)) return;
    if (EventClock >= 30 && EventClock <= 149) WalkRightUntil(7008, true);
    if (At(180)) {
        Lock(6880);
        Line(10);
        Flash(1);
    }
    if (At(460)) {
        Release();
        Routing(RoutingNormal);
    }
    // The room is refreshed once when the scene ends at 460, then on every return to 941.
    if (At(460) || (ExactFrame() && EventClock >= KeepAliveCheck)) KeepRoom(Room, 8);
}

enum { RoomLinkLine = 46 };

static void Event82()
{
    // The way out is its line's link byte in the area of the stage's own number; the prologue
    // has no such area and the room runs on until another event replaces it.
    if (StageNumber >= 0 && StageNumber < AreaCapacity && AreaTable[StageNumber].lines[RoomLinkLine].nextLine == 0) {
        EndStageEvent();
        return;
    }
    if (!RunSceneStart(false, false)) return;
    if (At(32)) Flash(0);
    if (At(96)) Line(8);
    if (At(270)) {
        // This placement is passed param 1 and scripted 1, the same values the respawn below uses
        // for placement 16.
        Place(16, EnemyTypeYellowFuzzball, 1, 1);
        Release();
        Routing(RoutingNormal);
    }
    if (OnPeriod(271, 120, 60)) {
        RespawnPlacementUnless(EnemyTypeYellowFuzzball, 16, 1);
        SetClock(270);
    }
}

// ---- Gimmick releases and the terrain edit --------------------------------------------------

static void ReleaseRock(int level)
{
    // The rock's value comes from the caller: 720 for event 27 and 3640 for event 47.
    if (At(1)) Gimmick(GimmickRockSwitch, level);
    if (At(30)) {
        Flash(0);
        EndStageEvent();
    }
}

static void Event54()
{
    if (Player.x >= 1920) {
        Line(62);
        EndStageEvent();
        return;
    }
    // The rock switch fires again on every period until the player passes x 1920.
    if (OnPeriod(0, 360, 1)) Gimmick(GimmickRockSwitch, 1696);
}

enum { OpenedLine = 99 };

static void Event44()
{
    // The line lies in the area of the stage's own number; the prologue has none to open.
    if (StageNumber >= 0 && StageNumber < AreaCapacity) AreaTable[StageNumber].lines[OpenedLine].TYPE = LineNone;
    // Everything happens in one call: the line is opened first, then the room is cleared, released
    // and ended.
    Clear();
    Release();
    EndStageEvent();
}

// ---- One-shot lines -------------------------------------------------------------------------

struct OneShotRow {
    // The event number the row answers to.
    uint8_t event;
    int8_t talk;    // -1 none
    // The line block, or -1 for none.
    int8_t line;
    // The hint number, or -1 for none.
    int8_t hint;
};

// Each event number appears in at most one row, and none of them is a case in RunCatalogueEvent's
// switch.
static const OneShotRow OneShots[] = {
    {5, 0, -1, 0},    {7, 10, -1, 10},  {10, 1, -1, -1},  {19, 1, -1, -1},  {11, 7, -1, -1},
    {16, 7, -1, -1},  {12, 9, -1, -1},  {20, 9, -1, -1},  {15, 12, -1, -1}, {17, 8, -1, -1},
    {18, 0, -1, 29},  {38, -1, 3, -1},  {42, -1, 8, -1},  {46, -1, 8, -1},  {51, -1, 16, -1},
    {61, -1, 0, -1},  {86, -1, 0, -1},  {92, -1, 0, -1},  {62, -1, 1, -1},  {87, -1, 1, -1},
    {63, -1, 2, -1},  {88, -1, 2, -1},  {64, -1, 4, -1},  {65, -1, 5, -1},  {66, -1, 8, 27},
    {67, -1, 9, -1},  {68, -1, 10, -1}, {69, -1, 63, 2},  {70, -1, 64, 13}, {71, -1, 65, 17},
    {72, -1, 66, 4},  {73, -1, 66, 23}, {89, -1, 14, -1}, {90, -1, 15, -1},
};

static bool RunOneShot(int event)
{
    for (const OneShotRow& row : OneShots) {
        if (row.event != event) continue;
        if (row.talk >= 0) Talk(row.talk);
        if (row.line >= 0) Line(row.line);
        if (row.hint >= 0) Hint(row.hint);
        EndStageEvent();
        return true;
    }
    // Returning false tells the caller that no catalogue event exists for this number.
    return false;
}

// The delayed one: a hint at once, and a reminder later only for a player still short of the way on.
static void Event6()
{
    // The hint fires on frame 1. The talk at 300 depends on where the player is at that moment.
    if (At(1)) Hint(1);
    if (EventClock >= 300) {
        if (Player.x < 1240) Talk(2);
        EndStageEvent();
    }
}

// The return value is true for every known event even if that event has not ended; false means the
// number has no event here.
bool RunCatalogueEvent(int event)
{
    switch (event) {
    case 2: Event2(); return true;
    case 3: Event3(); return true;
    case 6: Event6(); return true;
    case 8: Event8(); return true;
    case 13: Event13(); return true;
    case 21: Event21(); return true;
    case 24: Event24(); return true;
    case 25: Event25(); return true;
    case 26: Event26(); return true;
    case 27: ReleaseRock(720); return true;
    case 28: Event28(); return true;
    case 36: Event36(); return true;
    case 37: Event37(); return true;
    case 39: Event39(); return true;
    case 40: Event40(); return true;
    case 41: Event41(); return true;
    case 43: Event43(); return true;
    case 44: Event44(); return true;
    case 45: Event45(); return true;
    case 47: ReleaseRock(3640); return true;
    case 48: Event48(); return true;
    case 49: Event49(); return true;
    case 50: Event50(); return true;
    case 54: Event54(); return true;
    case 56: Event56(); return true;
    case 60: Event60(); return true;
    case 77: Event77(); return true;
    case 78: Event78(); return true;
    case 79: Event79(); return true;
    case 81: Event81(); return true;
    case 82: Event82(); return true;
    default: return RunOneShot(event);
    }
}
