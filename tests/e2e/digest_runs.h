// Runs of the game on a fresh copy of the sample data, steered by a scene-runner pad script, with
// the state digest of every frame kept. Each run plays in a child process of its own: the game
// starts once per process, as the program does, so no run sees what another left in the globals.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "digest/state_digest.h"

struct DigestRun {
    const char* name;     // names the digest file
    int stage;            // -1: from the opening; else the stage started as the stage select starts it
    int area;
    const char* script;   // pad script, relative to tools/scenerunner
    int frames;
    int bossRow;          // 0, or the boss's rows before this one are ended as the scene runner's --boss-row ends them
};

// Runs play in the current folder of a child process, started on the sample data with the manual
// clock at clockMicroseconds and rasterising skipped; its digests come back to the caller. False
// (with the reason printed) when the game did not start, the play failed or the child crashed.
bool PlayInChildProcess(const std::function<bool(std::vector<StateDigest>*)>& play, int64_t clockMicroseconds,
                        std::vector<StateDigest>* digests);

// The play in a child process (as above, the clock from 0) in a scratch folder of its own, which is
// removed after.
bool PlayInFreshFolder(const std::function<bool(std::vector<StateDigest>*)>& play, std::vector<StateDigest>* digests);
// Plays the scripted run from a fresh start of the game in a scratch folder of its own.
bool PlayDigestRun(const DigestRun& run, std::vector<StateDigest>* digests);

// Frames of the started game steered by the pad script, with the digest of each, until the count
// or the program's end; with a boss row, the boss's rows before it are ended after each frame.
void PlayScriptFrames(const char* script, int frames, std::vector<StateDigest>* digests, int bossRow = 0);
// The same for a pad script anywhere.
void PlayPadFileFrames(const std::string& path, int frames, std::vector<StateDigest>* digests, int bossRow = 0);

// "" when the two agree; else the first frame (1-based) where they part and the parts that differ.
std::string FirstDigestDifference(const std::vector<StateDigest>& a, const std::vector<StateDigest>& b);

// Writes the digests into the build's digest folder as NAME.digest; false when it cannot.
bool WriteDigestFile(const char* name, const std::vector<StateDigest>& digests);
