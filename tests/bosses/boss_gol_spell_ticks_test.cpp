// The ticks inside the stage-2 boss's spells, run through the real frame: the flight, the charge
// and the huge form. Each shot, pose, sub-state, leap, landing and hand-over is named by the
// attack's own clock (E_TIME) on the tick it came.
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

// The attack's clock as its last step on a tick saw it.
int SpellSawTime = -1;
void AttackNotingTime(EnemyRecord& boss)
{
    if (IsTick()) SpellSawTime = boss.E_TIME;
    BossGolAttack(boss);
}

// Something a spell did on a tick of its clock.
struct SpellEvent {
    int tick;
    char what;   // 'A' attack begun, 'P' sub-state, 'F' frame shown, 'H' hidden (1) or shown (0),
                 // 'J' leapt up, 'L' landed, 'S' shots fired (value the kind; of the flight body's
                 // kind only the body itself), 'M' the screen's mosaic begun (value 1 when it
                 // dissolves the screen, 0 when it brings it back or flickers), 'N' sound effect,
                 // 'T' talk line, 'X' the boss moved at once (value its x from the centre),
                 // 'U' a Ufo came (value -1 at the left edge, 0 over the centre, 1 at the right)
    int value;
    int count = 1;
    bool operator==(const SpellEvent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SpellEvent& e)
{
    return out << "{" << e.tick << " " << e.what << " " << e.value << " x" << e.count << "}";
}

// Regular ticks from `first` to `last` (both included) every `step`, each with the event.
void Every(std::vector<SpellEvent>& events, int first, int last, int step, char what, int value, int count = 1)
{
    for (int t = first; t <= last; t += step) events.push_back({t, what, value, count});
}

// Where the player is held through a spell: at an offset from the boss in x, or where it is in x
// when `fromBoss` is NAN; at a height.
struct PlayerHold {
    float fromBoss, y;
};

struct BossGolSpellTickTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(2);
        UseBossSteps(BossGolAct, AttackNotingTime);
    }
    void TearDown() override
    {
        Difficulty = 0;
        StartKeptBossChoicesAfresh();
        BossFightTest::TearDown();
    }
    // The arena emptied of all but the boss, the row given running, the boss still at (x, y) facing
    // as given and beginning the attack with its param and subPattern.
    static void BeginSpell(int row, int group, float x, float y, uint8_t facing, uint8_t attack, int16_t param,
                           int16_t subPattern)
    {
        for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i] = {};
        ClearShots();
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        // The player's own chatter silenced: every line that comes is the boss's.
        memset(SituationLineCount, 0, sizeof SituationLineCount);
        SetRunningRow(row, group);
        BossLoopTime() = 0;
        PhaseSlot().phaseFrames = 0;
        StandBossStill(x, y, facing);
        Boss().hidden = 0;
        Boss().noTerrainTimer = 0;
        Begin(attack);
        Boss().param = param;
        Boss().subPattern = subPattern;
        MosaicTimer = 0;
        ScreenShakeCounter = 0;
        SlowMotion = 0;
    }
    PlayerHold hold{-600, 448};
    void HoldPlayer()
    {
        PlacePlayer(std::isnan(hold.fromBoss) ? Player.x : Boss().E_X + hold.fromBoss, hold.y);
        Player.state = PlayerStateStand;
        Player.muteki = 30000;
    }
    // Frames of the main loop, the player held, until `frames` have run, the attack is no longer
    // one of the two given or `most` events have come (when given); the events named in `kinds`,
    // in the order they came.
    std::vector<SpellEvent> RunSpell(int frames, const char* kinds, uint8_t attack, uint8_t next = 255,
                                     size_t most = 0)
    {
        std::vector<SpellEvent> events;
        SpellSawTime = -1;
        auto keep = [&](char what) { return std::strchr(kinds, what) != nullptr; };
        uint8_t lastKind[ShotCapacity], lastActive[ShotCapacity];
        for (int f = 0; f < frames && (most == 0 || events.size() < most); f++) {
            const EnemyRecord& boss = Boss();
            if (boss.state != EnemyStateAttack || (boss.attackNumber != attack && boss.attackNumber != next)) break;
            HoldPlayer();
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                lastKind[i] = ShotArray[i].kind;
                lastActive[i] = ShotArray[i].active;
            }
            EnemyRecord before = boss;
            bool wasUfo[EnemyRecordCount];
            for (int i = 0; i < EnemyRecordCount; i++)
                wasUfo[i] = EnemyRecords[i].state != EnemyStateFree && EnemyRecords[i].typeId == EnemyTypeUfo;
            int32_t mosaic = MosaicTimer;
            size_t sounds = log.sounds.size(), talks = log.talks.size();
            RunFight(1);
            int t = SpellSawTime;
            if (keep('A') && boss.attackNumber != before.attackNumber) events.push_back({t, 'A', boss.attackNumber});
            if (keep('P') && boss.param != before.param) events.push_back({t, 'P', boss.param});
            if (keep('F') && boss.frame != before.frame) events.push_back({t, 'F', boss.frame});
            if (keep('H') && boss.hidden != before.hidden) events.push_back({t, 'H', boss.hidden});
            if (keep('X') && std::fabs(boss.E_X - before.E_X) > 50)
                events.push_back({t, 'X', (int)std::lround(boss.E_X) - MapHalfWidth});
            if (keep('J') && boss.E_DY < 0 && before.E_DY >= 0) events.push_back({t, 'J', 0});
            if (keep('L') && boss.E_DY == 0 && before.E_DY > 0) events.push_back({t, 'L', (int)boss.E_Y});
            if (keep('S')) {
                int fired[256] = {};
                for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                    const ShotRecord& s = ShotArray[i];
                    bool fresh = s.active != 0 && (lastActive[i] == 0 || s.kind != lastKind[i]);
                    // The flight controller's emitters fire bolts of the body's kind.
                    if (s.kind == GolActionFlightBody && s.param != GolFlightBodyPattern) fresh = false;
                    if (fresh && s.shooterType == boss.typeId) fired[s.kind]++;
                }
                for (int k = 0; k < 256; k++)
                    if (fired[k]) events.push_back({t, 'S', k, fired[k]});
            }
            if (keep('U'))
                for (int i = 1; i < EnemyRecordCount; i++) {
                    const EnemyRecord& e = EnemyRecords[i];
                    if (e.state == EnemyStateFree || e.typeId != EnemyTypeUfo || wasUfo[i]) continue;
                    float third = (float)MapWidth / 3;
                    events.push_back({t, 'U', e.E_X < third ? -1 : e.E_X > 2 * third ? 1 : 0});
                }
            if (keep('M') && MosaicTimer > mosaic) events.push_back({t, 'M', MosaicHold});
            if (keep('N'))
                for (size_t i = sounds; i < log.sounds.size(); i++) events.push_back({t, 'N', log.sounds[i].value});
            // The boss's lines only: the arena's own event lines are blocks below 29.
            if (keep('T'))
                for (size_t i = talks; i < log.talks.size(); i++)
                    if (log.talks[i].value >= 29) events.push_back({t, 'T', log.talks[i].value});
        }
        return events;
    }
};

