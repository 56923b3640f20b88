/*
 * Loud frames refill a counter, and each quieter frame spends one until it is empty.
 */
#include "platform/media/SilenceGate.h"

namespace media {

bool SilenceGate::Pass(float level) {
    if (level >= speechLevel_) {
        hangover_ = kHangoverFrames;
        return true;
    }
    if (hangover_ == 0) return false;
    --hangover_;
    return true;
}

}  // namespace media
