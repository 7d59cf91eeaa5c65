// The few places where the kit calls into the game: the game registers them before InitializeKit.
#pragma once
#include "platform/files.h"

typedef void (*KitLifetimeHook)();
typedef const StreamFunctionTable* (*StreamTableSource)();

// Run at the end of InitializeKit and at the start of ShutdownKit (the archive layer's set-up).
void SetKitLifetimeHooks(KitLifetimeHook onStart, KitLifetimeHook onEnd);
// The table the kit's loaders read through; the plain OS set until one is registered.
void SetKitStreamSource(StreamTableSource source);
const StreamFunctionTable* KitStreamFunctions();
