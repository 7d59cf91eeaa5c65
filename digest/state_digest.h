// The per-frame state digest: a 64-bit hash of the game's state taken over its fields' bytes (never
// over padding bytes), so that two runs, two builds or a replay can be held against each other frame by
// frame. Each part hashes one group of records; when two digests differ, the parts name the group.
#pragma once
#include <cstdint>
#include <cstdio>

enum DigestPart {
    DigestPlayer,          // the player record with its tables, the meter, gauge, combo and lock
    DigestEnemies,         // the enemy records and their counters
    DigestShots,           // the shot array
    DigestEffects,         // the effect records of both layers
    DigestAmbient,         // the stage ambient effects
    DigestScreenEffects,   // the full-screen effects
    DigestGaugeSlots,      // the gauge slots and the boss phase table
    DigestSpecialState,    // the special state and the water shift it made
    DigestPickupOrbs,      // the pickup orbs
    DigestGimmicks,        // the gimmick records
    DigestCamera,          // camera, shake, flash, zoom focus, zoom blur and mosaic
    DigestClocks,          // the frame, stage, event, boss and sequence clocks
    DigestScene,           // scene, stage, area, input routing, pause, title and other menus
    DigestStory,           // the talk, the script's place and the message window
    DigestBosses,          // the boss modules' own counters and choices, the music and the extra-mode run
    DigestArena,           // the running area's size and terrain lines, which a boss may reshape
    DigestRandomDraws,     // random numbers drawn since the digest's start mark
    DigestPartCount,
};

extern const char* const DigestPartNames[DigestPartCount];

struct StateDigest {
    uint64_t total;                 // the hash of the parts, in order
    uint64_t parts[DigestPartCount];
};

// Random draws are counted from here on (a run's start, or a stage start that a replay repeats).
void MarkDigestStart();
StateDigest TakeStateDigest();
uint64_t GameStateDigest();

// The digest file: a header line naming the columns, then per frame "frame total part...", in hex.
void WriteDigestHeader(FILE* file);
void WriteDigestLine(FILE* file, int frame, const StateDigest& digest);
