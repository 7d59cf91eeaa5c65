// The gauge slots' running: a spell declared into slot 0 (paid from the gauge, kept while the
// player attacks) and the clock of the boss phase in slot 2 (its declaration, its time limit and
// the time bonus that shrinks with it).
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/render.h"

enum {
    SpellGaugeUnit = 500,
    SpellDeclarationFrames = 92,
    SpellZoomPulse = 112,
    SpellZoomBlurStrength = 48,
    DeclarationZoomBlurDuration = 24,
    SpellEndGraceBelow = 48,   // a shorter grace is lengthened as the spell ends
    SpellEndGrace = 44,
    SlotMuteki = 2,
};

void ActivateSpell(int spell)
{
    if (spell < 0 || spell >= SpellCount || SkillGauge < SpellGaugeUnit) return;
    const SpellRow& row = SpellTable[spell];
    GaugeSlot& slot = GaugeSlots[GaugeSlotSpell];
    slot.phaseFrames = 0;
    slot.BOSS_LOOPTIME = 0;
    slot.timeLeft = slot.timeTotal = row.duration;
    slot.active = 1;
    slot.row = (uint8_t)spell;
    int cost = row.cost * SpellGaugeUnit;
    SkillGauge = SkillGauge > cost ? (uint16_t)(SkillGauge - cost) : 0;
    // The score attack counts how often the player changes spells; the boss rush how many it casts.
    if (ExtraMode == ExtraModeScoreAttack && ExtraRunStats.lastSpell != spell) {
        ExtraRunStats.spellSwitches++;
        ExtraRunStats.lastSpell = (uint8_t)spell;
    }
    if (ExtraMode == ExtraModeBossRush || ExtraMode == ExtraModeBossRushHard) ExtraRunStats.spellsActivated++;
    // The declaration stops the play for its whole length while the screen zooms on the player.
    slot.declarationCountdown = SpellDeclarationFrames;
    ScreenFlashFrames = 4;
    ScreenFlashLength = 6;
    GlobalHitStop = SpellDeclarationFrames;
    Player.zoomTime = 1;
    PlaySoundEffect(SoundSpell00);
    ZoomPulseCounter = SpellZoomPulse;
    ZoomFocusMode = 0;
    StartZoomBlur(1, DeclarationZoomBlurDuration, SpellZoomBlurStrength, 0, 0);
}

// The row a slot-2 phase runs, or null for a row index outside the table.
static const BossPhaseRow* PhaseRowOf(const GaugeSlot& slot)
{
    return slot.row < BossPhaseRowCount ? &BossPhaseTable[slot.row] : nullptr;
}

// The boss phase's clock stands still while the boss is frozen by a hit, and after its
// declaration while the world is frozen.
static bool PhaseSlotHeld(const GaugeSlot& slot)
{
    return EnemyRecords[0].hitStop != 0 || (slot.declarationCountdown == 0 && GlobalHitStop > 0);
}

static void StepDeclaration(GaugeSlot& slot)
{
    if (slot.declarationCountdown != 0) {
        if (!IsTick()) return;
        slot.declarationCountdown--;
        if (slot.declarationCountdown != 0) return;
        slot.BOSS_LOOPTIME = slot.phaseFrames = 0;
        if (CameraMode == CameraCentreBoss) CameraMode = CameraFollow;
    } else if (IsTick()) {
        slot.BOSS_LOOPTIME++;
        slot.phaseFrames++;
    }
}

// A spell keeps the player untouchable while it attacks and ends with the first other state; a
// short grace after it lets the enemy shots already on the player pass.
static void KeepSpell(GaugeSlot& slot)
{
    Player.muteki = SlotMuteki;
    if (Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack) return;
    slot.active = 0;
    ScreenFlashFrames = 10;
    ScreenFlashLength = 12;
    if (RecoveryGraceTime < SpellEndGraceBelow) RecoveryGraceTime = SpellEndGrace;
}

// A timed phase's time runs down to 0 and the bonus shrinks in proportion; at 0 the phase goes on
// without a bonus. A row without a time limit has no bonus to win.
static void RunPhaseTime(GaugeSlot& slot)
{
    const BossPhaseRow* row = PhaseRowOf(slot);
    if (!row || row->kind == PhaseKindPlain) return;
    if (!PhaseTimeFreeze) CountDownOnTick(slot.timeLeft);
    if (slot.timeTotal == 0) {
        slot.bonusLeft = 0;
        return;
    }
    slot.bonusLeft = (int32_t)((float)slot.bonusFull / (float)slot.timeTotal * (float)slot.timeLeft);
}

void UpdateGaugeSlots()
{
    for (int i = 0; i < GaugeSlotCount; i++) {
        GaugeSlot& slot = GaugeSlots[i];
        if (i == GaugeSlotBossPhase && PhaseSlotHeld(slot)) continue;
        if (!slot.active) continue;
        StepDeclaration(slot);
        if (i == GaugeSlotBossPhase) RunPhaseTime(slot);
        else KeepSpell(slot);
    }
}