// The flight's loops across the arena: the boss vanishes into its glowing body on tick 42, fires
// one aimed shot on every sixth tick from 121 to 163 (faster with each), says its line at 240 and
// reappears at 280. On hard the shots come in threes on every odd tick from 91 to 179.
TEST_F(BossGolSpellTickTest, TheLoopsFireOnTheirTicksAndReappearAt280)
{
    struct Case {
        int16_t variant;
        uint8_t difficulty;
        std::vector<SpellEvent> events;
    } cases[] = {
        {GolFlightLoopHigh, 0, {{42, 'H', 1}, {42, 'S', GolActionFlightBody}}},
        {GolFlightLoopLow, 0, {{42, 'H', 1}, {42, 'S', GolActionFlightBody}}},
        {GolFlightLoopMiddle, 1, {{42, 'H', 1}, {42, 'S', GolActionFlightBody}}},
    };
    for (Case& c : cases) {
        if (c.difficulty == 0) Every(c.events, 121, 163, 6, 'S', GolActionAimed);
        else Every(c.events, 91, 179, 2, 'S', GolActionAimed, 3);
        c.events.push_back({240, 'T', 32});
        c.events.push_back({280, 'A', GolAttackReappear});
        c.events.push_back({1, 'H', 0});   // the reappearance's first tick
        Difficulty = c.difficulty;
        BeginSpell(1, 4, (float)MapWidth - 200, 200, 1, GolAttackFlight, 0, c.variant);
        EXPECT_EQ(RunSpell(330, "ASHT", GolAttackFlight, GolAttackReappear), c.events)
            << c.variant << " on " << (int)c.difficulty;
    }
}

