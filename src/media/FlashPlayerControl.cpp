#include "media/FlashPlayerControl.h"

#include "platform/WindowTable.h"

using Kv::FlashPlayerControl;

KvWindow FlashParentWindow = 0;

FlashPlayerControl& FlashPlayerControl::Get() {
    // Never destroyed: the application object may be deleted from a static destructor.
    static auto* const control = new FlashPlayerControl;
    return *control;
}

bool LoadFlashPlayerControl() {
    return FlashPlayerControl::Get().Load("FlashPlayerControl");
}

void FreeFlashPlayerControl() {
    Kv::Platform::WindowTable::UnregisterClass(FlashPlayerControl::kWindowClass);
    FlashPlayerControl::Get().Unload();
}

bool IsFlashPlayerControlLoaded() {
    return FlashPlayerControl::Get().IsLoaded();
}

int SetFlashWindowListener(KvWindow window, KvMovieListener listener, intptr_t value) {
    return FlashPlayerControl::Get().setEventListener(window, listener, value);
}
