// The effect showcase of the scene runner: a set of effects spawned through the game's own
// spawners in view of the camera, for pictures of the effect layers.
#pragma once

constexpr int EffectShowcasePeriod = 120;   // frames between two sets; each set lives as long

// Spawns one set: a hit burst, a defeat explosion, a chain, moving records and one record of
// every effect type laid out in a grid over the view.
void SpawnEffectShowcase();
