/*
 * Keeps one process-wide pointer to the installed host and answers with a default object while
 * none is set.
 */
#include "graphics/InstalledGraphicsHost.h"

#include <atomic>

namespace Kv {
namespace {

std::atomic<GraphicsHost*> installedHost{nullptr};

}  // namespace

GraphicsHost& CurrentGraphicsHost() {
    static GraphicsHost defaults;
    GraphicsHost* host = installedHost;
    return host ? *host : defaults;
}

void InstallGraphicsHost(GraphicsHost* host) {
    installedHost = host;
}

GraphicsHost::~GraphicsHost() {
    // The exchange clears the pointer only while it still names this host, so a successor stays
    // installed.
    GraphicsHost* self = this;
    installedHost.compare_exchange_strong(self, nullptr);
}

bool GraphicsHost::IsValidForLoadURI(const std::u16string& path) {
    return path.find(u"://") != std::u16string::npos;
}

}  // namespace Kv
