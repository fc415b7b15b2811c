// The process-wide values every screen shares. Touched only on the engine's main thread.
#pragma once

// Number of the current or chosen level, 1 to 12 (0 routes to the level screen).
extern int WhichLevel;  // = 1
// Background music switched on.
extern bool music;  // = true
// Background music volume used whenever music is on.
extern float BgVolume;  // = 0.2
// Half of the extra design height above 1300, never negative.
extern float HeightAdjust;  // = 0
// Audio id of the last "panel_come.mp3" started by a tool entry.
extern unsigned SoundEntry;  // = 0
// Audio id of the last "pop_up_close.mp3" started by a tool exit or a level.
extern unsigned SoundExit;  // = 0

// Puts every shared value back to its value at load (a fresh process; used by tests).
void ResetGlobals();
