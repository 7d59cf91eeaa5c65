/*
 * Hashes the game state into seventeen parts plus a total, so two runs can be compared part by
 * part. TakeField sorts each value by type: scalars are mixed into a DigestHash bit for bit, while
 * records and arrays become one region hashed by HashDigestRegion. That region's mask is built by
 * MarkFieldsOf, which walks the same TakeRecord field lists with a FieldMask sink, so each list
 * decides which bytes count. TakeStateDigest fills every part and folds them into the total;
 * MarkDigestStart sets the baseline for the random-draw part. WriteDigestHeader and
 * WriteDigestLine print one text line per frame.
 */
#include "digest/state_digest.h"
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include "bosses/gol/gol.h"
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "digest/digest_regions.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/stage_event_steps.h"
#include "stage/story/story.h"

// Each name is the column heading WriteDigestHeader prints for the part hash at the same index of
// StateDigest::parts, so the two orders must agree.
const char* const DigestPartNames[DigestPartCount] = {
    "player", "enemies", "shots", "effects", "ambient", "screen-effects", "gauge-slots", "special-state",
    "pickup-orbs", "gimmicks", "camera", "clocks", "scene", "story", "bosses", "arena", "random-draws",
};

// The running hash of a part: whole field values go in one by one, records and arrays as the
// hash of their region's field bytes.
struct DigestHash {
    // Each part starts from the seed, as does the total in TakeStateDigest, so an empty part still
    // has a fixed value.
    uint64_t value = DigestSeed;
};

// What a region's marker walks a record with: each field's bytes set in the mask.
struct FieldMask {
    // The first byte of the region; a field's distance from it is also the index of that field's
    // bytes in the mask.
    const unsigned char* base;
    // One byte per region byte, 0 for padding and 0xff for field bytes once the walk is done.
    unsigned char* mask;
};

// The hashing sink uses only the value's bits; the field's address and size do not matter to it.
static void TakeBits(DigestHash& h, const void*, size_t, uint64_t bits)
{
    h.value = MixDigestBits(h.value, bits);
}

// The masking sink uses only the field's place and size, not its value. The field must lie inside
// the region starting at base, which holds because every reference it gets points into that
// region.
static void TakeBits(FieldMask& m, const void* field, size_t size, uint64_t)
{
    memset(m.mask + ((const unsigned char*)field - m.base), 0xff, size);
}

// Declared ahead because TakeField, MarkFieldsOf and the TakeRecord overloads call each other.
template <class Sink, class T> static void TakeField(Sink& h, const T& value);

// Marks the fields of each record of type T in the region.
template <class T> static void MarkFieldsOf(const unsigned char* data, size_t size, unsigned char* mask)
{
    // A HashDigestRegion marker: it gets the region's bytes and its zeroed mask, and marks fields
    // record by record.
    FieldMask m{data, mask};
    // Records are walked at multiples of sizeof(T). For three 40-byte records the walk is at 0, 40
    // and 80; a trailing part shorter than one record would be left unmarked.
    for (size_t at = 0; at + sizeof(T) <= size; at += sizeof(T)) TakeField(m, *(const T*)(data + at));
}

