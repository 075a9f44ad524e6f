/*
 * Configures the library before the application object exists, and destroys that object before the
 * final checks run.
 */
#include <memory>

#include "BubblesApp.h"

int main(int argc, char** argv) {
    if (!Korvane::OkToRun(0, u"", true)) {
        Korvane::ErrorMessage(u"Bubbles is already running.");
        return 1;
    }

    BubblesApp::Configure();
    auto app = std::make_unique<BubblesApp>();
    const int code = Application::Execute(argc, argv);
    app.reset();
    Korvane::ExitChecks();
    return code;
}
