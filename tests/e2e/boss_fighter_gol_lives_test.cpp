// A measure, run by hand, of the boss fighter's single lives in the stage-2 boss's saucer spell on
// hard (row 4). Each life plays from the arena's start on a seed of its own until the player falls,
// the row's life is used up or the row's budget is spent, and prints in a few lines: the boss's
// life the player's blows took (in all and down to the lowest it came), the frames it lasted, what
// struck the last blow and on which tick of the boss's loop, the hits and the long rests between
// them, the player's life lost to each shot (in all and by what the player was doing), the marks it
// put on the boss and what they brought, the damage by kind of move, and the saucers struck down and
// left by kind. Then the means, the best, the wins, the bursts that marked nothing and why, and the
// saucers in all. Without a switch the test is skipped: it plays for minutes. Run it in the Release
// build:
//   QUENVARY_GOL_LIVES=12 build/release/quenvary_e2e --gtest_filter='BossFighterGolLives.*'
//
// | switch                            | what it does                                                      |
// | QUENVARY_GOL_LIVES=N              | plays N lives, seeds QUENVARY_GOL_LIVES_SEED (1) onward           |
// | QUENVARY_GOL_LIVES_SEEDS=1,5,9    | plays the lives of these seeds instead                            |
// | QUENVARY_GOL_LIVES_AT_ROW=1       | seeds each life at the row's first frame, not at the arena's start |
// |                                   | (seed 0: the game's own randomness, as the row fight has)         |
// | QUENVARY_GOL_LIVES_ROW=N          | another row of the boss (4)                                       |
// | QUENVARY_GOL_LIVES_DIFFICULTY=N   | another difficulty (1: hard)                                      |
// | QUENVARY_GOL_LIVES_TRACE=1        | a line for every hurt, with the hunting saucer's phase in its name |
// | QUENVARY_GOL_LIVES_VERBOSE=1      | lines for the bursts, the marks, the boss's drops and the misses  |
// | QUENVARY_GOL_LIVES_WINDOW=FROM,TO | a line for every frame of the row from FROM to TO: the pad, the   |
// |                                   | player, the boss, the saucers, the boss's orbs, the saucers' orbs |
// |                                   | near the player and the ways the bomb and line steps would take   |
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "enemies/types/ufo.h"
#include "platform/random.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/digest_runs.h"
#include "tests/e2e/playthrough.h"
#include "tests/e2e/scripted_player.h"
#include "tools/scenerunner/boss_rows.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int GolStage = 2;
// A life that lasts longer than this in the row is stopped and counted as it stands.
constexpr int LifeFrameCap = 19000;
// From the arena's start to the row's first frame.
constexpr int ApproachCap = 9000;
constexpr float HurtReach = 24;    // a shot this far beyond the player's body still counts as its cause
constexpr uint8_t GolOrbKind = 7;  // the boss's homing orbs
constexpr int LongRest = 600;      // frames without a hit after which the player's life comes back fast
constexpr float TraceReachX = 200, TraceReachY = 300;
constexpr int SaucerKinds = 3;     // hunters, dashers, bombers
constexpr int BurstTick = 1020;    // the boss's loop comes round to its burst here

struct Switches {
    int row, difficulty;
    bool atRow;     // seeded at the row's first frame
    bool trace, verbose;
    bool window;
    int windowFrom, windowTo;
};

