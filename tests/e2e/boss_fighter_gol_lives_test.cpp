// A measure, run by hand, of the boss fighter's single lives in the stage-2 boss's saucer spell on
// hard (row 4): QUENVARY_GOL_LIVES=N plays N lives, each from the arena's start on a fixed seed
// of its own, and prints for each the boss's life the player's blows took (in all and at the
// lowest the boss's life came down to), the frames it lasted, how it ended (what struck the last
// blow, and on which tick of the boss's loop), the marks it put on the boss and what they brought,
// then the mean and the best. Without the switch the test is skipped: it plays for minutes.
// QUENVARY_GOL_LIVES_ROW and QUENVARY_GOL_LIVES_DIFFICULTY measure another row of the boss.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
// A shot further than this from the player's centre did not strike it: the boss's body did.
constexpr float StrikeReach = 96;

// What one life did. Damage is the boss's life taken by the player's blows, counted at every drop.
struct LifeRecord {
    int seed;
    int lifeMax;         // the row's life
    int frames;          // in the row
    int damage;
    int lowest;          // the lowest the boss's life came down to
    int won;             // the row's life used up
    int timedOut;        // still alive at the cap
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
    int hurts;           // hits the player took
    int dashes, bMoves;  // dashes and B moves started
    int markedNear;      // marked frames with the player near the boss
    int stolen, stolenTicks;   // the boss's marks taken over by a saucer's, and the ticks they had left
    char end[96];        // what struck the last blow
};

const char* ShotName(int shooterType, int kind)
{
    if (shooterType == EnemyTypeUfo) {
        switch (kind) {
        case UfoOrb: return "saucer orb";
        case UfoLance: return "saucer lance";
        case UfoBomb: return "saucer bomb/beam";
        default: return "saucer shot";
        }
    }
    if (shooterType == EnemyTypeBossGol) return kind == 7 ? "boss homing orb" : "boss shot";
    return "shot";
}

// What struck the player now: the nearest live enemy shot, or the nearest enemy's body.
void NameTheStrike(char* text, size_t size, int tick)
{
    float best = 1e9f;
    const ShotRecord* nearest = nullptr;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy) continue;
        float apart = hypotf(shot.x - Player.x, shot.y - (Player.y - 6));
        if (apart < best) best = apart, nearest = &shot;
    }
    if (nearest && best < StrikeReach) {
        snprintf(text, size, "%s (type %d kind %d, %.0f px) at tick %d", ShotName(nearest->shooterType, nearest->kind),
                 nearest->shooterType, nearest->kind, best, tick);
        return;
    }
    int type = -1;
    float bodyBest = 1e9f;
    for (const EnemyRecord& e : EnemyRecords) {
        if (e.state == EnemyStateFree) continue;
        float apart = hypotf(e.E_X - Player.x, e.E_Y - Player.y);
        if (apart < bodyBest) bodyBest = apart, type = e.typeId;
    }
    snprintf(text, size, "body of type %d (%.0f px) at tick %d", type, bodyBest, tick);
}

