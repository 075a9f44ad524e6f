#pragma once

#include <string_view>

namespace Kv::Platform {

/// Stops in the debugger, as a breakpoint does. False, and nothing happens, when no debugger is attached.
bool BreakIntoDebugger();

/// Writes `text` for an attached debugger to show, on standard error. Without a debugger it goes nowhere.
void DebuggerOutput(std::string_view text);

}  // namespace Kv::Platform