// A value goes in by its bits: floats as their exact bit pattern, so a last-place difference
// between two builds shows. A record or an array goes in as its region.
template <class Sink, class T> static void TakeField(Sink& h, const T& value)
{
    // Scalars reach either sink with the same bits, so hashing and masking stay in step.
    if constexpr (std::is_same_v<T, float>) {
        TakeBits(h, &value, sizeof value, std::bit_cast<uint32_t>(value));
    } else if constexpr (std::is_same_v<T, double>) {
        TakeBits(h, &value, sizeof value, std::bit_cast<uint64_t>(value));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        static_assert(sizeof(T) <= sizeof(uint64_t));
        uint64_t bits = 0;
        // Integers are zero-extended through the unsigned type of their size: an int8_t of -1 goes
        // in as 0xff, not as all ones. A bool is a one-byte integral and goes in as 0 or 1.
        if constexpr (sizeof(T) == 1) bits = std::bit_cast<uint8_t>(value);
        else if constexpr (sizeof(T) == 2) bits = std::bit_cast<uint16_t>(value);
        else if constexpr (sizeof(T) == 4) bits = std::bit_cast<uint32_t>(value);
        else bits = std::bit_cast<uint64_t>(value);
        TakeBits(h, &value, sizeof value, bits);
    } else if constexpr (std::is_same_v<Sink, DigestHash>) {
        TakeRecords(h, &value, 1);
    } else if constexpr (std::is_array_v<T>) {
        // Each element is marked at its own address, so an array of records inside a record gets
        // every element's fields and leaves each element's padding 0.
        for (const auto& element : value) TakeField(h, element);
    } else {
        // A record nested inside the region is marked through its own field list, at its real
        // offsets.
        TakeRecord(h, value);
    }
}

// The first `count` records of an array, as one region.
template <class T> static void TakeRecords(DigestHash& h, const T* records, int count)
{
    // A region is known by address, size and marker, so a different count at the same address gets
    // a region of its own. A count of 0 gives size 0, and HashDigestRegion then returns the seed,
    // which is still mixed in.
    h.value = MixDigestBits(h.value, HashDigestRegion(records, count * sizeof(T), MarkFieldsOf<T>));
}

// The comma fold calls TakeField on the values left to right, so swapping two arguments changes
// the hash.
template <class Sink, class... T> static void TakeFields(Sink& h, const T&... values)
{
    (TakeField(h, values), ...);
}

// Takes every field of a record in declaration order. The structured binding must name each field
// of the record, so a field added to a record stops the build here until the digest takes it.
#define TAKE_FIELDS(hash, record, ...)               \
    do {                                             \
        const auto& [__VA_ARGS__] = (record);        \
        TakeFields(hash, __VA_ARGS__);               \
    } while (0)

// The digest reaches these overloads through MarkFieldsOf, so each list sets which bytes of its
// record's region are hashed.
template <class Sink> static void TakeRecord(Sink& h, const ActionRow& r)
{
    TAKE_FIELDS(h, r, archive, imageCount, columns, rows, hitStun, hitStopTime, juggleTime, damage, hitGain,
                reactParam, spareWord, hitReaction, spareByte, shotMoves, shotHitsTerrain, shotAngle, shotSpeed,
                noAttackerStop);
}

template <class Sink> static void TakeRecord(Sink& h, const FrameRow& r)
{
    TAKE_FIELDS(h, r, duration, cellWidth, cellHeight, pivotX, pivotY, shotOffsetX, shotOffsetY, shotWidth,
                shotHeight, spareFlag, shotFlag, shotStep, shotLife, comboStep, cancelStep, chargeWindow);
}

template <class Sink> static void TakeRecord(Sink& h, const ShotRecord& r)
{
    TAKE_FIELDS(h, r, shooterType, owner, x, y, vx, vy, xHistory, yHistory, speed, width, height, age, spawnFrame,
                param, work, active, angle, angleHistory, kind, shooterIndex, recordIndex, charged, groundLine,
                onGround, moves, falling, facing, piercing, hitFlags, guardPiercing, pointHit, harmless, noOrb,
                unmarkedGraze, noTerrain);
}

template <class Sink> static void TakeRecord(Sink& h, const GaugeSlot& r)
{
    TAKE_FIELDS(h, r, active, row, timeLeft, timeTotal, loopTime, declarationCountdown, phaseFrames, bonusLeft,
                bonusFull, bars, barsMax);
}

template <class Sink> static void TakeRecord(Sink& h, const SpecialStateRecord& r)
{
    TAKE_FIELDS(h, r, active, type, time, duration, frameCount, sourceEnemy, stopWaves, quickFire, gimmickCue,
                spawnCue, slowEnemies, waterChange);
}

