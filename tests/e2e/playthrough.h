// A run of the game by the scripted player, from the opening in the current folder: every frame's
// pad word is kept, the scenes and areas it goes through are noted, the first frame of every scene,
// area and boss row it enters is drawn and saved, and a soft-lock guard watches it. A run that
// fails leaves a pad script that the scene runner replays.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "tests/e2e/scripted_player.h"
#include "tests/soft_lock_guard.h"

enum { PlaythroughSoftLockSeconds = 20 };

// A scene the run went through; stage -1 outside the stage scene.
struct PlaythroughScene {
    int scene, stage;
    bool operator==(const PlaythroughScene&) const = default;
};

// Failure messages name scenes as {scene, stage}.
inline void PrintTo(const PlaythroughScene& scene, std::ostream* out)
{
    *out << "{" << scene.scene << ", " << scene.stage << "}";
}

struct PlaythroughArea {
    int stage, area, frame;
};

struct Playthrough {
    std::string name;                     // names the pad script, the pictures and the replay folder
    ScriptedPlayer player;
    SoftLockGuard guard;
    std::vector<int> pads;                // frame 1 first
    std::vector<PlaythroughScene> scenes;
    std::vector<PlaythroughArea> areas;   // each area entered, with the frame it was entered on
    int logLinesAtStart;
    bool pictureDue;                      // the next frame is the first of a scene, an area or a boss row
    int bossRow;                          // the boss row running, -1 while none
    std::vector<double> frameMicroseconds;   // each frame's logic and draw submission, pictures left out
    std::function<void(int frame)> watch;    // when set, called after every frame
    std::string failure;
};

// Starts the game in the current folder, which holds the data, on the manual clock with the
// rasteriser skipped and the pad injected; goal as for the scripted player.
bool StartPlaythrough(Playthrough* run, const char* name, int goal);
// The same for a game that is already running (started as StartPlaythrough starts it).
void WatchPlaythrough(Playthrough* run, const char* name, int goal);
// Plays until `there` holds, within `budget` frames; the frames it took, or -1 with run->failure
// saying where the run stood and what it was playing toward (`goal`).
int PlayUntilTrue(Playthrough* run, const std::function<bool()>& there, int budget, const std::string& goal);
// Plays until the stage scene runs `stage` (in `area`, or in any when -1), within `budget` frames;
// the frames it took, or -1 with run->failure saying where the run stood.
int PlayUntil(Playthrough* run, int stage, int area, int budget);
// The areas of a stage in the order the run entered them.
std::vector<int> AreasEntered(const Playthrough& run, int stage);
// Log lines beyond start-up's own, as the log holds them.
std::string LogLinesSinceStart(const Playthrough& run);
// Ends the game. After a failure the pad script goes into the build folder, with a data folder
// it replays from (made by prepare, in that folder), and the returned note names the command.
std::string EndPlaythrough(Playthrough* run, void (*prepare)());
// What EndPlaythrough leaves after a failure, for a run whose game has ended elsewhere: the pad
// script and the replay folder, and the note naming the command.
std::string KeepFailedRun(const std::string& name, const std::vector<int>& pads, void (*prepare)());
// The replay folder beside the pad script NAME.pad already written, and the note naming the
// command that replays its first `frames` frames.
std::string MakeReplayFolder(const std::string& name, int frames, void (*prepare)());
// The boss row gauge slot 2 runs, or -1 while it runs none.
int RunningBossRow();
// The build folder's e2e outputs: pictures, pad scripts and replay folders.
std::string PlaythroughOutput(const std::string& file);
