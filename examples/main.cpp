#include <memory>

#include "BubblesApp.h"
#include "foundation/ConfigFile.h"

int main(int argc, char** argv) {
    if (!Korvane::OkToRun(0, u"", true)) {
        Korvane::ErrorMessage(u"Bubbles is already running.");
        return 1;
    }

    Debug::SetProductName(u"Bubbles");
    Debug::SetProductVersion(u"1.0");
    Debug::AllowDebugDotText(true);
    // With enciphering on, the twin made in the first run would hide every later edit of a file under cfg/.
    ConfigFile::TurnEncryption(false);

    auto app = std::make_unique<BubblesApp>();
    const int code = Application::Execute(argc, argv);
    app.reset();
    Korvane::ExitChecks();
    return code;
}