bool Verbose()
{
    const char* text = getenv("QUENVARY_GOL_LIVES_VERBOSE");
    return text && atoi(text) == 1;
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

// One life, in the child: from the arena's start, seeded, until the player falls, the row is won
// or the cap is reached.
bool PlayLife(int seed, int row, int difficulty, LifeRecord* life)
{
    *life = {};
    life->seed = seed;
    snprintf(life->end, sizeof life->end, "-");
    StartStageRun(GolStage, StageBossArea[GolStage]);
    Difficulty = (uint8_t)difficulty;
    SeedRandom(seed);
    ScriptedPlayer player;
    StartScriptedPlayer(&player, GolStage);
    int continues = StageContinues;
    int lastMarked = 999;
    int lastTick = 0, lastDashTime = 0, lastMove = 0;
    bool wasDashing = false, wasB = false;
    bool missPending = false;
    int marksAtBurst = 0, meterBefore = 0, escapeBefore = 0, stateBefore = 0, airBefore = 0;
    int rowGroup = -1, lastLife = 0, lastPlayerLife = Player.LIFE;
    int lastMark = 0, lastSpecialTime = 0, lastSpellActive = 0;
    bool lastSpecial = false;
    for (int frame = 1; frame < ApproachCap + LifeFrameCap; frame++) {
        TestSetPadButtons(ScriptedPlayerPad(&player));
        if (RunMainLoopFrame()) return false;
        if (row > 0) EndBossRowsBefore(row);
        const EnemyRecord& boss = EnemyRecords[0];
        int tick = boss.E_TIME;
        if (Player.LIFE < lastPlayerLife) {
            life->hurts++;
            NameTheStrike(life->end, sizeof life->end, tick);
        }
        lastPlayerLife = Player.LIFE;
        if (StageContinues != continues) return rowGroup >= 0;
        if (rowGroup < 0) {
            if (RunningBossRow() != row) {
                if (frame > ApproachCap) return false;
                continue;
            }
            rowGroup = boss.phaseGroup;
            lastLife = life->lowest = life->lifeMax = boss.E_LIFE;
            lastMark = Player.markTime;
            lastSpellActive = GaugeSlots[GaugeSlotSpell].active;
        }
        life->frames++;
        bool marked = Player.markTime > 0 && Player.markedEnemy == 0;
        if (Verbose() && boss.attackNumber == 12 && ((tick >= 995 || tick < 22) || (marked && life->frames % 5 == 0)))
            printf("  f%d tick %d boss (%.0f,%.0f) face %d life %d | player (%.0f,%.0f) state %d jump %d dash? %d meter %d mark %d/%d muteki %d escape %d\n",
                   life->frames, tick, boss.E_X, boss.E_Y, boss.facing, boss.E_LIFE, Player.x, Player.y, Player.state,
                   Player.jumpf, Player.state == PlayerStateDash, PlayerMeter, Player.markTime, Player.markedEnemy,
                   Player.muteki, Player.escape);
        if (Verbose() && tick >= 10 && tick < 20 && boss.attackNumber == 12)
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
                const ShotRecord& shot = ShotArray[i];
                if (shot.active && shot.shooterType == EnemyTypeBossGol && shot.kind == 18)
                    printf("    burst shot (%.0f,%.0f) width %d v (%.2f,%.2f)\n", shot.x, shot.y, shot.width, shot.vx, shot.vy);
            }
        if (boss.attackNumber == 12 && lastTick >= 1020 && tick < 1020) {
            life->bursts++;
            missPending = true;
            marksAtBurst = life->marks;
        }
        if (boss.attackNumber == 12 && tick == 1000 && lastTick != 1000) meterBefore = PlayerMeter;
        if (boss.attackNumber == 12 && tick == 1016) escapeBefore = Player.escape, stateBefore = Player.state, airBefore = Player.jumpf;
        if (missPending && tick >= 40) {
            missPending = false;
            if (life->marks == marksAtBurst && Verbose())
                printf("  f%d MISS escape %d meter %d state %d air %d\n", life->frames, escapeBefore, meterBefore, stateBefore, airBefore);
            if (life->marks == marksAtBurst) {
                if (stateBefore >= PlayerStateHurt) life->missHurt++;
                else if (escapeBefore > 4) life->missEscape++;
                else if (meterBefore < 100) life->missMeter++;
                else if (airBefore) life->missAir++;
                else life->missOther++;
            }
        }
        lastTick = tick;
        if (Player.markTime > lastMark && lastMarked == 0 && lastMark > 0 && Player.markedEnemy != 0) {
            life->stolen++;
            life->stolenTicks += lastMark;
        }
        lastMarked = Player.markedEnemy;
        if (Player.markTime > lastMark) {
            (Player.markedEnemy == 0 ? life->marks : life->saucerMarks)++;
            if (Verbose())
                printf("  f%d tick %d mark on %d (was %d frames left) gauge %d slot %d\n", life->frames, tick, Player.markedEnemy, lastMark, SkillGauge, Player.slot);
        }
        lastMark = Player.markTime;
        bool special = SpecialState.active && SpecialState.type == SpecialKindBossGol;
        if (special && (!lastSpecial || SpecialState.time < lastSpecialTime)) life->specialStarts++;
        lastSpecial = special;
        lastSpecialTime = SpecialState.time;
        if (GaugeSlots[GaugeSlotSpell].active && !lastSpellActive) life->spellCasts++;
        lastSpellActive = GaugeSlots[GaugeSlotSpell].active;
        life->markedFrames += marked;
        bool dashing = Player.state == PlayerStateDash;
        if (dashing && (!wasDashing || Player.time < lastDashTime)) life->dashes++;
        wasDashing = dashing;
        lastDashTime = Player.time;
        bool inB = InBMove();
        if (inB && (!wasB || Player.move != lastMove)) life->bMoves++;
        wasB = inB;
        lastMove = Player.move;
        if (marked && fabsf(boss.E_X - Player.x) < 100 && fabsf(boss.E_Y - Player.y) < 100) life->markedNear++;
        life->specialFrames += special;
        int drop = lastLife - boss.E_LIFE;
        bool ended = boss.phaseGroup < rowGroup || (BossDefeatTimer > 0 && boss.state == EnemyStateFree);
        if (drop > 0 && !ended) {
            if (Verbose())
                printf("  f%d tick %d drop %d move %d state %d marked %d special %d meter %d player (%.0f,%.0f) boss (%.0f,%.0f)\n",
                       life->frames, tick, drop, Player.move, Player.state, marked, special, PlayerMeter, Player.x, Player.y,
                       boss.E_X, boss.E_Y);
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
        if (!ended && boss.E_LIFE < life->lowest) life->lowest = boss.E_LIFE;
        lastLife = boss.E_LIFE;
        if (ended) {
            life->won = 1;
            life->lowest = 0;
            snprintf(life->end, sizeof life->end, "won");
            return true;
        }
        if (life->frames >= LifeFrameCap) {
            life->timedOut = 1;
            snprintf(life->end, sizeof life->end, "still alive at the cap");
            return true;
        }
    }
    return rowGroup >= 0;
}

int EnvInt(const char* name, int fallback)
{
    const char* text = getenv(name);
    return text && *text ? atoi(text) : fallback;
}

TEST(BossFighterGolLives, SaucerSpellLivesMeasured)
{
    int lives = EnvInt("QUENVARY_GOL_LIVES", 0);
    if (lives <= 0) GTEST_SKIP() << "QUENVARY_GOL_LIVES=N plays N lives of the saucer spell on hard";
    int row = EnvInt("QUENVARY_GOL_LIVES_ROW", 4), difficulty = EnvInt("QUENVARY_GOL_LIVES_DIFFICULTY", 1);
    int firstSeed = EnvInt("QUENVARY_GOL_LIVES_SEED", 1);
    std::vector<LifeRecord> records;
    for (int n = 0; n < lives; n++) {
        int seed = firstSeed + n;
        // The child writes its record into a file the parent reads back.
        std::string path = PlaythroughOutput("gol-life-" + std::to_string(seed) + ".bin");
        remove(path.c_str());
        std::vector<StateDigest> unused;
        auto play = [seed, row, difficulty, path](std::vector<StateDigest>*) {
            LifeRecord life;
            if (!PlayLife(seed, row, difficulty, &life)) return false;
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
        printf("life seed %2d: %5d frames, damage %5d (lowest life %5d), %5.0f per 1000 frames; marks %d of %d bursts (saucers %d), "
               "marked %d frames with %d damage (%d B hits), special %d starts %d frames, x3 damage %d; B %d hits %d, "
               "spells %d casts %d, A %d, other %d; hurt %d times; %d dashes, %d B moves, %d marked frames near; end: %s\n",
               life.seed, life.frames, life.damage, life.lowest,
               life.frames ? 1000.0 * life.damage / life.frames : 0.0, life.marks, life.bursts, life.saucerMarks, life.markedFrames,
               life.markedDamage, life.markedBHits, life.specialStarts, life.specialFrames, life.markedSpecialDamage,
               life.bHits, life.bDamage, life.spellCasts, life.spellDamage, life.aDamage, life.otherDamage, life.hurts,
               life.dashes, life.bMoves, life.markedNear, life.end);
        fflush(stdout);
    }
    if (records.empty()) return;
    double damage = 0, frames = 0, marks = 0, markedDamage = 0, bursts = 0;
    int misses[5] = {}, stolen = 0, stolenTicks = 0;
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
        int taken = life.lifeMax - life.lowest;
        best = taken > best ? taken : best;
        wins += life.won;
    }
    double n = (double)records.size();
    printf("lives %zu: mean damage %.0f, mean frames %.0f, %.0f damage per 1000 frames, mean marks %.1f of %.1f bursts, "
           "marked damage %.0f%%; best %d of the row's life; won %d\n",
           records.size(), damage / n, frames / n, frames > 0 ? 1000.0 * damage / frames : 0.0, marks / n, bursts / n,
           damage > 0 ? 100.0 * markedDamage / damage : 0.0, best, wins);
    printf("marks on the boss taken over by a saucer's: %d, with %d ticks left\n", stolen, stolenTicks);
    printf("bursts that marked nothing: %d sheltered by a graze, %d short of meter, %d in the air, %d hurt, %d else\n",
           misses[0], misses[1], misses[2], misses[3], misses[4]);
}

}   // namespace
