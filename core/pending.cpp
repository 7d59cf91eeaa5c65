// Shared resource loading and start-up are not built yet: the images they fill and the colours
// they make, so that the code drawing from them links.
#include "core/core.h"

unsigned int ColorWhite, ColorBlack, ColorRed, ColorGreen, ColorBlue, ColorYellow, ColorMagenta, ColorDarkRed;
