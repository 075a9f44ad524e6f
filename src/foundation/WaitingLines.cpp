#include "foundation/WaitingLines.h"

#include <atomic>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Debug.h"

namespace Kv {
namespace {

/// A log code and its line.
using WaitingLine = std::pair<int, std::u16string>;

/// Never destroyed, so that objects destroyed at the end of the program may still log.
struct Waiting {
    std::mutex mutex;
    std::vector<WaitingLine> lines;
    std::set<WaitingLine> held;
    std::atomic<bool> any = false;
};

Waiting& TheWaiting() {
    static Waiting& waiting = *new Waiting;
    return waiting;
}

}  // namespace

void LogWhenDebugVarIsOn(int code, const std::u16string& line) {
    if (!Debug::IsDebugVarUsed()) {
        // A game that has not allowed the log by now will not write one.
        if (!Debug::_AllowDebugDotText) return;

        Waiting& waiting = TheWaiting();
        const std::lock_guard lock(waiting.mutex);
        if (waiting.held.insert({code, line}).second) waiting.lines.push_back({code, line});
        waiting.any = true;
        return;
    }
    LogWaitingLines();
    Debug::DebugUnnamed(code, u"%s", line);
}

void LogWaitingLines() {
    Waiting& waiting = TheWaiting();
    if (!waiting.any || !Debug::IsDebugVarUsed()) return;

    std::vector<WaitingLine> lines;
    {
        const std::lock_guard lock(waiting.mutex);
        lines = std::exchange(waiting.lines, {});
        waiting.held.clear();
        waiting.any = false;
    }
    for (const auto& [code, line] : lines) Debug::DebugUnnamed(code, u"%s", line);
}

}  // namespace Kv
