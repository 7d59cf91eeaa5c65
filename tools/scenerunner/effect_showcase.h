// The effect showcase of the scene runner: sets of effects spawned in view of the camera, for
// pictures of the effect layers.
#pragma once

constexpr int EffectShowcasePeriod = 120;   // frames between two sets; each set lives as long
constexpr int EffectShowcaseSetCount = 7;

// Spawns set n (taken mod the set count). Set 0 is a hit burst, a defeat explosion, a chain,
// moving records and one record of every effect type laid out in a grid over the view; the others
// show each layer's cases at the lives their rules are drawn for: sparks and sprites of the back
// layer, projected squares, ribbons and rings, beams and pillars, the bosses' doubles and blasts,
// and the sprites of the front layer.
void SpawnEffectShowcase(int set);
// Screen-effect kind n (taken mod the kinds) at the view's centre, kept alive by the state its rule
// watches, and one ambient record of every kind over the view.
void SpawnScreenShowcase(int n);
