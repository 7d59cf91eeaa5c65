// The HUD's pieces that its banners file draws: each is one step of DrawHud, driven by a timer
// owned elsewhere. dx and dy are the HUD's slide offsets (the panels move out while the
// letterbox is up).
#pragma once

struct HudSlide {
    int dx;
    int dy;
    int letterbox;   // the letterbox bars themselves are drawn
};

HudSlide ComputeHudSlide();
void DrawLetterbox();
void DrawBossRushClearBanner();
void DrawEnemyMark();
// The grade of a finished boss phase; 1 when it was drawn (it then replaces the armour banner).
int DrawPhaseGrade();
void DrawGuardBreakBanner();
void DrawSpecialStateDisplay(const HudSlide& slide);
void DrawHudNotice();
