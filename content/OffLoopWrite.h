#pragma once
// Writes a content file away from the main loop: the bytes are made and written (temp file, then
// rename) on a worker thread, so neither a large encode nor the disk stalls a frame.
//   co_await content::WriteOffLoop(path, [quiz = std::move(quiz)] { return io::ToJson(quiz, true); });
#include <functional>
#include <string>

#include "platform/engine/Wait.h"

namespace content {

// `makeBytes` runs on the worker and must not touch main-thread state. A failed write is logged and
// leaves the earlier file as it was.
engine::Wait WriteOffLoop(std::string path, std::function<std::string()> makeBytes);

}  // namespace content
