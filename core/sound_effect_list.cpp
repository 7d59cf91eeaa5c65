/*
 * Names the sound effects by slot and turns a slot number into its wave file path; PlaySoundEffect
 * reads the handles and per-frame flags defined here.
 */
#include <cstdio>
#include "core/core.h"

// Each entry is a file name and an archive number; archive 0 means the plain Resource folder.
const SoundEffectEntry SoundEffectList[SoundEffectSlots] = {
    {"select", 0},  {"enter", 0},   {"enter2", 0},    {"cancel", 0},    {"jump", 0},       {"jump2", 0},
    {"burst", 0},   {"dmg", 0},     {"item", 0},      {"edead", 0},     {"act00", 0},      {"act01", 0},
    {"act02", 0},   {"act03", 0},   {"act04", 0},     {"act05", 0},     {"act06", 0},      {"act07", 0},
    {"act08", 0},   {"act09", 0},   {"act10", 0},     {"act11", 0},     {"act12", 0},      {"act13", 0},
    {"act14", 0},   {"act15", 0},   {"act16", 0},     {"act17", 0},     {"act18", 0},      {"act19", 0},
    {"act20", 0},   {"act21", 0},   {"act22", 0},     {"act23", 0},     {"act24", 0},      {"act25", 0},
    {"hit00", 0},   {"hit01", 0},   {"hit02", 0},     {"hit03", 0},     {"hit04", 0},      {"hit05", 0},
    {"hit06", 0},   {"hit07", 0},   {"hit08", 0},     {"shot00", 0},    {"shot01", 0},     {"shot02", 0},
    {"shot03", 0},  {"shot04", 0},  {"shot05", 0},    {"shot06", 0},    {"shot07", 0},     {"shot08", 0},
    {"shot09", 0},  {"shot10", 0},  {"shot11", 0},    {"shot12", 0},    {"shot13", 0},     {"shot14", 0},
    {"shot15", 0},  {"shot16", 0},  {"shot17", 0},    {"shot18", 0},    {"shot19", 0},     {"shot20", 0},
    {"shot21", 2},  {"shot22", 2},  {"spel00", 0},    {"spel01", 0},    {"water", 0},      {"weather", 0},
    {"shouaku", 0}, {"chimyaku", 0}, {"amu_break", 0}, {"style_sel", 0}, {"boss", 0},       {"down", 0},
    {"elev1", 0},   {"elev2", 0},   {"freeze", 0},    {"twister", 0},   {"quake", 0},      {"thunder", 0},
};

int SoundEffectHandles[SoundEffectSlots] = {};
// Set when an effect starts and cleared by ClearSoundEffectFlags, so each effect starts at most
// once between clears.
uint8_t SoundEffectPlayedFlags[SoundEffectSlots];

void SoundEffectPath(int number, char* out, size_t size)
{
    // Slots left out of the initializer are zero-filled, so a null name also takes this path.
    if (number < 0 || number >= SoundEffectSlots || !SoundEffectList[number].name) {
        // Callers get an empty path rather than untouched memory.
        snprintf(out, size, "%s", "");
        return;
    }
    const SoundEffectEntry& entry = SoundEffectList[number];
    // Example: "shot21" has archive 2, giving "Resource2\SE\shot21.wav"; "jump" gives
    // "Resource\SE\jump.wav".
    if (entry.archive) snprintf(out, size, "Resource%d\\SE\\%s.wav", entry.archive, entry.name);
    else snprintf(out, size, "Resource\\SE\\%s.wav", entry.name);
}
