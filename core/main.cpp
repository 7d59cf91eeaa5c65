// The program entry. The game reads no command line.
#include "archive/archive.h"
#include "platform/kit.h"

int main()
{
    SetWindowTitle("Quenvary");
    // Every file the kit loads is read through the archive layer, which the kit starts and stops.
    RegisterArchiveLayer();
    if (InitializeKit() != 0) return -1;
    // The key is the player's setting, never part of the program; the archives end in "qzd".
    char key[ArchiveKeyStringMax + 1];
    SetArchiveKeyString(ReadArchiveKeySetting(key, sizeof key) ? key : nullptr);
    SetArchiveExtension("qzd");
    int64_t frameStart = MicrosecondCount();
    while (PumpWindowMessages() == 0 && !IsKeyDown(KeyEscape)) {
        PresentFrame();
        frameStart += 16667;
        WaitUntilMicrosecond(frameStart);
    }
    ShutdownKit();
    return 0;
}
