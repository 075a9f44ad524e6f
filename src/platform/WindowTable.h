#pragma once

#include <string>

#include "platform/ComponentApi.h"

/// The hidden windows of the run-time components: procedures that get messages, and show nothing. Any thread may use
/// the table, and no lock is held while a procedure runs. Whatever is asked of a window that is gone does nothing.
namespace Kv::Platform::WindowTable {

void RegisterClass(const std::string& name, KvWindowProc procedure);
/// Destroys the windows of the class too, so that its procedure is never called again.
void UnregisterClass(const std::string& name);

/// 0 when there is no such class, or its procedure refuses the window.
KvWindow Create(const std::string& className, const KvWindowCreation& creation);
void Destroy(KvWindow window);
bool Exists(KvWindow window);

/// Returns the procedure that the window had; null when there is no such window.
KvWindowProc ReplaceProcedure(KvWindow window, KvWindowProc procedure);

/// Calls the window's procedure now, on this thread.
intptr_t Send(KvWindow window, uint32_t message, uintptr_t first, intptr_t second);
/// Queues the message for `DeliverPosted`. False when there is no such window.
bool Post(KvWindow window, uint32_t message, uintptr_t first, intptr_t second);
/// Sends the queued messages, in order. Those posted meanwhile wait for the next call.
void DeliverPosted();

}  // namespace Kv::Platform::WindowTable
