#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudio.h"

namespace eng {
namespace {

std::unique_ptr<AudioBackend>& backendSlot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudio>();
    return backend;
}

}  // namespace

AudioBackend& Audio::get() { return *backendSlot(); }

// A null backend puts the silent one back (the old backend is destroyed here, closing its device).
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backendSlot() = backend ? std::move(backend) : std::make_unique<NullAudio>();
}

}  // namespace eng
