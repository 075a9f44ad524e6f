#pragma once

#include "foundation/Api.h"

// The queue between an input method's driver, which posts what the player composes, and `ImeHandler`, which reads it.
// Main thread only.

namespace Kv::ImeMessage {
constexpr int On = 0;
/// Carries the whole composition, which may be empty.
constexpr int Change = 1;
/// Carries the committed text.
constexpr int Commit = 2;
constexpr int Off = 3;
/// What an empty queue reads as.
constexpr int None = 4;
}  // namespace Kv::ImeMessage

namespace Kv::ImeResult {
constexpr int Success = 0;
constexpr int AlreadyInitialized = 1;
constexpr int OutOfMemory = 2;
constexpr int TextMissing = 3;
constexpr int UnknownMessage = 4;
constexpr int NotAvailable = 8;
}  // namespace Kv::ImeResult

extern "C" {

/// Starts the built-in driver with an empty queue. Gives an `ImeResult`.
///
/// SDL 1.2 reports no composition in progress, so this driver posts nothing of the desktop's input method: the game
/// posts the events itself, or brings a driver of its own.
KORVANE_API int InputMethod_Init();
/// Starts the caller's driver with an empty queue; `name` is copied. `available` gives 0 when the driver cannot run.
/// A result of `init` other than 0 is passed on; otherwise gives an `ImeResult`. `reset`, which cancels the
/// composition, may be null.
KORVANE_API int InputMethod_InitFromOther(const char* name, int (*available)(), int (*init)(), void (*quit)(),
                                          void (*reset)());
/// Ends the driver and empties the queue.
KORVANE_API void InputMethod_Quit();
/// Empties the queue, then has the driver cancel its composition. The built-in one posts an empty composition.
KORVANE_API void InputMethod_Reset();
/// Null while no driver runs.
KORVANE_API const char* InputMethod_GetInputMethodName();

/// Queues an `ImeMessage`. `Change` and `Commit` need a text, which is copied; `cursor` is an offset into it in bytes,
/// two to a character. Gives an `ImeResult`.
KORVANE_API int InputMethod_PostEvent(int message, const char16_t* text, int cursor);

KORVANE_API int InputMethod_GetEventNumber();
/// Drops the oldest event, which is the one that the three getters read.
KORVANE_API void InputMethod_MoveNextEvent();
KORVANE_API int InputMethod_GetCurrentMessage();
/// Null when the event has no text. It lasts as long as the event.
KORVANE_API const char16_t* InputMethod_GetCurrentEditingString();
KORVANE_API int InputMethod_GetCurrentCursorPosition();
}
