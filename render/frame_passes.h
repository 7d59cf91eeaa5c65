// The passes of the game frame that draw the stage's own layers around the actors: ambient
// particles, special-state and boss overlays, water redraws and foregrounds, the player, the
// orbs, the HUD and the banners. Each draws into the render target the frame chain selected;
// shake is the frame's vertical screen shake and grabHold whether the player is held by a grab.
#pragma once

void DrawAmbientPassA(int shake);
void DrawAmbientPassB(int shake);
// Into StageTarget behind the actors, while a special state runs.
void DrawSpecialStateTints(int shake);
// The spell backdrop, the declaration backdrops and the boss-state overlays on WorkTargetA.
void DrawPhaseBackdrops(int shake, int grabHold);
// Drawn by the stage-4 backdrop in place of its boss arena while the boss is on phase row 4.
void DrawStage4Row4Backdrop(int shake);
void DrawWaterRedraws(int shake, int grabHold);
void DrawBossPhaseAuras(int shake);
void DrawPickupOrbs(int shake);
void DrawPlayerLayer(int shake, int grabHold);
void DrawStageForeground(int shake, int grabHold);
void DrawLockedEnemyLifeBar(int shake);
void DrawEquipmentPopups();
void DrawScreenFlash();
void DrawHud();
// The defeat tint, chapter card, stage-clear banner, score-attack countdown, run-start dissolve,
// clear fade and the stage-6 white-out, on ScreenTarget after the HUD.
void DrawLateOverlays();
void DrawPhaseBonusBanner();