// The aimed shots of the loops and the dash speed up shot by shot: 2 px a quarter step and a tenth
// more for each step of the pattern, the loops' patterns 6 to 13 and the dash's 2 to 4.
TEST_F(BossGolSpellTickTest, TheFlightsAimedShotsSpeedUpShotByShot)
{
    struct Case {
        int16_t variant;
        float fromCentre;
        std::vector<float> speeds;
    } cases[] = {
        {GolFlightLoopHigh, 300, {2.6f, 2.7f, 2.8f, 2.9f, 3.0f, 3.1f, 3.2f, 3.3f}},
        {GolFlightDashToCentre, 300, {2.2f, 2.3f, 2.4f}},
        {GolFlightDashToCentre, -300, {2.2f, 2.3f, 2.4f}},
    };
    for (const Case& c : cases) {
        BeginSpell(c.variant == GolFlightDashToCentre ? 2 : 1, c.variant == GolFlightDashToCentre ? 3 : 4,
                   (float)MapHalfWidth + c.fromCentre, 300, c.fromCentre > 0 ? 1 : 0, GolAttackFlight, 0, c.variant);
        std::vector<float> speeds;
        uint8_t wasActive[ShotCapacity];
        for (int f = 0; f < 300 && Boss().attackNumber == GolAttackFlight; f++) {
            HoldPlayer();
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) wasActive[i] = ShotArray[i].active;
            RunFight(1);
            for (int i = EnemyShotFirst; i < ShotCapacity; i++)
                if (ShotArray[i].active && !wasActive[i] && ShotArray[i].kind == GolActionAimed)
                    speeds.push_back(std::round(ShotArray[i].speed * 10) / 10);
        }
        EXPECT_EQ(speeds, c.speeds) << c.variant << " from " << c.fromCentre;
    }
}

