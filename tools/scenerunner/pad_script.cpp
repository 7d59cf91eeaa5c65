/*
 * Turns a pad script into a list of pad steps, answers which pad a given frame holds, and writes
 * recorded pads back out as a script. ReadPadScript splits each line into a pad token and an
 * optional frame count. ParsePad turns the token into bits, either as a plain number or by or-ing
 * named directions with the bound button masks from Keys.masks. ParseNumber checks every number
 * against its range. PadScriptBits then walks the steps by running frame totals.
 */
#include "tools/scenerunner/pad_script.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "core/core.h"

struct PadName {
    const char* name;
    int binding;   // -1 for a direction, whose bit is fixed
    int bit;
};

static const PadName PadNames[] = {
    {"down", -1, PadDown},       {"left", -1, PadLeft},     {"right", -1, PadRight},  {"up", -1, PadUp},
    {"a", Binding0, 0},          {"b", Binding1, 0},        {"jump", Binding2, 0},    {"dash", Binding3, 0},
    {"slot", Binding4, 0},       {"spell", Binding5, 0},    {"pause", Binding6, 0},
};

// Base 0 takes decimal, 0x hex and a leading 0 as octal, so "010" reads as 8. Trailing text,
// overflow or a value outside low..high is refused.
static bool ParseNumber(const char* text, long low, long high, long* out)
{
    errno = 0;
    char* end = nullptr;
    long value = strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    *out = value;
    return true;
}

static bool ParsePad(char* token, int* pad)
{
    long number;
    // A whole-number token is taken as the pad bits directly, before any names are tried.
    if (ParseNumber(token, 0, INT_MAX, &number)) {
        *pad = (int)number;
        return true;
    }
    *pad = 0;
    // Duplicate names add nothing, since the bits are or-ed together.
    for (char* name = strtok(token, "+"); name; name = strtok(nullptr, "+")) {
        const PadName* found = nullptr;
        for (const PadName& entry : PadNames)
            if (strcmp(entry.name, name) == 0) found = &entry;
        if (!found) return false;
        *pad |= found->binding < 0 ? found->bit : Keys.masks[found->binding];
    }
    return true;
}

bool ReadPadScript(const char* hostPath, std::vector<PadScriptStep>* steps, char* error, size_t errorSize)
{
    steps->clear();
    FILE* file = fopen(hostPath, "r");
    if (!file) {
        snprintf(error, errorSize, "pad script %s: no such file", hostPath);
        return false;
    }
    char line[256];
    bool ok = true;
    for (int number = 1; ok && fgets(line, sizeof line, file); number++) {
        // Cuts the line at the first '#' or line end, so comments and blank lines give no token.
        line[strcspn(line, "#\r\n")] = '\0';
        char* pad = strtok(line, " \t");
        if (!pad) continue;
        // The count and any extra word are taken before ParsePad runs, because its own strtok
        // replaces this one's position. The token is copied so that `pad` stays whole for the
        // error text.
        char padToken[256];
        snprintf(padToken, sizeof padToken, "%s", pad);
        char* count = strtok(nullptr, " \t");
        char* extra = count ? strtok(nullptr, " \t") : nullptr;
        PadScriptStep step = {0, 1};
        long frames = 1;
        if (!ParsePad(padToken, &step.pad)) {
            snprintf(error, errorSize, "pad script %s line %d: unknown pad \"%s\"", hostPath, number, pad);
            ok = false;
        } else if (extra || (count && !ParseNumber(count, 1, INT_MAX, &frames))) {
            snprintf(error, errorSize, "pad script %s line %d: the frame count must be a number from 1", hostPath,
                     number);
            ok = false;
        } else {
            step.frames = (int)frames;
            steps->push_back(step);
        }
    }
    fclose(file);
    // On any error the caller gets no steps at all, never a partial script.
    if (!ok) steps->clear();
    return ok;
}

int PadScriptBits(const std::vector<PadScriptStep>& steps, int frame)
{
    // The frame where the current step begins. It is kept in long long so that the sum of many
    // large counts cannot overflow. Example: steps (A, 3) and (B, 2) give A for frames 1 to 3, B
    // for frames 4 and 5, and 0 from frame 6 on.
    long long first = 1;
    for (const PadScriptStep& step : steps) {
        if (frame < first + step.frames) return frame >= first ? step.pad : 0;
        first += step.frames;
    }
    return 0;
}

bool WritePadScript(const char* hostPath, const std::vector<int>& pads)
{
    FILE* file = fopen(hostPath, "w");
    if (!file) return false;
    // Collapses runs of equal pads: the pads 5, 5, 5, 0 are written as "0x5 3" and "0x0 1".
    for (size_t first = 0; first < pads.size();) {
        size_t end = first + 1;
        while (end < pads.size() && pads[end] == pads[first]) end++;
        fprintf(file, "0x%x %zu\n", (unsigned)pads[first], end - first);
        first = end;
    }
    // The result of fclose also catches a write that failed when the file was flushed.
    return fclose(file) == 0;
}
