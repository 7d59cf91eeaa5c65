// The sample maps' shared helpers: lines as the map editor stores them, and the gimmicks that
// some areas hold on top of the common ground.
#pragma once
#include <cstdint>
#include "stage/stage.h"

// Floors of every sample area: the low floor on the left, the high floor right of the slope.
constexpr int SampleLowFloorY = 416, SampleHighFloorY = 352;
// The thin bridge above the low floor, the same line of every area but the arenas.
constexpr int SamplePlatformY = 256, SamplePlatformLeft = 320, SamplePlatformRight = 512, SampleBridgeLine = 5;
constexpr uint8_t SampleNoNeighbour = 255;   // past every line in use: walks off into nothing
// The stage-3 boss's arena is a lake: its floor is two shores over the bed, where the fight goes on
// once the island has sunk (sample_maps.cpp). The area's start brings magma at 1280, whose boxes
// reach up to 1232 (the blow that hurts enemies) and 1233 (the band that hurts the player). The
// bed lies as deep as it can with both clear of them: the boss standing there (y 1204, its box
// down to 1232) is in reach of its script's tests for the deep water (y >= 1190 and >= 1204).
constexpr int SampleLakeArenaStage = 3, SampleLakeBedY = 1236, SampleLakeMagmaY = 1280;
// The boss arenas' width in chips (all but stage 1's, which is wider).
constexpr int SampleArenaColumns = 40;

// Appends a line with the angle the editor stores; returns its index.
int AddSampleLine(AreaRecord* area, int type, int x1, int y1, int x2, int y2, uint8_t prevLine, uint8_t nextLine);
// Ground chips from a surface row down: the sheet's first row is the surface, the second the fill.
void FillSampleGround(AreaRecord* area, int column, int surfaceY);
// The gimmicks of the area (with the lines they own), in view of a stage start there.
void PlaceSampleGimmicks(int stage, int area);

// The stage events' part of the sample maps: the width of each area in chips, the shape an area's
// events need (floors running on past the right edge for an exit walk, a walled hole for a fall
// warp; given the lines to change), and the event lines with the enemy placements the events name.
int SampleAreaColumns(int stage, int area);
void ShapeSampleEventArea(int stage, int area, AreaRecord* record, int highFloorLine, int rightWallLine, int deepFloorLine);
void PlaceSampleEvents(int stage, int area, AreaRecord* record);