template <class Sink> static void TakeRecord(Sink& h, const EnemyRecord& r)
{
    TAKE_FIELDS(h, r, typeId, E_X, E_Y, E_DX, E_DY, trailX, trailY, speedParam, guardFlash, guardFlashPrev, E_TIME,
                placementIndex, E_AMOR, amorMax, E_LIFE, lifeMax, lifeDropTimer, phaseGroup, state, attackNumber,
                action, drawnActionHist, drawnAction, knockbackKind, angle, angleHist, frame, poseHist, pose, index,
                hitStop, stunTime, landingTimer, param, subPattern, facing, airborne, bounced, hidden, phaseActive,
                skipGroundOnce, onGroundLine, jumpStarted, groundLine, noTerrainTimer, playerZone, inWater, splashX,
                scripted, terrainContact, spawnX, spawnY);
}

template <class Sink> static void TakeRecord(Sink& h, const EnemyTypeRow& r)
{
    TAKE_FIELDS(h, r, life, score, specialKind, hitOffsetX, hitOffsetY, halfWidth, halfHeight);
}

template <class Sink> static void TakeRecord(Sink& h, const PickupOrbRecord& r)
{
    TAKE_FIELDS(h, r, kind, x, y, dx, dy, trailX, trailY, speed, timer, active, angle, trailAngle, homing,
                turnDirection);
}

template <class Sink> static void TakeRecord(Sink& h, const GimmickRecord& r)
{
    TAKE_FIELDS(h, r, type, x, y, dx, dy, historyX, historyY, timer, state, link, index, param, facing);
}

template <class Sink> static void TakeRecord(Sink& h, const EffectRecord& r)
{
    TAKE_FIELDS(h, r, type, x, y, z, vx, vy, speed, historyX, historyY, historyZ, historyAngle, life, lifeTotal,
                param, active, angle, variant, chainLength, chainNext, facing, chainHidden, chained, historyFrozen,
                detached, holdFrames);
}

template <class Sink> static void TakeRecord(Sink& h, const ScreenEffectRecord& r)
{
    TAKE_FIELDS(h, r, kind, active, x, y, timer, angleA, angleB);
}

template <class Sink> static void TakeRecord(Sink& h, const BossPhaseRow& r)
{
    TAKE_FIELDS(h, r, titleImage, kind, life, armour, barCost, timeLimit, bonus);
}

template <class Sink> static void TakeRecord(Sink& h, const TerrainLine& r)
{
    // The pad1 and pad27 members are named fields of the record, so the binding must name them and
    // their bytes are hashed like any other field.
    TAKE_FIELDS(h, r, TYPE, pad1, X1, Y1, X2, Y2, angle, group, prevLine, nextLine, pad27);
}

template <class Sink> static void TakeRecord(Sink& h, const ExtraModeRecord& r)
{
    TAKE_FIELDS(h, r, scoreAttackPlays, rushPlays, rushClears, scoreAttackScore, scoreAttackHits, rushScore, rushTime,
                rushDamage, rushPerfectPhases, rushStages, rushRow, practiceMoveHits, practiceSlowCancels,
                practiceDownSlams, practiceTalkInterrupts, collectionFlags, unused205);
}

template <class Sink> static void TakeRecord(Sink& h, const ExtraRunStatsRecord& r)
{
    TAKE_FIELDS(h, r, noSpellDamage, juggleDamage, groundDamage, plainHitDamage, chainDashDamage, dashCancelDamage,
                reserved, juggleFrames, longestJuggle, chainDashRun, chainDashTotal, spellSwitches, lastSpell,
                moveGroupHits, dashCancelMoves, lastRowsEntered, spellsActivated, phasesInSpell, PARAM1, PARAM2,
                skillHit, lastHitDamage, runningComboHits, lastComboHits);
}

// A record of one field still goes through the binding, so a second field added later stops the
// build here too.
template <class Sink> static void TakeRecord(Sink& h, const HeldFrameCounter& r)
{
    TAKE_FIELDS(h, r, slot);
}

