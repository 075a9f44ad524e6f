#pragma once

#include <memory>

#include "BubblesScript.h"
#include "app/Korvane.h"

/// The application object: it names the game and starts its script.
class BubblesApp : public Korvane {
public:
    bool OnInit(int argc, char** argv) override;
    std::u16string GetGameName() override { return u"Bubbles"; }

private:
    std::unique_ptr<BubblesScript> _script;
};
