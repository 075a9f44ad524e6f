#include "BubblesApp.h"

#include <SDL.h>

#include "app/AnimationManager.h"
#include "dialogs/CastMemberDialog.h"
#include "foundation/ConfigFile.h"

void BubblesApp::Configure() {
    Debug::SetProductName(u"Bubbles");
    Debug::SetProductVersion(u"1.0");
    Debug::AllowDebugDotText(true);
    // With enciphering on, the twin made in the first run would hide every later edit of a file under cfg/.
    ConfigFile::TurnEncryption(false);
    // The frame of the dialogs has soft, round corners.
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
}

bool BubblesApp::OnInit(int argc, char** argv) {
    // Before the window opens: some window managers look for its icon only then.
    SetTitle(u"Bubbles", u"images/icon.png");
    if (!Korvane::OnInit(argc, argv)) return false;

    // Only SDL_AddTimer needs this thread, which wakes a thousand times a second and costs more than the whole menu.
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    SetSeed(GetSessionId());
    _script = std::make_unique<BubblesScript>(*this);
    animationManager->SetScript(_script.get());
    return true;
}

int BubblesApp::LoadGameResources(bool threaded) {
    _script->LoadRoundFiles(threaded);
    return 1;
}