// The player record holds a union (one byte under two names), which a structured binding cannot
// take apart; its field list is checked against the record's layout instead: each field must
// start where the one before it ends (rounded up to its alignment) and the last must end the
// record, so a field added anywhere but into a padding hole stops the build.
#define PLAYER_FIELDS(X)                                                                                         \
    X(playerType) X(x) X(y) X(dx) X(dy) X(px) X(py) X(orbitRadius) X(muteki) X(time) X(stanceTime) X(LIFE)      \
    X(stunTotal) X(state) X(move) X(queuedMove) X(moveQueued) X(action) X(actionHistory) X(knockKind)            \
    X(flightAngle) X(flightAngleHistory) X(frame) X(poseHistory) X(pose) X(commandWindow) X(commands)            \
    X(ownerTag) X(riseTime) X(jumpSquat) X(j_num) X(stun) X(hurtKnockTime) X(dashKind) X(airDashCount)           \
    X(chargeCount) X(facing) X(jumpf) X(bounced) X(moveHit) X(launchHit) X(superJump) X(hidden) X(crouching)     \
    X(skillStance) X(hitBurstDone) X(slopef) X(k_landf) X(lowLife) X(noTerrain) X(reviveTime) X(regenTime)       \
    X(slopenum) X(skill) X(standTime) X(land) X(hexTime) X(hoverTime) X(guardAuraTime) X(tmp1) X(tmp2)           \
    X(gateGroup) X(previousGateGroup) X(skillCooldown) X(aimX) X(aimY) X(KRAD) X(aimXHistory) X(aimYHistory)     \
    X(kradHistory) X(escape) X(markTime) X(markedEnemy) X(markShowTime) X(markUsed) X(slot) X(previousSlot)      \
    X(slotShowTime) X(targetTouch) X(targetTouchTime) X(zoomTime) X(targetIsGimmick) X(targetIndex)              \
    X(lockOnBlocked) X(inWater) X(splashX) X(soundX) X(slotCooldown) X(switchBonusTime) X(switchBonusUsed)       \
    X(nearSwitch) X(switchPromptTime) X(switchIndex) X(defeatCause) X(flying) X(PlayerActionTable)               \
    X(PlayerFrameTable) X(forcedCrouch) X(scriptJump) X(knockAngle) X(trailAlways) X(clipToFloor) X(ringAura)    \
    X(ringAuraTimer) X(violetGlow) X(attackPowerUp) X(windowPopupShown) X(windowPopupTimer)

// A field's offset, size and alignment as the compiler laid them out, for the compile-time layout
// check.
struct FieldSpan {
    size_t offset, size, align;
};

// Walks the spans in list order, so the list must follow declaration order: a field listed out of
// place starts before the running end and fails the check.
template <size_t N> static constexpr bool FieldsFillRecord(const FieldSpan (&fields)[N], size_t size, size_t align)
{
    size_t end = 0;
    for (const FieldSpan& f : fields) {
        // Example: spans {0,4,4}, {4,1,1}, {8,8,8}. The second starts at 4, which is 4 rounded to
        // 1; the end becomes 5; the third starts at 8, which is 5 rounded to 8. A field left out
        // makes the next offset larger than the rounded end.
        if (f.offset != (end + f.align - 1) / f.align * f.align) return false;
        end = f.offset + f.size;
    }
    // Continuing the example, an end of 16 rounded to an alignment of 8 is 16, which matches a
    // record of 16 bytes. Trailing padding is allowed only up to the record's alignment.
    return (end + align - 1) / align * align == size;
}

#define PLAYER_FIELD_SPAN(name) \
    FieldSpan{offsetof(PlayerRecord, name), sizeof(PlayerRecord::name), alignof(decltype(PlayerRecord::name))},
// Each name in the list expands to one span; the trailing comma left by the last expansion is
// allowed in the braces.
constexpr FieldSpan PlayerFieldSpans[] = {PLAYER_FIELDS(PLAYER_FIELD_SPAN)};
// Evaluated at compile time, so a layout that does not match the list fails the build rather than
// the run.
static_assert(FieldsFillRecord(PlayerFieldSpans, sizeof(PlayerRecord), alignof(PlayerRecord)),
              "a PlayerRecord field is missing from PLAYER_FIELDS");

