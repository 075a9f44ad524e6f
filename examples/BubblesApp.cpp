#include "BubblesApp.h"

#include <SDL.h>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"

bool BubblesApp::OnInit(int argc, char** argv) {
    // Before the window opens: some window managers look for its icon only then.
    SetTitle(u"Bubbles", u"images/icon.png");
    if (!Korvane::OnInit(argc, argv)) return false;

    SetSeed(GetSessionId());
    SetVolumeSounds(gameSettings->soundsVol);
    ShowFPS(gameSettings->fps);
    SDL_ShowCursor(SDL_ENABLE);

    _script = std::make_unique<BubblesScript>(*this);
    SetScript(_script.get());
    animationManager->SetScript(_script.get());
    animationManager->SetMasterInput(true);
    return true;
}