// What one life did. Damage is the boss's life taken by the player's blows, counted at every drop.
struct LifeRecord {
    int seed;
    int lifeMax;         // the row's life
    int frames;          // in the row
    int damage;
    int lowest;          // the lowest the boss's life came down to
    int won;             // the row's life used up
    int timedOut;        // still alive at the cap
    int endTick;         // the boss's tick at the end
    int bursts;          // the boss's bursts
    int missEscape, missMeter, missAir, missHurt, missOther;   // bursts that marked nothing, by what stood in the way
    int marks;           // marks put on the boss
    int saucerMarks;     // marks put on a saucer
    int markedFrames;    // frames the boss was marked
    int markedDamage;    // damage while it was
    int specialStarts;   // special states started (or started anew)
    int specialFrames;
    int markedSpecialDamage;   // damage while both ran
    int bHits, bDamage;        // drops while a B move ran
    int markedBHits;
    int spellCasts, spellDamage;
    int aDamage;
    int otherDamage;
    int hits;            // hits that took the player's life
    int rests;           // stretches without a hit long enough for the life to come back fast
    int dashes, bMoves;  // dashes and B moves started
    int markedNear;      // marked frames with the player near the boss
    int stolen, stolenTicks;   // the boss's marks taken over by a saucer's, and the ticks they had left
    int saucers;         // saucers in the arena
    int saucersDown;     // saucers struck down
    int down[SaucerKinds];     // saucers struck down, by kind
    int left[SaucerKinds];     // and still in the arena at the end
    char end[64];        // what struck the last blow
};

// The player's life lost to each cause, in all and by what the player was doing when struck.
struct HurtTally {
    std::map<std::string, int> hurt;
    std::map<std::string, int> hurtInStance;
};

// What struck the player: the shot on its body, named by what fired it (a saucer by its pattern),
// or else the nearest enemy's body.
std::string HurtBy(bool trace)
{
    static const char* const saucers[] = {"hunter", "dasher", "bomber", "bomber"};
    static const char* const ufoShots[] = {"orb", "lance", "bomb"};
    const ShotRecord* nearest = nullptr;
    float best = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        float dx = fabsf(shot.x - Player.x), dy = fabsf(shot.y - (Player.y - PlayerHitLift));
        if (dx > PlayerHitHalfWidth + shot.width / 2.0f + HurtReach) continue;
        if (dy > PlayerHitHalfHeight + shot.height / 2.0f + HurtReach) continue;
        if (!nearest || dx + dy < best) nearest = &shot, best = dx + dy;
    }
    if (!nearest) return "unseen";
    if (nearest->shooterType == EnemyTypeUfo && nearest->kind >= UfoOrb && nearest->kind <= UfoBomb) {
        const EnemyRecord& saucer = EnemyRecords[nearest->shooterIndex];
        std::string name = std::string(saucers[saucer.subPattern & 3]) + "-" + ufoShots[nearest->kind - UfoOrb];
        if (trace && saucer.subPattern == UfoHunter) name += saucer.param == 1 ? "(hover)" : "(approach)";
        return name;
    }
    if (nearest->shooterType == EnemyTypeBossGol) return "boss-" + std::to_string(nearest->kind);
    return "type" + std::to_string(nearest->shooterType) + "-" + std::to_string(nearest->kind);
}

// What the player was doing on the frame before a hit: up in the air it cannot step out of a line.
const char* Stance(int state, int air)
{
    if (state == PlayerStateAirAttack || (state == PlayerStateAttack && air)) return "in a blow in the air";
    if (state == PlayerStateAttack) return "in a blow";
    if (state == PlayerStateDash) return "in a dash";
    if (state >= PlayerStateHurt) return "while hurt";
    return air ? "in the air" : "on the floor";
}

// One frame of the fight in a line (o: the boss's orbs, h and l: the saucers' orbs and lances near
// the player).
void TraceFrame(int frame, int pad)
{
    const EnemyRecord& boss = EnemyRecords[0];
    printf("  %5d t%4d pad %03x | P (%4.0f,%3.0f) st %2d j %d f %d m %3d L %3d | B (%4.0f,%3.0f) L %d |", frame,
           boss.E_TIME, pad, Player.x, Player.y, Player.state, Player.jumpf, Player.facing, PlayerMeter, Player.LIFE,
           boss.E_X, boss.E_Y, boss.E_LIFE);
    for (const EnemyRecord& e : EnemyRecords)
        if (e.typeId == EnemyTypeUfo && e.state != EnemyStateFree)
            printf(" U%d/%d t%d (%.0f,%.0f)", e.subPattern, e.param, e.E_TIME, e.E_X, e.E_Y);
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 0 && shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossGol && shot.kind == GolOrbKind)
            printf(" o(%.0f,%.0f v%.1f,%.1f)", shot.x, shot.y, shot.vx, shot.vy);
    }
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        bool near = fabsf(shot.x - Player.x) < TraceReachX && fabsf(shot.y - Player.y) < TraceReachY;
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeUfo || !near) continue;
        if (shot.kind == UfoOrb) printf(" h%d(%.0f,%.0f a%d)", shot.active, shot.x, shot.y, shot.angle);
        if (shot.kind == UfoLance) printf(" l%d(%.0f,%.0f a%d v%.1f,%.1f)", shot.active, shot.x, shot.y, shot.angle, shot.vx, shot.vy);
    }
    printf(" | bomb %d line %d\n", GolBombStepPad(), GolSaucerStepPad());
}

