// The program entry. The game reads no command line.
#include "platform/kit.h"

int main()
{
    SetWindowTitle("Quenvary");
    if (InitializeKit() != 0) return -1;
    int64_t frameStart = MicrosecondCount();
    while (PumpWindowMessages() == 0 && !IsKeyDown(KeyEscape)) {
        PresentFrame();
        frameStart += 16667;
        WaitUntilMicrosecond(frameStart);
    }
    ShutdownKit();
    return 0;
}
