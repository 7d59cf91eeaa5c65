#include <cstring>
#include "render/effects/effect_slots.h"
#include "render/effects/effects.h"

// One bit per record of Effects, set while the record is live. A set bit is trusted; a clear bit
// is checked against the record, since modules may mark records live by hand.
constexpr int SlotWordBits = 64;
static uint64_t LiveBits[EffectCapacity / SlotWordBits];

static void SetLiveBit(int index, bool live)
{
    uint64_t bit = 1ull << (index % SlotWordBits);
    if (live) LiveBits[index / SlotWordBits] |= bit;
    else LiveBits[index / SlotWordBits] &= ~bit;
}

void SyncEffectSlot(int index)
{
    SetLiveBit(index, Effects[index].active != 0);
}

int FindFreeEffect(EffectRange range, int from)
{
    int i = from > range.first ? from : range.first;
    while (i <= range.last) {
        int word = i / SlotWordBits;
        uint64_t freeBits = ~LiveBits[word] & (~0ull << (i % SlotWordBits));
        if (freeBits == 0) {
            i = (word + 1) * SlotWordBits;
            continue;
        }
        int found = word * SlotWordBits + __builtin_ctzll(freeBits);
        if (found > range.last) break;
        if (Effects[found].active == 0) return found;
        SetLiveBit(found, true);
        i = found + 1;
    }
    return NoEffectRecord;
}

void ClaimEffect(int index)
{
    Effects[index] = {};
    Effects[index].active = 1;
    SetLiveBit(index, true);
}

int TakeFreeEffect(EffectRange range)
{
    int index = FindFreeEffect(range, range.first);
    if (index != NoEffectRecord) ClaimEffect(index);
    return index;
}

void ClearEffectRecords()
{
    memset(Effects, 0, sizeof Effects);
    memset(LiveBits, 0, sizeof LiveBits);
}
