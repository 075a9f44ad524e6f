#pragma once

#include <memory>

#include "BubblesScript.h"
#include "app/Korvane.h"

/// The application object: it names the game and starts its script.
class BubblesApp : public Korvane {
public:
    /// What the library must know before there is an application object.
    static void Configure();

    bool OnInit(int argc, char** argv) override;
    int LoadGameResources(bool threaded) override;
    std::u16string GetGameName() override { return u"Bubbles"; }

private:
    std::unique_ptr<BubblesScript> _script;
};
