// The boss intro's picture, shared between its files: the frame's derived values and the
// passes drawn over the backdrop. Private to bosses/.
#pragma once

// The intro's last stage fights its final form: wider panels, larger rings, no name plates and
// a burst into white.
constexpr int IntroFinalStage = 6;
// Until this frame the backdrop is the still; after it, the two panels.
constexpr int IntroSplitFrame = 60;

struct IntroFrame {
    int t;          // BossIntroCounter, 2..375 while the intro is drawn
    int u;          // frames since the panels split (t - 60)
    bool finale;    // the final stage's variant
    float panel;    // how far each panel has slid from the middle
    int fade;       // 0..40: the panels' contents fading in
    float scale;    // the panels' zoom, growing as they part
    int slant;      // HalfDegree of the panels' edge
};

IntroFrame MakeIntroFrame(int t, int stage);

// Into SnapshotTarget over the backdrop: the sparks on the panels' edges, the burst, the title
// bars, the jolt and the name plates with their captions.
void DrawIntroOverlays(const IntroFrame& f);
// Into the selected target: the name plates opaque, for the layer laid over the softened picture.
void DrawIntroSolidPlates(const IntroFrame& f);
