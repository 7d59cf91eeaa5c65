// The story layer: scenario scripts, the message window, situation lines and hint cut-ins.
#pragma once

// Loads the message window's fonts and frames; start-up calls it once.
void LoadMessageFonts();