// The saucers in the arena by kind (hunters, dashers, bombers of either turn); a record that
// leaves the arena counts as struck down.
void CountSaucers(LifeRecord* life, int* kindOf)
{
    int now[SaucerKinds] = {}, saucers = 0;
    for (int i = 0; i < EnemyRecordCount; i++) {
        const EnemyRecord& e = EnemyRecords[i];
        bool live = e.typeId == EnemyTypeUfo && e.state != EnemyStateFree;
        if (!live && kindOf[i] >= 0) life->down[kindOf[i]]++;
        kindOf[i] = live ? (e.subPattern < UfoTurningBomber ? e.subPattern & 1 : SaucerKinds - 1) : -1;
        if (live) now[kindOf[i]]++, saucers++;
    }
    for (int k = 0; k < SaucerKinds; k++) life->left[k] = now[k];
    if (saucers < life->saucers) life->saucersDown += life->saucers - saucers;
    life->saucers = saucers;
}

bool InBMove()
{
    bool attacking = Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack;
    return attacking && Player.move >= PlayerMoveB1 && Player.move <= PlayerMoveJBD1;
}

bool InSpellMove()
{
    bool attacking = Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack;
    return (attacking && Player.move >= PlayerMoveS1 && Player.move <= PlayerMoveS12) || GaugeSlots[GaugeSlotSpell].active;
}

bool InAMove()
{
    bool attacking = Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack;
    return attacking && Player.move < PlayerMoveB1;
}

// What a life watches from one frame to the next.
struct Watch {
    int lastMarked = 999;
    int lastTick = 0, lastDashTime = 0, lastMove = 0;
    bool wasDashing = false, wasB = false;
    bool missPending = false;
    int marksAtBurst = 0, meterBefore = 0, escapeBefore = 0, stateBefore = 0, airBefore = 0;
    int rowGroup = -1, lastLife = 0;
    int lastMark = 0, lastSpecialTime = 0, lastSpellActive = 0;
    bool lastSpecial = false;
    int lastHit = 0;
    int kindOf[EnemyRecordCount];
};

