// The program entry. The game reads no command line.
#include "core/core.h"
#include "platform/large_pages.h"

int main(int, char** argv)
{
    RestartWithLargePages(argv);
    return RunGame();
}
