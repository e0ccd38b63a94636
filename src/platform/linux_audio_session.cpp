/*
 * Finishes without suspending, so awaiting it on Linux costs no wait.
 */
#include "platform/linux_audio_session.h"

namespace orvanta {

QCoro::Task<> LinuxAudioSession::configureForMusic() {
    co_return;
}

}  // namespace orvanta
