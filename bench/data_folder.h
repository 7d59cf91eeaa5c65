// The sample data in a scratch folder of its own, made once per benchmark run; the game runs in
// it windowed.
#pragma once

void EnterDataFolder();