template <class Sink> static void TakeRecord(Sink& h, const PlayerRecord& r)
{
#define TAKE_PLAYER_FIELD(name) TakeField(h, r.name);
    // The same list drives the marking calls, so what the layout check proved complete is exactly
    // what gets marked.
    PLAYER_FIELDS(TAKE_PLAYER_FIELD)
#undef TAKE_PLAYER_FIELD
}

// Pointers differ from run to run; the script's place is its buffer and the offset into it.
static void TakeScriptCursor(DigestHash& h)
{
    // Only the cursor's numeric address is used, to find which buffer it points into.
    uintptr_t at = (uintptr_t)ScriptCursor;
    uintptr_t event = (uintptr_t)ScenarioEventBuffer, talk = (uintptr_t)TalkBuffer;
    // The bounds include the buffer's end, so a cursor just past the last byte still counts as
    // inside. For example, a cursor 120 bytes into the talk buffer goes in as 2 and 120.
    if (at >= event && at <= event + ScenarioBufferSize) TakeFields(h, 1, (uint64_t)(at - event));
    else if (at >= talk && at <= talk + ScenarioBufferSize) TakeFields(h, 2, (uint64_t)(at - talk));
    else TakeFields(h, 0, (uint64_t)(ScriptCursor != nullptr));
}

static void TakePlayer(DigestHash& h)
{
    // Player goes in as one region of its marked fields, and each following global goes in by its
    // bits or as its own region.
    TakeFields(h, Player, PlayerMeter, PlayerMeterMax, MeterSpendMark, MeterShowTime, SkillGauge, SkillGaugeLastFrame,
               GaugeFlashTimer, LockedEnemy, ComboDamage, ComboHits, ComboDamageShown, ComboHitsShown,
               ComboHitShowTime, ComboResultShowTime, ComboDamageScale, RecoveryGraceTime, DropThrough,
               CrackleTimer, ActionUseCounts, EDAMAGE_SUM, SpecialStateStarts, WindowHitCount, DashCount,
               EquippedSkills, EquippedSpells);
}

// The table builders fill a type slot's action and frame tables at the stage's load, and a boss
// may amend its own. The digest takes the slots of the live enemies and of the live enemy shots: a
// table nothing uses yet steers nothing, and it is taken from the frame something does.
static void TakeTypeTablesInUse(DigestHash& h)
{
    // One flag per type slot, so a slot used by several enemies or shots is taken once.
    bool used[TypeSlotCount] = {};
    for (const EnemyRecord& enemy : EnemyRecords)
        if (enemy.state != EnemyStateFree) used[EnemyTypeSlot(enemy.typeId)] = true;
    for (const ShotRecord& shot : ShotArray)
        if (shot.active && shot.owner != ShotOwnerPlayer) used[EnemyTypeSlot(shot.shooterType)] = true;
    for (int slot = 0; slot < TypeSlotCount; slot++)
        if (used[slot]) TakeFields(h, slot, ActionTable[slot], FrameTable[slot]);
}

static void TakeEnemies(DigestHash& h)
{
    TakeFields(h, EnemyRecords, EnemyCapacity, ENEMY, EnemyRegistry, EnemyTypeTable, TypeSlotMap, DamageTaken,
               GrazeCount);
    // Runs after the records are taken, and reads the same enemy and shot arrays to pick which
    // tables to add.
    TakeTypeTablesInUse(h);
}

static void TakeGaugeSlots(DigestHash& h)
{
    TakeFields(h, GaugeSlots, BossPhaseTable, GuardBreakWindow, GuardBreakWindowLength, GuardBreakBanner,
               GuardBreakHintShown, PhaseTimeFreeze, BonusShowTime, BonusShown, PhaseGrade, PhaseHitCount);
}