// The boss's burst in the saucer spell: whether it marked the boss, and what stood in the way if not.
void WatchBurst(const Switches& on, const EnemyRecord& boss, LifeRecord* life, Watch* w)
{
    int tick = boss.E_TIME;
    if (on.verbose && boss.attackNumber == 12) {
        bool marked = Player.markTime > 0 && Player.markedEnemy == 0;
        if ((tick >= 995 || tick < 22) || (marked && life->frames % 5 == 0))
            printf("  f%d tick %d boss (%.0f,%.0f) face %d life %d | player (%.0f,%.0f) state %d jump %d dash? %d meter %d "
                   "mark %d/%d muteki %d escape %d\n",
                   life->frames, tick, boss.E_X, boss.E_Y, boss.facing, boss.E_LIFE, Player.x, Player.y, Player.state,
                   Player.jumpf, Player.state == PlayerStateDash, PlayerMeter, Player.markTime, Player.markedEnemy,
                   Player.muteki, Player.escape);
        if (tick >= 10 && tick < 20)
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& shot = ShotArray[i];
                if (shot.active && shot.shooterType == EnemyTypeBossGol && shot.kind == 18)
                    printf("    burst shot (%.0f,%.0f) width %d v (%.2f,%.2f)\n", shot.x, shot.y, shot.width, shot.vx, shot.vy);
            }
    }
    if (boss.attackNumber == 12 && w->lastTick >= BurstTick && tick < BurstTick) {
        life->bursts++;
        w->missPending = true;
        w->marksAtBurst = life->marks;
    }
    if (boss.attackNumber == 12 && tick == 1000 && w->lastTick != 1000) w->meterBefore = PlayerMeter;
    if (boss.attackNumber == 12 && tick == 1016)
        w->escapeBefore = Player.escape, w->stateBefore = Player.state, w->airBefore = Player.jumpf;
    if (w->missPending && tick >= 40) {
        w->missPending = false;
        if (life->marks == w->marksAtBurst && on.verbose)
            printf("  f%d MISS escape %d meter %d state %d air %d\n", life->frames, w->escapeBefore, w->meterBefore,
                   w->stateBefore, w->airBefore);
        if (life->marks == w->marksAtBurst) {
            if (w->stateBefore >= PlayerStateHurt) life->missHurt++;
            else if (w->escapeBefore > 4) life->missEscape++;
            else if (w->meterBefore < 100) life->missMeter++;
            else if (w->airBefore) life->missAir++;
            else life->missOther++;
        }
    }
    w->lastTick = tick;
}

// The marks, the special state, the spells, the dashes and the B moves begun this frame.
void WatchMoves(const Switches& on, const EnemyRecord& boss, LifeRecord* life, Watch* w)
{
    if (Player.markTime > w->lastMark && w->lastMarked == 0 && w->lastMark > 0 && Player.markedEnemy != 0) {
        life->stolen++;
        life->stolenTicks += w->lastMark;
    }
    w->lastMarked = Player.markedEnemy;
    if (Player.markTime > w->lastMark) {
        (Player.markedEnemy == 0 ? life->marks : life->saucerMarks)++;
        if (on.verbose)
            printf("  f%d tick %d mark on %d (was %d frames left) gauge %d slot %d\n", life->frames, boss.E_TIME,
                   Player.markedEnemy, w->lastMark, SkillGauge, Player.slot);
    }
    w->lastMark = Player.markTime;
    bool special = SpecialState.active && SpecialState.type == SpecialKindBossGol;
    if (special && (!w->lastSpecial || SpecialState.time < w->lastSpecialTime)) life->specialStarts++;
    w->lastSpecial = special;
    w->lastSpecialTime = SpecialState.time;
    life->specialFrames += special;
    if (GaugeSlots[GaugeSlotSpell].active && !w->lastSpellActive) life->spellCasts++;
    w->lastSpellActive = GaugeSlots[GaugeSlotSpell].active;
    bool marked = Player.markTime > 0 && Player.markedEnemy == 0;
    life->markedFrames += marked;
    if (marked && fabsf(boss.E_X - Player.x) < 100 && fabsf(boss.E_Y - Player.y) < 100) life->markedNear++;
    bool dashing = Player.state == PlayerStateDash;
    if (dashing && (!w->wasDashing || Player.time < w->lastDashTime)) life->dashes++;
    w->wasDashing = dashing;
    w->lastDashTime = Player.time;
    bool inB = InBMove();
    if (inB && (!w->wasB || Player.move != w->lastMove)) life->bMoves++;
    w->wasB = inB;
    w->lastMove = Player.move;
}

// A drop of the boss's life, put down to the move that struck it and to the mark and special state.
void CountDrop(const Switches& on, const EnemyRecord& boss, int drop, LifeRecord* life)
{
    bool marked = Player.markTime > 0 && Player.markedEnemy == 0;
    bool special = SpecialState.active && SpecialState.type == SpecialKindBossGol;
    if (on.verbose)
        printf("  f%d tick %d drop %d move %d state %d marked %d special %d meter %d player (%.0f,%.0f) boss (%.0f,%.0f)\n",
               life->frames, boss.E_TIME, drop, Player.move, Player.state, marked, special, PlayerMeter, Player.x,
               Player.y, boss.E_X, boss.E_Y);
    life->damage += drop;
    if (marked) life->markedDamage += drop;
    if (marked && special) life->markedSpecialDamage += drop;
    if (InBMove()) {
        life->bHits++;
        life->bDamage += drop;
        life->markedBHits += marked;
    } else if (InSpellMove()) {
        life->spellDamage += drop;
    } else if (InAMove()) {
        life->aDamage += drop;
    } else {
        life->otherDamage += drop;
    }
}

