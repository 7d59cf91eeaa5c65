#include <cerrno>
#include <cstring>
#include "platform/files.h"
#include "platform/log.h"
#include "stage/stage.h"

// A save replaces the stage's three map files as one set. Each new file is first written whole
// beside the old one under its staged name ("MapData\\00a.qzm.new"). Only when all three are on
// the disk is the set's marker written, then the staged files are renamed over the old ones one
// after another, and the marker goes last. A save stopped before the marker leaves the old set;
// one stopped after it is finished at the next read of the stage, from the staged files still
// there, and what cannot be finished is said with the names of the files that are new.

int MixedMapFileParts;

enum { AllMapFileParts = (1 << MapFilePartCount) - 1 };

static void MakeStagedPath(int part, char* out, size_t size)
{
    char path[32];
    MakeMapFilePath(part, path, sizeof path);
    snprintf(out, size, "%s.new", path);
}

static void MakeSetMarkerPath(char* out, size_t size)
{
    snprintf(out, size, "MapData\\%02d.saving", StageNumber);
}

void NameMapFileParts(int parts, char* out, size_t size)
{
    size_t n = 0;
    out[0] = 0;
    for (int k = 0; k < MapFilePartCount; k++) {
        if (!(parts & 1 << k)) continue;
        char path[32];
        MakeMapFilePath(k, path, sizeof path);
        const char* name = strrchr(path, '\\') + 1;
        int wrote = snprintf(out + n, size - n, "%s%s", n ? " " : "", name);
        if (wrote < 0 || (size_t)wrote >= size - n) break;
        n += (size_t)wrote;
    }
}

static bool GameFileExists(const char* path)
{
    FILE* file = OpenGameFile(path, "rb");
    bool exists = file != nullptr;
    if (file) fclose(file);
    return exists;
}

// Writes one staged file whole. The stale marker is removed once the first staged file's place is
// known to be the game's own, before anything is staged under it.
static bool StageMapFile(int part, const char* staleMarker)
{
    char staged[48];
    MakeStagedPath(part, staged, sizeof staged);
    FILE* file = BeginGameFileWrite(staged);
    if (!file) return false;
    if (staleMarker && GameFileExists(staleMarker) && RemoveGameFile(staleMarker) != 0) {
        AppendKitLogFormatted("%s: an earlier save's marker cannot be removed (%s), not saved\n", staleMarker,
                              strerror(errno));
        fclose(file);
        AbandonGameFileWrite(staged);
        return false;
    }
    bool written = WriteMapFileStream(part, file);
    written = fclose(file) == 0 && written;
    return FinishGameFileWrite(staged, written) == 0;
}

// A link in a map file's place is never replaced: it is refused as a single file's write is.
static bool MapFileIsLink(int part)
{
    char path[32];
    MakeMapFilePath(part, path, sizeof path);
    if (!IsGameFileLink(path)) return false;
    AppendKitLogFormatted("%s: a symbolic link stands in its place, not written\n", path);
    return true;
}

static void RemoveStagedFiles(int count)
{
    for (int k = 0; k < count; k++) {
        char staged[48];
        MakeStagedPath(k, staged, sizeof staged);
        RemoveGameFile(staged);
    }
}

// Renames the staged files still there over the map files. A part without its staged file was
// put in place before (the marker is written only once all three are staged), so it counts as new.
// The bits (1 << part) of the files that are new afterwards; *staged (when given) gets those that
// were staged.
static int PlaceStagedFiles(int* staged)
{
    int placed = 0, found = 0;
    for (int k = 0; k < MapFilePartCount; k++) {
        char path[32], stagedPath[48];
        MakeMapFilePath(k, path, sizeof path);
        MakeStagedPath(k, stagedPath, sizeof stagedPath);
        if (!GameFileExists(stagedPath)) {
            placed |= 1 << k;
            continue;
        }
        found |= 1 << k;
        if (RenameGameFile(stagedPath, path) == 0) {
            placed |= 1 << k;
        } else {
            AppendKitLogFormatted("%s: could not be put in place (%s)\n", path, strerror(errno));
        }
    }
    if (staged) *staged = found;
    return placed;
}

// The one line of a set left part new, part old.
static void SayMixedSet(const char* what, int placed)
{
    char path[32], fresh[64], old[64];
    MakeMapFilePath(MapFileAreas, path, sizeof path);
    NameMapFileParts(placed, fresh, sizeof fresh);
    NameMapFileParts(AllMapFileParts & ~placed, old, sizeof old);
    AppendKitLogFormatted("%s: %s; new: %s; still old: %s\n", path, what, fresh, old);
}

// The marker removed once the renames are on the disk; a marker that stays only makes the next
// read look for staged files that are no longer there. 0, or -1 (said).
static int RemoveSetMarker(const char* marker)
{
    SyncGameFileFolder(marker);
    if (RemoveGameFile(marker) == 0) return 0;
    AppendKitLogFormatted("%s: could not be removed (%s)\n", marker, strerror(errno));
    return -1;
}

void FinishInterruptedMapSave()
{
    MixedMapFileParts = 0;
    char marker[32];
    MakeSetMarkerPath(marker, sizeof marker);
    if (!GameFileExists(marker)) return;
    int staged = 0;
    int placed = PlaceStagedFiles(&staged);
    char path[32];
    MakeMapFilePath(MapFileAreas, path, sizeof path);
    if (staged == 0) {
        // Nothing new stood beside the marker: a save stopped after its last rename, or a marker left
        // alone. This read changed no map file.
        if (RemoveSetMarker(marker) == 0)
            AppendKitLogFormatted("%s: a save's marker stood with nothing staged beside it and is removed; the map "
                                  "files are as they were\n", path);
        return;
    }
    if (placed == AllMapFileParts) {
        RemoveSetMarker(marker);
        AppendKitLogFormatted("%s: a save that was stopped part way is finished: the new set is in place\n", path);
        return;
    }
    // Left for the next read to try again: the staged files are whole.
    SayMixedSet(placed ? "a save that was stopped part way left a mixed set"
                       : "a save that was stopped part way cannot be finished, the old set stands", placed);
    MixedMapFileParts = placed;
}

int WriteMapFiles()
{
    MakeGameDirectory("MapData");
    char marker[32];
    MakeSetMarkerPath(marker, sizeof marker);
    // A marker of an earlier save would make a set staged only in part pass for a whole one.
    int staged = 0;
    while (staged < MapFilePartCount && StageMapFile(staged, staged == 0 ? marker : nullptr)) staged++;
    bool linked = false;
    for (int k = 0; k < staged && !linked; k++) linked = MapFileIsLink(k);
    char names[64];
    NameMapFileParts(AllMapFileParts, names, sizeof names);
    strncat(names, "\n", sizeof names - strlen(names) - 1);
    if (staged < MapFilePartCount || linked || WriteWholeGameFile(marker, names, strlen(names)) != 0) {
        RemoveStagedFiles(staged);
        return -1;
    }
    int placed = PlaceStagedFiles(nullptr);
    if (placed == AllMapFileParts) {
        RemoveSetMarker(marker);
        return 0;
    }
    if (placed == 0) {
        // Nothing was replaced: the save is given up whole rather than finished at the next read.
        if (RemoveGameFile(marker) == 0) RemoveStagedFiles(MapFilePartCount);
        else SayMixedSet("no file was replaced, the next read of the stage puts the new set in place", 0);
        return -1;
    }
    // The marker and the staged files stay, so the next read of the stage finishes the set.
    SayMixedSet("the save stopped part way", placed);
    return placed;
}
