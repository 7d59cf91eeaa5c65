// The program entry. The game reads no command line.
#include "core/core.h"

int main()
{
    return RunGame();
}