// A hit on the player: its cause, what the player was doing, and the rest it broke.
void CountHit(const Switches& on, int seed, int lost, int stateBefore, int airBefore, int pad, LifeRecord* life,
              HurtTally* tally, Watch* w)
{
    const EnemyRecord& boss = EnemyRecords[0];
    life->hits++;
    if (life->frames - w->lastHit >= LongRest) life->rests++;
    w->lastHit = life->frames;
    std::string cause = HurtBy(on.trace);
    snprintf(life->end, sizeof life->end, "%s", cause.c_str());
    tally->hurt[cause] += lost;
    tally->hurtInStance[cause + " " + Stance(stateBefore, airBefore)] += lost;
    if (on.trace)
        printf("  seed %d frame %d tick %d wave %d: -%d by %s; player (%.0f, %.0f) state %d jumpf %d meter %d "
               "life %d (before: state %d jumpf %d pad %03x); boss (%.0f, %.0f) life %d\n",
               seed, life->frames, boss.E_TIME, boss.subPattern, lost, cause.c_str(), Player.x, Player.y, Player.state,
               Player.jumpf, PlayerMeter, Player.LIFE, stateBefore, airBefore, pad, boss.E_X, boss.E_Y, boss.E_LIFE);
}

// One life, in the child: from the arena's start until the player falls, the row is won or the cap
// is reached. False when the row never came.
bool PlayLife(int seed, const Switches& on, LifeRecord* life, HurtTally* tally)
{
    *life = {};
    life->seed = seed;
    snprintf(life->end, sizeof life->end, "-");
    StartStageRun(GolStage, StageBossArea[GolStage]);
    Difficulty = (uint8_t)on.difficulty;
    if (!on.atRow && seed != 0) SeedRandom(seed);
    ScriptedPlayer player;
    StartScriptedPlayer(&player, GolStage);
    int continues = StageContinues;
    Watch w;
    for (int& kind : w.kindOf) kind = -1;
    for (int frame = 1; frame < ApproachCap + LifeFrameCap; frame++) {
        int before = Player.LIFE, stateBefore = Player.state, airBefore = Player.jumpf;
        int pad = ScriptedPlayerPad(&player);
        TestSetPadButtons(pad);
        if (on.window && w.rowGroup >= 0 && life->frames >= on.windowFrom && life->frames <= on.windowTo)
            TraceFrame(life->frames, pad);
        if (RunMainLoopFrame()) return false;
        if (on.row > 0) EndBossRowsBefore(on.row);
        const EnemyRecord& boss = EnemyRecords[0];
        if (w.rowGroup < 0) {
            if (RunningBossRow() != on.row) {
                if (frame > ApproachCap) return false;
                continue;
            }
            w.rowGroup = boss.phaseGroup;
            w.lastLife = life->lowest = life->lifeMax = boss.E_LIFE;
            w.lastMark = Player.markTime;
            w.lastSpellActive = GaugeSlots[GaugeSlotSpell].active;
            if (on.atRow && seed != 0) SeedRandom(seed);
        }
        life->frames++;
        life->endTick = boss.E_TIME;
        WatchBurst(on, boss, life, &w);
        WatchMoves(on, boss, life, &w);
        CountSaucers(life, w.kindOf);
        if (Player.LIFE < before) CountHit(on, seed, before - Player.LIFE, stateBefore, airBefore, pad, life, tally, &w);
        int drop = w.lastLife - boss.E_LIFE;
        bool ended = boss.phaseGroup < w.rowGroup || (BossDefeatTimer > 0 && boss.state == EnemyStateFree) ||
                     RunningBossRow() != on.row;
        if (drop > 0 && !ended) CountDrop(on, boss, drop, life);
        if (!ended && boss.E_LIFE < life->lowest) life->lowest = boss.E_LIFE;
        w.lastLife = boss.E_LIFE;
        if (ended) {
            life->won = 1;
            life->lowest = 0;
            snprintf(life->end, sizeof life->end, "won");
            return true;
        }
        if (StageContinues != continues || Player.LIFE <= 0) return true;
        if (life->frames >= LifeFrameCap) {
            life->timedOut = 1;
            snprintf(life->end, sizeof life->end, "still alive at the cap");
            return true;
        }
    }
    return w.rowGroup >= 0;
}

