/*
 * Keeps the game's start and end hooks and its stream-table source in file statics set by the
 * setters; each runner does nothing while its hook is unset.
 */
#include "platform/hooks.h"
#include "platform/internal.h"

static KitLifetimeHook StartHook;
static KitLifetimeHook EndHook;
static StreamTableSource StreamSource;

void SetKitLifetimeHooks(KitLifetimeHook onStart, KitLifetimeHook onEnd)
{
    StartHook = onStart;
    EndHook = onEnd;
}

void SetKitStreamSource(StreamTableSource source)
{
    StreamSource = source;
}

const StreamFunctionTable* KitStreamFunctions()
{
    const StreamFunctionTable* table = StreamSource ? StreamSource() : nullptr;
    // A source that is unset, or that returns null, leaves the loaders on the OS table.
    return table ? table : GetOsStreamFunctions();
}

void RunKitStartHook()
{
    if (StartHook) StartHook();
}

void RunKitEndHook()
{
    if (EndHook) EndHook();
}
