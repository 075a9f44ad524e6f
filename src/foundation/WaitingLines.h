#pragma once

#include <string>

/// Lines of the library's optional diagnostics that come before "usedebugvar" is known: the start reads files, among
/// them game.cfg itself, and may fail to start SDL, before that key has been read.
namespace Kv {

/// While the debug-var flag of objects made now is on, logs `line` at `code`. Else keeps it, once however often it
/// comes, until `LogWaitingLines` finds the flag on; unless the log is not allowed (`Debug::AllowDebugDotText`).
void LogWhenDebugVarIsOn(int code, const std::u16string& line);

/// Logs the lines that wait, in the order they came, if the debug-var flag of objects made now is on. Costs no lock
/// while none waits.
void LogWaitingLines();

}  // namespace Kv