// The dash to the centre: the boss vanishes on tick 42 with no flash or sound at its start, fires
// on ticks 81, 89 and 97, and reappears on the first step that finds it within 16 px of the point
// 200 px high over the centre, wherever it set off from.
TEST_F(BossGolSpellTickTest, TheDashFiresOnItsTicksAndReappearsAtThePoint)
{
    for (float fromCentre : {-400.0f, -150.0f, 150.0f, 400.0f}) {
        BeginSpell(2, 3, (float)MapHalfWidth + fromCentre, 380, fromCentre > 0 ? 1 : 0, GolAttackFlight, 2,
                   GolFlightDashToCentre);
        float x = 0, y = 0;
        bool nearBefore = false;
        std::vector<SpellEvent> events;
        for (int f = 0; f < 600 && Boss().attackNumber == GolAttackFlight; f++) {
            x = Boss().E_X;
            y = Boss().E_Y;
            int32_t time = Boss().E_TIME;
            std::vector<SpellEvent> step = RunSpell(1, "SHN", GolAttackFlight);
            events.insert(events.end(), step.begin(), step.end());
            float dx = std::trunc(x) - (float)MapHalfWidth, dy = std::trunc(y) - 200;
            if (Boss().attackNumber == GolAttackFlight && time >= 60 && dx * dx + dy * dy <= 256) nearBefore = true;
        }
        SCOPED_TRACE(testing::Message() << "from the centre " << fromCentre);
        std::vector<SpellEvent> want = {{42, 'H', 1}, {42, 'S', GolActionFlightBody}, {42, 'N', 15},
                                        {81, 'S', GolActionAimed},      {81, 'N', 51}, {89, 'S', GolActionAimed},
                                        {89, 'N', 51},                  {97, 'S', GolActionAimed}, {97, 'N', 51}};
        EXPECT_EQ(events, want);
        EXPECT_EQ(Boss().attackNumber, GolAttackReappear);
        float dx = std::trunc(x) - (float)MapHalfWidth, dy = std::trunc(y) - 200;
        EXPECT_LE(dx * dx + dy * dy, 256) << "the step it reappeared on found it within 16 px";
        EXPECT_FALSE(nearBefore) << "it flew on past the point";
    }
}

