/*
 * Keeps each volume clamped to 0..1 and gives every effect a fresh id, though no sound is played.
 */
#include "engine/audio/NullAudio.h"

#include "engine/audio/AudioCommon.h"

namespace eng {

void NullAudio::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

unsigned NullAudio::playEffect(const std::string&, bool, float, float, float) { return nextEffectId(); }

void NullAudio::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

}  // namespace eng
