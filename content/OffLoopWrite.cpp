/*
 * Bundles encoding, writing and error logging into one background task and returns the wait for
 * it.
 */
#include "content/OffLoopWrite.h"

#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/rx/Background.h"

namespace content {

engine::Wait WriteOffLoop(std::string path, std::function<std::string()> makeBytes) {
    // Both arguments move into the task, which then owns them on the worker.
    return rx::WaitForBackground([path = std::move(path), makeBytes = std::move(makeBytes)] {
        if (!io::Files::WriteAtomically(path, makeBytes())) engine::Log::Error("Could not write the content file ", path);
    });
}

}  // namespace content