void PrintLife(const LifeRecord& life, const HurtTally& tally)
{
    std::string hurt, stances;
    for (const auto& [cause, lost] : tally.hurt) hurt += " [" + cause + "] " + std::to_string(lost);
    for (const auto& [cause, lost] : tally.hurtInStance) stances += " [" + cause + "] " + std::to_string(lost);
    printf("seed %2d: took %5d (damage %5d, lowest life %5d) in %5d frames, %5.0f per 1000 frames, ended by %s at tick %d; "
           "%d hits, %d rests; hurt by%s\n",
           life.seed, life.lifeMax - life.lowest, life.damage, life.lowest, life.frames,
           life.frames ? 1000.0 * life.damage / life.frames : 0.0, life.end, life.endTick, life.hits, life.rests, hurt.c_str());
    printf("  marks %d of %d bursts (saucers %d), marked %d frames with %d damage (%d B hits), special %d starts %d frames, "
           "x3 damage %d; B %d hits %d, spells %d casts %d, A %d, other %d; %d dashes, %d B moves, %d marked frames near\n",
           life.marks, life.bursts, life.saucerMarks, life.markedFrames, life.markedDamage, life.markedBHits,
           life.specialStarts, life.specialFrames, life.markedSpecialDamage, life.bHits, life.bDamage, life.spellCasts,
           life.spellDamage, life.aDamage, life.otherDamage, life.dashes, life.bMoves, life.markedNear);
    printf("  hurt in stance:%s\n", stances.c_str());
    printf("  saucers %d left, %d down; down: hunters %d, dashers %d, bombers %d; left: %d, %d, %d\n", life.saucers,
           life.saucersDown, life.down[0], life.down[1], life.down[2], life.left[0], life.left[1], life.left[2]);
    fflush(stdout);
}

void PrintLives(const std::vector<LifeRecord>& records)
{
    double damage = 0, taken = 0, frames = 0, marks = 0, markedDamage = 0, bursts = 0;
    int misses[5] = {}, stolen = 0, stolenTicks = 0, down[SaucerKinds] = {}, left[SaucerKinds] = {};
    int best = 0, wins = 0;
    for (const LifeRecord& life : records) {
        damage += life.damage;
        frames += life.frames;
        marks += life.marks;
        bursts += life.bursts;
        misses[0] += life.missEscape, misses[1] += life.missMeter, misses[2] += life.missAir;
        misses[3] += life.missHurt, misses[4] += life.missOther;
        stolen += life.stolen, stolenTicks += life.stolenTicks;
        markedDamage += life.markedDamage;
        for (int k = 0; k < SaucerKinds; k++) down[k] += life.down[k], left[k] += life.left[k];
        int lifeTaken = life.lifeMax - life.lowest;
        taken += lifeTaken;
        best = lifeTaken > best ? lifeTaken : best;
        wins += life.won;
    }
    double n = (double)records.size();
    printf("lives %zu: mean taken %.0f, mean damage %.0f, mean frames %.0f, %.0f damage per 1000 frames, mean marks %.1f of "
           "%.1f bursts, marked damage %.0f%%; best %d of the row's life; won %d\n",
           records.size(), taken / n, damage / n, frames / n, frames > 0 ? 1000.0 * damage / frames : 0.0, marks / n,
           bursts / n, damage > 0 ? 100.0 * markedDamage / damage : 0.0, best, wins);
    printf("marks on the boss taken over by a saucer's: %d, with %d ticks left\n", stolen, stolenTicks);
    printf("bursts that marked nothing: %d sheltered by a graze, %d short of meter, %d in the air, %d hurt, %d else\n",
           misses[0], misses[1], misses[2], misses[3], misses[4]);
    printf("saucers struck down: hunters %d, dashers %d, bombers %d; left at the end: %d, %d, %d\n", down[0], down[1],
           down[2], left[0], left[1], left[2]);
}

