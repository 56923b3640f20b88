/*
 * Reads the build settings afresh on each call and strips every trailing slash, so a path that
 * begins with "/" joins without doubling it.
 */
#include "content/ContentServer.h"

#include "platform/io/BuildSettings.h"

namespace content {

std::string ContentServerBase() {
    std::string base = io::BuildSettings::Get("content.server");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string ContentServerAddress(const std::string& path) { return ContentServerBase() + path; }

std::string ProductId() { return io::BuildSettings::Get("productId"); }

}  // namespace content
