/*
 * Keeps classes, windows and posted messages in one table behind one mutex, reached through
 * WithTable. Code that calls a procedure first copies it out under the lock and calls it after the
 * release, because the procedure may use the table itself and the mutex is not recursive. A window
 * is in the table before it gets KV_WM_CREATE, and out of it before KV_WM_DESTROY.
 */
#include "platform/WindowTable.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Kv::Platform::WindowTable {
namespace {

// The procedure is copied from the class at creation, so registering the name again changes later
// windows only. The class name lets UnregisterClass find its windows.
struct Entry {
    std::string className;
    KvWindowProc procedure;
};

struct Message {
    KvWindow window;
    uint32_t message;
    uintptr_t first;
    intptr_t second;
};

struct Table {
    std::map<std::string, KvWindowProc> classes;
    std::map<KvWindow, Entry> windows;
    std::vector<Message> posted;
    // Raised before use: the first window is 1, and 0 stays free to mean no window.
    KvWindow lastHandle = 0;
};

std::mutex tableMutex;

Table& TheTable() {
    // Never destroyed: a window may be closed from a static destructor.
    static Table* const table = new Table;
    return *table;
}

template <typename Action>
auto WithTable(Action action) {
    // Held until the action's result is made. The result is returned by value, so it is no
    // reference into the table.
    const std::lock_guard lock(tableMutex);
    return action(TheTable());
}

KvWindowProc ProcedureOf(KvWindow window) {
    return WithTable([&](Table& table) {
        const auto found = table.windows.find(window);
        return found == table.windows.end() ? nullptr : found->second.procedure;
    });
}

/// Takes the window out of the table, and returns its procedure.
KvWindowProc Remove(KvWindow window) {
    return WithTable([&](Table& table) {
        const auto removed = table.windows.extract(window);
        return removed ? removed.mapped().procedure : nullptr;
    });
}

}  // namespace

void RegisterClass(const std::string& name, KvWindowProc procedure) {
    WithTable([&](Table& table) { table.classes[name] = procedure; });
}

void UnregisterClass(const std::string& name) {
    std::vector<KvWindow> windows;
    WithTable([&](Table& table) {
        table.classes.erase(name);
        for (const auto& [window, entry] : table.windows) {
            if (entry.className == name) windows.push_back(window);
        }
    });
    for (const KvWindow window : windows) Destroy(window);
}

KvWindow Create(const std::string& className, const KvWindowCreation& creation) {
    const KvWindow window = WithTable([&](Table& table) -> KvWindow {
        const auto found = table.classes.find(className);
        if (found == table.classes.end()) return 0;

        table.windows[++table.lastHandle] = {className, found->second};
        return table.lastHandle;
    });
    // For an unknown class the window is 0, Send finds no procedure and returns 0, and so 0 is
    // returned here. A negative answer refuses the window, which is then removed without
    // KV_WM_DESTROY.
    if (Send(window, KV_WM_CREATE, 0, reinterpret_cast<intptr_t>(&creation)) >= 0) return window;

    Remove(window);
    return 0;
}

void Destroy(KvWindow window) {
    // Removing first means that a second Destroy, even from inside the procedure, finds nothing.
    if (const KvWindowProc procedure = Remove(window)) procedure(window, KV_WM_DESTROY, 0, 0);
}

bool Exists(KvWindow window) {
    return ProcedureOf(window) != nullptr;
}

KvWindowProc ReplaceProcedure(KvWindow window, KvWindowProc procedure) {
    return WithTable([&](Table& table) {
        const auto found = table.windows.find(window);
        return found == table.windows.end() ? nullptr : std::exchange(found->second.procedure, procedure);
    });
}

intptr_t Send(KvWindow window, uint32_t message, uintptr_t first, intptr_t second) {
    const KvWindowProc procedure = ProcedureOf(window);
    return procedure ? procedure(window, message, first, second) : 0;
}

bool Post(KvWindow window, uint32_t message, uintptr_t first, intptr_t second) {
    return WithTable([&](Table& table) {
        const bool exists = table.windows.contains(window);
        if (exists) table.posted.push_back({window, message, first, second});
        return exists;
    });
}

void DeliverPosted() {
    // The list is swapped for an empty one, so a procedure can post while this loop runs.
    for (const Message& posted : WithTable([](Table& table) { return std::exchange(table.posted, {}); })) {
        Send(posted.window, posted.message, posted.first, posted.second);
    }
}

}  // namespace Kv::Platform::WindowTable
