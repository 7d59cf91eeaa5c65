// The bookkeeping behind TakeFreeEffect, shared by the spawners and the update.
#pragma once

// Makes record index live and zeroed but for active = 1, whatever it held.
void ClaimEffect(int index);
// Brings the live bitmap in line with the record's active field after a change to it.
void SyncEffectSlot(int index);