static void TakeCamera(DigestHash& h)
{
    TakeFields(h, CaptureZoomRequest, CaptureStillRequest, CameraX, CameraY, CameraTargetX, CameraTargetY,
               CameraMode, CameraEye, ScreenShakeCounter, ScreenFlashFrames, ScreenFlashLength, ZoomFocusMode,
               ZoomFocusEnemy, ZoomFocusTargetX, ZoomFocusTargetY, ZoomFocusX, ZoomFocusY, ScreenZoom,
               ZoomPulseCounter, ZoomBlurMode, ZoomBlurStrength, ZoomBlurDuration, ZoomBlurPointX, ZoomBlurPointY,
               MosaicTimer, MosaicHold);
}

static void TakeClocks(DigestHash& h)
{
    TakeFields(h, G_TIME, SlowMotion, SlowMotionPhase, GlobalHitStop, RealFrameCount, ZoomFadeTimer,
               StillCaptureTimer, FreezeToggleCount, QuitSceneFrame, ResultFrame, ResultFrameTotal, ResultPhase,
               ResultHold, StageClearTimer, BossDefeatTimer, PlayerDefeatTimer, HudNoticeTimer, LetterboxFlag,
               LetterboxHeight, BgmFadeTimer, BossTalkTimer, CHAPTER_TIME, StageTime, StageEventId, EVENT_TIME,
               RetryFading, EventClock, EventClockHeld, BossIntroCounter, BOSS_BATTLETIME, PerfectPhaseCount,
               ArenaWidened, ENBU, Stage9State, Stage9Timer);
}

static void TakeScene(DigestHash& h)
{
    TakeFields(h, SceneNumber, StageNumber, AreaNumber, water, WaterSurfaceLimit, TerrainSinkFlag,
               CollectibleFlags, StageContinues, InputWord, InputRoutingMode, HeldDown, HeldUp, HeldLeft, HeldRight,
               HeldButton0, HeldButton1, HeldButton2, HeldButton3, HeldButton4, HeldButton5, HeldButton6,
               ExtraMode, Difficulty, NoDamageMode, StageSelectPlay, KeepSavedCredit, RunJustStarted, PointTotal,
               AllScore, AllTime, AllCredit, PauseMenuOpen, PausePage, PauseCursor, PausePageFrames, PauseSubPage,
               PauseListItem, PausePrevCursor, PauseCursorSlide, PauseListSlide, PauseListScroll, ShopConfirmOpen,
               ShopConfirmChoice, ShopConfirmSlide, LeaveStageRequest, ResultItemPoints, ResultTotal, ActionBalance,
               TitleCursor, TitlePrevCursor, TitleCursorSlide, TitlePanelSlide, TitleFadeTimer, StageSelectChoice,
               ContinueChosen, OptionsCursor, OptionsPrevCursor, OptionsCursorSlide, OptionsFrames, EndingPage,
               EndingFadeTimer, EndingBackground);
}

static void TakeStory(DigestHash& h)
{
    TakeFields(h, ScenarioPart, ACT_TEXT_COUNT, STORY_EVENTTIME, TalkSkipTimer, TalkEndFlag, MessageWindowSlide,
               MessageWindowAnchor, AutoMove_R, Stage9SequenceFlag, MessageRows, MessageColumns, MessageRowsBefore,
               MessageColumnsBefore, MessageGrid, MessageCursorRow, MessageCursorColumn, SpeakerPortraits,
               SpeakerSide, ScriptWait, AutoAdvanceTimer, PageShownFrames, PageContinues, PageBreakPending,
               MessageWindowHidden, CurrentTalkBlock, OneShotLineFlags, HintShownFlags, CurseHintShown,
               HintPending, HintNumber, HintTimer, TutorialRequest, TutorialPage, HintsEnabled, HintFollowUpDone);
    TakeScriptCursor(h);
}

