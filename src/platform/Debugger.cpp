#include "platform/Debugger.h"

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

}  // namespace Kv::Platform
