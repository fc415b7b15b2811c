#include "engine/audio/AudioCommon.h"

#include <atomic>

namespace eng {

unsigned nextEffectId() {
    static std::atomic<unsigned> last{0};
    unsigned id = ++last;
    // After four billion effects the counter wraps; skip 0, which means "no effect".
    return id != 0 ? id : ++last;
}

float clampVolume(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return volume < 1 ? volume : 1;
}

}  // namespace eng