// The music is told by its handle: a hand-over that loads the boss music twice, or never, shows.
static void TakeBosses(DigestHash& h)
{
    TakeFields(h, BossMipGroup1Loops, BossMipLastLoops, BossGolGroup5Pattern, BossGolGroup3Pattern, BgmHandle,
               ExtraRunRecord, ExtraRunStats);
}

// The stage-0 boss widens its arena by rewriting the area's size and its first terrain line; the
// lines past the count in use are never read.
static void TakeArena(DigestHash& h)
{
    // These go in before the area check, so an area number out of range still leaves its own trace
    // in the hash.
    TakeFields(h, MapWidth, MapHeight, MapHalfWidth, TerrainLineCount, AreaNumber);
    if (AreaNumber < 0 || AreaNumber >= AreaCapacity) return;
    const AreaRecord& area = AreaTable[AreaNumber];
    TakeFields(h, area.SizeX, area.SizeY, area.lineCount);
    // The count is clamped to the range from 0 to TerrainLineCapacity, so a bad count can never
    // make the region read past the array.
    int lines = area.lineCount < 0 ? 0 : area.lineCount > TerrainLineCapacity ? TerrainLineCapacity : area.lineCount;
    TakeRecords(h, area.lines, lines);
}

// Starts at 0, so without a call to MarkDigestStart the draw part counts every draw made so far.
static int64_t DrawsAtStart;

void MarkDigestStart()
{
    // Sets the baseline, so later digests count only the draws made after this call.
    DrawsAtStart = TestCountRandomDraws();
}

StateDigest TakeStateDigest()
{
    // Every part's hash starts from the seed, and each part is filled independently of the others.
    DigestHash parts[DigestPartCount];
    TakePlayer(parts[DigestPlayer]);
    TakeEnemies(parts[DigestEnemies]);
    TakeFields(parts[DigestShots], ShotArray, SHOT, SlowMotionRequest);
    TakeFields(parts[DigestEffects], Effects, EFFECT);
    TakeFields(parts[DigestAmbient], AmbientEffects);
    TakeFields(parts[DigestScreenEffects], ScreenEffects);
    TakeGaugeSlots(parts[DigestGaugeSlots]);
    TakeFields(parts[DigestSpecialState], SpecialState, WaterShift);
    TakeFields(parts[DigestPickupOrbs], PickupOrbTable, ITEM);
    TakeFields(parts[DigestGimmicks], GimmickTable);
    TakeCamera(parts[DigestCamera]);
    TakeClocks(parts[DigestClocks]);
    TakeScene(parts[DigestScene]);
    TakeStory(parts[DigestStory]);
    TakeBosses(parts[DigestBosses]);
    TakeArena(parts[DigestArena]);
    // Only the number of draws since the mark goes in, not the values drawn.
    TakeFields(parts[DigestRandomDraws], TestCountRandomDraws() - DrawsAtStart);
    StateDigest digest;
    DigestHash total;
    for (int p = 0; p < DigestPartCount; p++) {
        digest.parts[p] = parts[p].value;
        // The total mixes the part hashes in index order, so a change in any one part changes it.
        total.value = MixDigestBits(total.value, parts[p].value);
    }
    digest.total = total.value;
    return digest;
}

uint64_t GameStateDigest()
{
    // Builds all seventeen parts and keeps only the total.
    return TakeStateDigest().total;
}

void WriteDigestHeader(FILE* file)
{
    // One heading per column: the frame, the total, then each part's name.
    fprintf(file, "frame total");
    for (const char* name : DigestPartNames) fprintf(file, " %s", name);
    fprintf(file, "\n");
}

void WriteDigestLine(FILE* file, int frame, const StateDigest& digest)
{
    // The frame is printed in decimal and each hash as sixteen zero-padded hex digits, so a total
    // of 0x1f prints as 000000000000001f.
    fprintf(file, "%d %016llx", frame, (unsigned long long)digest.total);
    for (uint64_t part : digest.parts) fprintf(file, " %016llx", (unsigned long long)part);
    fprintf(file, "\n");
}