int EnvInt(const char* name, int fallback)
{
    const char* text = getenv(name);
    return text && *text ? atoi(text) : fallback;
}

// The seeds to play: the list, or N from the first seed on.
std::vector<int> SeedsToPlay()
{
    std::vector<int> seeds;
    const char* list = getenv("QUENVARY_GOL_LIVES_SEEDS");
    if (list && *list) {
        for (const char* at = list; *at;) {
            char* end = nullptr;
            long seed = strtol(at, &end, 10);
            if (end == at) break;
            seeds.push_back((int)seed);
            at = *end ? end + 1 : end;
        }
        return seeds;
    }
    int lives = EnvInt("QUENVARY_GOL_LIVES", 0), first = EnvInt("QUENVARY_GOL_LIVES_SEED", 1);
    for (int n = 0; n < lives; n++) seeds.push_back(first + n);
    return seeds;
}

Switches ReadSwitches()
{
    Switches on = {};
    on.row = EnvInt("QUENVARY_GOL_LIVES_ROW", 4);
    on.difficulty = EnvInt("QUENVARY_GOL_LIVES_DIFFICULTY", 1);
    on.atRow = EnvInt("QUENVARY_GOL_LIVES_AT_ROW", 0) == 1;
    on.trace = EnvInt("QUENVARY_GOL_LIVES_TRACE", 0) == 1;
    on.verbose = EnvInt("QUENVARY_GOL_LIVES_VERBOSE", 0) == 1;
    const char* window = getenv("QUENVARY_GOL_LIVES_WINDOW");
    on.window = window && sscanf(window, "%d,%d", &on.windowFrom, &on.windowTo) == 2;
    return on;
}

TEST(BossFighterGolLives, SaucerSpellLivesMeasured)
{
    std::vector<int> seeds = SeedsToPlay();
    if (seeds.empty())
        GTEST_SKIP() << "QUENVARY_GOL_LIVES=N (or QUENVARY_GOL_LIVES_SEEDS=1,5,9) plays lives of the saucer spell on hard";
    Switches on = ReadSwitches();
    std::vector<LifeRecord> records;
    for (int seed : seeds) {
        // The child prints its life and writes its record into a file the parent reads back.
        std::string path = PlaythroughOutput("gol-life-" + std::to_string(seed) + ".bin");
        remove(path.c_str());
        std::vector<StateDigest> unused;
        auto play = [seed, on, path](std::vector<StateDigest>*) {
            LifeRecord life;
            HurtTally tally;
            if (!PlayLife(seed, on, &life, &tally)) return false;
            PrintLife(life, tally);
            FILE* file = fopen(path.c_str(), "wb");
            if (!file) return false;
            bool written = fwrite(&life, sizeof life, 1, file) == 1;
            return fclose(file) == 0 && written;
        };
        if (!PlayInFreshFolder(play, &unused)) {
            ADD_FAILURE() << "life " << seed << " did not play";
            continue;
        }
        LifeRecord life = {};
        FILE* file = fopen(path.c_str(), "rb");
        bool read = file && fread(&life, sizeof life, 1, file) == 1;
        if (file) fclose(file);
        if (!read) {
            ADD_FAILURE() << "life " << seed << " left no record";
            continue;
        }
        remove(path.c_str());
        records.push_back(life);
    }
    if (!records.empty()) PrintLives(records);
}

}   // namespace
