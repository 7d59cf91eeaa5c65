// How a blow throws the enemy, by its row's hit reaction. Velocities are per quarter step; the
// knocked-out state (defeat) is the one an enemy with life left gets up from.
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"

enum {
    ReactionLauncher = 4,      // straight up, the juggle's start
    ReactionSlam = 6,          // straight down
    ReactionTurnedLauncher = 14,
    ReactionSoftened = 13,     // a boss shrugs it off outside the guard-break window
    StrikeCountLimit = 255,
};

static void SetState(EnemyRecord& enemy, uint8_t state)
{
    enemy.state = state;
    enemy.E_TIME = 0;
}

// Knocked out and flying: off the ground and off its line.
static void Throw(EnemyRecord& enemy, uint8_t kind, float dx, float dy)
{
    SetState(enemy, EnemyStateDefeat);
    enemy.knockbackKind = kind;
    enemy.E_DX = dx;
    enemy.E_DY = dy;
    enemy.airborne = 1;
    enemy.onGroundLine = 0;
}

void CountPracticeStrike()
{
    if (ExtraMode == ExtraModeBossPractice && ExtraModes.practiceDownSlams < StrikeCountLimit)
        ExtraModes.practiceDownSlams++;
}

// The plain reactions: a knock-back with life left, a knock-out at zero; a softened blow pushes
// a little.
static void KnockBackPlain(EnemyRecord& enemy, int reaction, float s)
{
    bool inAir = enemy.airborne != 0;
    enemy.knockbackKind = (uint8_t)reaction;
    if (enemy.E_LIFE <= 0) {
        Throw(enemy, (uint8_t)reaction, inAir ? 0.25f * s : 1.5f * s,
              inAir ? (enemy.E_DY < -1.375f ? enemy.E_DY : -1.375f) : (enemy.E_DY < -1.875f ? enemy.E_DY : -1.875f));
        return;
    }
    if (enemy.state != EnemyStateDefeat) SetState(enemy, EnemyStateKnockback);
    float soft = reaction == ReactionSoftened ? 0.15f : 1.0f;
    if (inAir) {
        enemy.E_DX = 0.25f * s * soft;
        enemy.E_DY = (enemy.E_DY < -1.375f ? enemy.E_DY : -1.375f) * soft;
    } else {
        enemy.E_DX = 1.5f * s * soft;
    }
}

void KnockBackEnemy(ShotRecord& o, EnemyRecord& enemy)
{
    const ActionRow& row = AttackRowOf(o);
    int reaction = row.hitReaction;
    float s = FacingSign(o.facing);
    enemy.guardFlash = 0;
    enemy.jumpStarted = 0;
    switch (reaction) {
    case 0:
    case 1:
    case 2:
    case 12:
    case 15: KnockBackPlain(enemy, reaction, s); break;
    case ReactionSoftened:
        if (enemy.state < EnemyStateKnockback && enemy.E_LIFE > 0 && GuardBreakWindow == 0) break;
        KnockBackPlain(enemy, reaction, s);
        break;
    case 3: Throw(enemy, 3, 4.0f * s, -1.25f); break;
    case ReactionLauncher:
    case ReactionTurnedLauncher:
        Throw(enemy, (uint8_t)reaction, 0.0f, -2.875f);
        Player.launchHit = 1;
        if (reaction == ReactionLauncher) ExtraRunStats.juggleFrames = 1;
        break;
    case 5: Throw(enemy, 5, 0.05f * s, -1.5f); break;
    case ReactionSlam:
        Throw(enemy, ReactionSlam, 0.0125f * s, 4.5f);
        CountPracticeStrike();
        break;
    case 7:
        Throw(enemy, 7, enemy.facing == 1 ? 2.0f : -2.0f, -2.0f);
        if (SlowMotion < 8) SlowMotion = 8;
        break;
    case 8: Throw(enemy, 8, 0.375f * s, -0.15f); break;
    case 9: {
        int angle = 170 + RandomInt(20);
        SetState(enemy, EnemyStateDefeat);
        enemy.knockbackKind = 9;
        enemy.angle = (int16_t)angle;
        enemy.E_DX = 12.0f * CosTable[angle];
        enemy.E_DY = 12.0f * NegSinTable[angle];
        enemy.airborne = 1;
        break;
    }
    default: break;   // 10, 11, 16 and above leave the enemy where it is
    }
}
