// Helpers shared by every audio backend.
#pragma once

namespace eng {

// The next effect id: non-zero, never repeated in this process, whichever backend asks (so ids
// stay unique for the run even when the backend is swapped). Safe from any thread.
unsigned nextEffectId();

// Volumes and gains are 0..1; anything outside (or NaN) is brought into range.
float clampVolume(float volume);

}  // namespace eng
