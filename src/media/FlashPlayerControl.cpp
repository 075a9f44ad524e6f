/*
 * Forwards the free functions of the player's binding to one shared FlashPlayerLibrary, and holds
 * the window that the movies have as their parent.
 */
#include "media/FlashPlayerControl.h"

#include "media/FlashPlayerLibrary.h"
#include "platform/WindowTable.h"

using Kv::FlashPlayerLibrary;

KvWindow FlashParentWindow = 0;

FlashPlayerLibrary& FlashPlayerLibrary::Get() {
    // Never destroyed: the application object may be deleted from a static destructor.
    static auto* const control = new FlashPlayerLibrary;
    return *control;
}

bool LoadFlashPlayerControl() {
    return FlashPlayerLibrary::Get().Load("FlashPlayerControl");
}

void FreeFlashPlayerControl() {
    // Goes first, because the windows of this class run a procedure that belongs to the player and
    // must be gone before its code is unloaded.
    Kv::Platform::WindowTable::UnregisterClass(FlashPlayerLibrary::kWindowClass);
    FlashPlayerLibrary::Get().Unload();
}

bool IsFlashPlayerControlLoaded() {
    return FlashPlayerLibrary::Get().IsLoaded();
}

int SetFlashWindowListener(KvWindow window, KvMovieListener listener, intptr_t value) {
    return FlashPlayerLibrary::Get().setEventListener(window, listener, value);
}
