#pragma once

#include <memory>

#include "shell/AppScript.h"

class Round;
struct RoundFiles;

/// The game's script. `AppScript` runs the splash, the menu and its dialogs; this adds what is Bubbles' own.
class BubblesScript : public AppScript {
public:
    explicit BubblesScript(Korvane& application);
    ~BubblesScript() override;

    /// Opens the round's files, once. With `threaded` it runs on a loading thread.
    void LoadRoundFiles(bool threaded);

    void DoState(int current) override;
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) override;

    void CreateSplashObjects() override;
    void DeleteSplashObjects() override;
    void CreateMenuAnimations(int startNumber) override;
    void DestroyGame() override;

private:
    void StartRound();

    std::unique_ptr<Image> _splash;
    int _splashDisplayMs = 0;
    std::unique_ptr<RoundFiles> _roundFiles;
    std::unique_ptr<Round> _round;
};
