#include "platform/Debugger.h"

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

namespace Kv::Platform {
namespace {

bool IsTraced() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        int tracer = 0;
        if (word == "TracerPid:") return status >> tracer && tracer != 0;
    }
    return false;
}

}  // namespace

bool BreakIntoDebugger() {
    if (!IsTraced()) return false;

    // A debugger stops even on an ignored signal, while a tracer that only passes it on must not end the game.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTRAP, &ignore, &previous);
    raise(SIGTRAP);
    sigaction(SIGTRAP, &previous, nullptr);
    return true;
}

void DebuggerOutput(std::string_view text) {
    if (!IsTraced()) return;

    while (!text.empty()) {
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

}  // namespace Kv::Platform
