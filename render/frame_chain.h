// The steps of the game frame that its files share (and tests drive one at a time): the frame's
// readings of the special state, the phase slots and the grab, the stage backdrop and the
// passes over the finished picture.
#pragma once

struct ShotRecord;

// The running special state's fade: up over its first 32 ticks, down over its last 32, 1 between;
// slow motion adds the quarter step so the fade stays smooth.
float SpecialStateFade();
// The quarter-step fraction of a slowed frame, 0 outside slow motion.
float SlowMotionQuarter();
// The player held by a grab: no bloom, no HUD and fewer overlays.
int IsGrabHeld();
int IsSpellRunning();
int IsDeclarationRunning();
// Gauge slot 2 is active on the boss phase row.
int IsBossPhaseRow(int row);

// 1: the stage picture is drawn in StageTarget and copied under the world on every frame, as on
// the frames whose passes read it, where the chain would draw it straight under the world when
// nothing does (tests hold the two ways against each other).
extern int StagePictureAlwaysCopied;
// Paints the backdrop of the stage and area into the current target (StageTarget); 1 when the
// first terrain pass must be left out.
int DrawStageBackdrop(int shake);
// The zoom blur draws on this frame (its strength, mode and duration allow it).
int ZoomBlurRuns();
// Eight growing copies of SnapshotTarget over WorkTargetB while the zoom blur runs.
void DrawZoomBlur();
// The finished world picture into ScreenTarget, scaled about the zoom focus unless ScreenZoom is
// exactly 1.
void DrawScreenZoom(int picture);
// Bloom, colour wash, the special-state, boss-phase and spell filters, the target-move flash,
// the mosaic lens and the prologue tint, on ScreenTarget.
void DrawScreenFilters(int shake, int grabHold);
// The bloom's small passes draw in bands through a scratch of their own: the stage load makes it
// (and what else their first run makes), not the play frame of the stage's first bloom.
void PrepareBloomPasses();
// The dormant debugging display: the player's, the boss's and the run's figures as text, and a
// shot's hit box outlined after it is drawn.
void DrawDebugOverlay();
void DrawShotHitBox(const ShotRecord& shot);

// The mosaic lens's block size 1..20 (blocks of 800 / n pixels across).
int MosaicBlockSize();