// The row-3 dance fires at a player who keeps to a side of the arena on every fourth tick; once a
// power orb is touched it also fires on the 45th tick of every 90, but never twice on one tick.
// On hard a player in the middle draws short bursts: three ticks apart, three at the start of
// every 60.
TEST_F(BossGolSpellTickTest, TheDanceFiresByThePlayersSideAndTheOrbsTouched)
{
    struct Case {
        const char* name;
        uint8_t difficulty;
        float playerX;   // from the left edge; negative: from the right
        int16_t touched;
        int shotsPerEdgeTick;
        std::vector<int> extraTicks;
    } cases[] = {
        {"at the left side", 0, 40, 0, 1, {}},
        {"at the right side", 0, -40, 0, 1, {}},
        {"in the middle", 0, 800, 0, 0, {}},
        {"in the middle, one orb touched", 0, 800, 1, 0, {375, 465}},
        {"at a side, one orb touched", 0, 40, 1, 1, {375}},   // 465 is an edge tick
        {"in the middle on hard", 1, 800, 0, 0, {331, 334, 337, 391, 394, 397, 451, 454, 457}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        BeginSpell(3, 2, (float)MapHalfWidth, GolDanceCentreY, 0, GolAttackFlight, c.touched, GolFlightDance);
        Boss().hidden = 1;
        Boss().E_TIME = 326;
        Player.x = c.playerX >= 0 ? c.playerX : (float)MapWidth + c.playerX;
        hold = {NAN, 448};
        std::vector<SpellEvent> events = RunSpell(145, "S", GolAttackFlight);
        std::vector<SpellEvent> want;
        for (int t = 327; t <= 470; t++) {
            int shots = (t % 4 == 1 && t > 330 ? c.shotsPerEdgeTick : 0);
            for (int e : c.extraTicks)
                if (e == t) shots++;
            if (shots > 0) want.push_back({t, 'S', GolActionAimed, shots});
        }
        EXPECT_EQ(events, want) << c.name;
    }
}

// The dive after two touched orbs, from the dance's height 130: still until tick 60, up at 1 px a
// quarter step on 60, then falling ever faster (0.08 a frame) onto the player; it reaches the
// floor line at 446 after 59 more ticks, so it slams on 120 with three rings of twelve and a shock
// wave, waits from 180 and lands (attack 11) on 200, shown again on its first tick.
TEST_F(BossGolSpellTickTest, TheDiveSlamsOnItsTickAndLands)
{
    BeginSpell(3, 2, (float)MapHalfWidth, GolDanceCentreY, 0, GolAttackFlight, 2, GolFlightDive);
    Boss().hidden = 1;
    Boss().E_TIME = 43;
    hold = {150, 448};
    std::vector<SpellEvent> want = {
        {60, 'J', 0},
        {120, 'S', GolActionRing, 36},
        {120, 'S', GolActionBurst},
        {200, 'A', GolAttackLanding},
        {1, 'H', 0},
    };
    EXPECT_EQ(RunSpell(400, "AJSH", GolAttackFlight, GolAttackLanding, want.size()), want);
}

// The charge: its dust and sound on tick 1, the glow's sound on 6, the two power orbs on 230, the
// screen dissolving on 320, and on 356 the boss gone from sight, its body flying, the screen back
// and the dance begun at 43, its pillars rising with their sound on its tick 60.
TEST_F(BossGolSpellTickTest, TheChargeRunsOnItsTicksIntoTheDance)
{
    BeginSpell(3, 2, (float)MapHalfWidth, 446, 0, GolAttackCharge, 0, 0);
    std::vector<SpellEvent> want = {
        {1, 'N', 61},
        {6, 'N', 11},
        {230, 'S', GolActionPowerOrb, 2},
        {230, 'N', 62},
        {320, 'M', 1},
        {356, 'A', GolAttackFlight},
        {356, 'H', 1},
        {356, 'S', GolActionFlightBody},
        {356, 'M', 0},
        {356, 'N', 15},
        {60, 'N', 25},
    };
    EXPECT_EQ(RunSpell(500, "AHSMN", GolAttackCharge, GolAttackFlight, want.size()), want);
    EXPECT_EQ(Boss().subPattern, GolFlightDance);
}

// The Ufo spell: the boss moves over the centre on its first tick; the first wave's Ufos come from
// the left edge on tick 60 and from the right on 160 and the wave ends at 610 at full life; the
// burst on 1020 throws three bursts and moves the boss 400 px away from the player's side, and
// the next wave's Ufo comes over the centre 50 ticks after it starts at 10. Its line comes on the
// row's loop tick 128, here the spell's 127: the loop, begun with the spell, counts each tick before
// the boss steps.
TEST_F(BossGolSpellTickTest, TheUfoSpellCallsItsWavesOnTheirTicks)
{
    BeginSpell(4, 1, (float)MapHalfWidth - 300, 300, 0, GolAttackUfoSpell, 0, 0);
    Boss().E_LIFE = Boss().lifeMax;
    hold = {-300, 448};
    std::vector<SpellEvent> want = {
        {1, 'X', 0},     {60, 'U', -1}, {127, 'T', 38}, {160, 'U', 1},  {1020, 'X', 400},
        {1020, 'S', GolActionBurst, 3}, {60, 'U', 0},
    };
    EXPECT_EQ(RunSpell(1200, "XUTS", GolAttackUfoSpell, 255, want.size()), want);
}

// The huge form's cycle from its roar: the head raised on tick 1, the decision 120 ticks on; a
// leap first (crouch on 1, up on 42 with its body slam, down on the floor 24 ticks later, the
// next decision at 130); then, the player held high, the rain: three poses, a drop on every fourth
// tick from 45 to 197 with the screen's mosaic every eighth, and the next decision at 240.
TEST_F(BossGolSpellTickTest, TheHugeFormRoarsLeapsAndRains)
{
    BeginSpell(5, 1, (float)MapHalfWidth - 400, 446, 0, GolAttackHugeForm, 9, 0);
    Boss().hidden = 1;
    hold = {-100, 150};
    std::vector<SpellEvent> want = {
        {1, 'F', 3},
        {120, 'P', 0},
        {1, 'F', 0},
        {32, 'P', 1},
        {1, 'F', 1},
        {42, 'F', 2},
        {42, 'J', 0},
        {42, 'S', GolActionBodySlam},
        {66, 'F', 1},
        {66, 'L', 446},
        {130, 'P', 0},
        {1, 'F', 0},
        {32, 'P', 3},
        {1, 'F', 3},
        {4, 'F', 0},
        {7, 'F', 1},
    };
    for (int t = 45; t <= 197; t += 4) {
        want.push_back({t, 'S', GolActionRain});
        if (t % 8 == 1) want.push_back({t, 'M', 0});
    }
    want.push_back({240, 'P', 0});
    want.push_back({1, 'F', 0});
    EXPECT_EQ(RunSpell(900, "PFJLSM", GolAttackHugeForm, 255, want.size()), want);
}

// The rain on its own, facing either way: a drop every fourth tick from 45, to 197 on normal and
// to 317 on hard, where it also ends 100 ticks later, at 340 instead of 240.
TEST_F(BossGolSpellTickTest, TheRainFallsLongerOnHard)
{
    struct Case {
        uint8_t difficulty;
        float fromCentre;
        int lastDrop, end;
    } cases[] = {{0, -300, 197, 240}, {0, 300, 197, 240}, {1, -300, 317, 340}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        BeginSpell(5, 1, (float)MapHalfWidth + c.fromCentre, 446, 0, GolAttackHugeForm, 3, 0);
        Boss().frame = 1;
        std::vector<SpellEvent> want = {{1, 'F', 3}, {4, 'F', 0}, {7, 'F', 1}};
        Every(want, 45, c.lastDrop, 4, 'S', GolActionRain);
        want.push_back({c.end, 'P', 0});
        EXPECT_EQ(RunSpell(500, "PFS", GolAttackHugeForm, 255, want.size()), want)
            << (int)c.difficulty << " from " << c.fromCentre;
    }
}

// After one leap the form leaps again at a player level with it and 300 px off; after the second
// it breathes its beam: the mouth open on 72, the ball on 73, the next decision at 160. On hard the
// crouch before the leap is 21 ticks shorter and the beam comes 24 ticks sooner.
TEST_F(BossGolSpellTickTest, TheHugeFormLeapsTwiceThenBreathesItsBeam)
{
    struct Case {
        uint8_t difficulty;
        int mouth, ball, end;
        int crouchFrames;   // from the crouch to the leap
    } cases[] = {{0, 72, 73, 160, 41}, {1, 48, 49, 136, 20}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        BeginSpell(5, 1, (float)MapHalfWidth - 400, 446, 0, GolAttackHugeForm, 0, 1);
        hold = {300, 448};
        std::vector<SpellEvent> want = {
            {32, 'P', 1},   // standing in its frame 0 already
            {1, 'F', 1},  {42, 'F', 2}, {42, 'J', 0},  {66, 'F', 1}, {66, 'L', 446},
            {130, 'P', 0}, {1, 'F', 0}, {32, 'P', 2},  {1, 'F', 1},  {c.mouth, 'F', 3},
            {c.ball, 'S', GolActionBeam}, {c.end, 'P', 0}, {1, 'F', 0},
        };
        int crouchAt = -1, leapAt = -1;
        std::vector<SpellEvent> events;
        for (int f = 0; f < 700 && events.size() < want.size(); f++) {
            std::vector<SpellEvent> step = RunSpell(1, "PFJLS", GolAttackHugeForm);
            for (SpellEvent& e : step) {
                // Left out: the body slam (held above) and the rings the hard beam's glows drop.
                if (e.what == 'S' && e.value != GolActionBeam) continue;
                if (e.what == 'F' && e.value == 1 && crouchAt < 0) crouchAt = f;
                if (e.what == 'J' && leapAt < 0) leapAt = f;
                events.push_back(e);
            }
        }
        EXPECT_EQ(events, want) << "difficulty " << (int)c.difficulty;
        EXPECT_EQ(leapAt - crouchAt, c.crouchFrames) << "difficulty " << (int)c.difficulty;
    }
}

}  // namespace
