// The run's settings and figures: what the title, the extra menu and the pause menu set up for a
// run, and what the rest of the game reads or raises during it. They sit below the scenes so that
// the core's save files and replays reach them without including the menus.
#pragma once
#include <cstdint>
#include "core/core.h"

enum ExtraModeKind : uint8_t {
    ExtraModeNone = 0,         // the story
    ExtraModeBossPractice = 1, // the stage-2 boss; hits do no damage and no enemy acts
    ExtraModeScoreAttack = 2,  // the stage-5 boss without damage, against the ENBU countdown
    ExtraModeBossRush = 3,
    ExtraModeBossRushHard = 4, // the boss rush on difficulty 1
};

extern uint8_t ExtraMode;          // ExtraModeKind
extern uint8_t Difficulty;         // 0 normal, 1 hard (only in the hard boss rush)
extern uint8_t NoDamageMode;       // the player's hits leave the enemies' life alone
extern uint8_t StageSelectPlay;    // the run came from the stage select: no run folds are saved
extern uint8_t KeepSavedCredit;    // a play save keeps the stored continue count
extern uint8_t RunJustStarted;     // the run's first stage

extern int32_t PointTotal;         // spendable points, capped at 2,000,000,000 by the stage
extern int32_t AllScore;           // sum of the result totals of the run
extern int32_t AllTime;            // frames of the cleared stages
extern uint8_t AllCredit;          // continues of the run

constexpr int EquipmentSlotCount = 4;
extern uint8_t EquippedSkills[EquipmentSlotCount];  // skill 51..68 per slot
extern uint8_t EquippedSpells[EquipmentSlotCount];  // spell 0..11 per slot

// The extra-mode run in progress. ExtraRunRecord has the layout of the saved extra-mode record
// and is folded into it when the figures are saved.
extern ExtraModeRecord ExtraRunRecord;

// Statistics of the running extra-mode run, all reset at each extra-mode start.
struct ExtraRunStatsRecord {
    int32_t noSpellDamage;
    int32_t juggleDamage;
    int32_t groundDamage;
    int32_t plainHitDamage;
    int32_t chainDashDamage;
    int32_t dashCancelDamage;  // damage while the player's superJump is set
    int32_t reserved[2];
    int32_t juggleFrames;
    int32_t longestJuggle;
    uint8_t chainDashRun;
    uint8_t chainDashTotal;
    uint8_t spellSwitches;
    uint8_t lastSpell;         // 255 after a reset
    uint8_t moveGroupHits[5];  // skill, A move, charged move, B move, spell
    uint8_t dashCancelMoves[3];  // 255 = empty
    uint8_t lastRowsEntered;
    uint8_t spellsActivated;
    uint8_t phasesInSpell;
    uint8_t PARAM1;            // wraps past 255
    uint8_t PARAM2;
    uint8_t skillHit;
    uint16_t lastHitDamage;    // the HUD's combo display counters
    uint16_t runningComboHits;
    uint16_t lastComboHits;
};

extern ExtraRunStatsRecord ExtraRunStats;

// The stage result: ten items, each graded 0..3 and worth points.
enum ScoreItemKind : uint8_t {
    ItemClearTime = 0,
    ItemContinues = 1,
    ItemDamageDealt = 2,
    ItemDamageTaken = 3,
    ItemCollectibles = 4,
    ItemMoveVariety = 5,
    ItemBalance = 6,
    ItemSpecialStates = 7,
    ItemWindowHits = 8,
    ItemDashRatio = 9,
};

constexpr int ScoreItemCount = 10;
extern int32_t ResultItemPoints[ScoreItemCount];
extern int32_t ResultTotal;
