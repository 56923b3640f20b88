/*
 * Answers from two process-wide variables: a request only counts itself and logs the current
 * answer, and the test setter replaces the answer and zeroes the count.
 */
#include "platform/device/MicrophonePermission.h"

#include "platform/engine/Log.h"

namespace device {
namespace {

bool granted = true;
int requests = 0;

}  // namespace

bool MicrophonePermission::IsGranted() { return granted; }

void MicrophonePermission::Request() {
    ++requests;
    engine::Log::Info("Microphone permission requested: ", granted ? "granted" : "refused");
}

int MicrophonePermission::Requests() { return requests; }

void MicrophonePermission::SetGrantedForTests(bool value) {
    granted = value;
    requests = 0;
}

}  // namespace device
