/*
 * Sets the shared values at load; ResetGlobals repeats each default, so change both together.
 */
#include "game/shell/Globals.h"

int WhichLevel = 1;
bool music = true;
float BgVolume = 0.2f;
float HeightAdjust = 0;
unsigned SoundEntry = 0;
unsigned SoundExit = 0;

void ResetGlobals() {
    WhichLevel = 1;
    music = true;
    BgVolume = 0.2f;
    HeightAdjust = 0;
    SoundEntry = 0;
    SoundExit = 0;
}
