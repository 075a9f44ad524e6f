#pragma once

namespace Kv::Platform {

/// Stops in the debugger, as a breakpoint does. False, and nothing happens, when no debugger is attached.
bool BreakIntoDebugger();

}  // namespace Kv::Platform
