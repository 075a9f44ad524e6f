#pragma once

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "support/Fixture.h"
#include "support/Screen.h"
#include "support/Xvfb.h"

namespace Kv::Test {

/// Runs a game's executable, and plays it with xdotool. Until `OpenDisplay` the game gets SDL's dummy drivers.
class GameFixture : public Fixture {
protected:
    void OpenDisplay(int w = 1024, int h = 768) { display.emplace(w, h, Xvfb::WindowManager::Openbox); }

    /// Waits until the window shows and has the focus, and remembers where it is.
    [[nodiscard]] bool AwaitWindow(const std::string& title) {
        return WaitUntil([&] {
            const std::optional<SDL_Rect> found = display->FindWindow(title);
            if (found) window = *found;
            Process focused({"xdotool", "getactivewindow", "getwindowname"});
            return found && focused.Wait() == 0 && focused.Output() == title + "\n";
        });
    }

    static void Xdotool(Command arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        RunCommand(arguments);
    }

    /// Types with xdotool while the game stands still, so that it finds each release of a key with its press. A key
    /// that it saw held for half a second, as it would while a busy machine keeps xdotool waiting, would repeat.
    void Keys(const Command& arguments) {
        kill(game->Id(), SIGSTOP);
        Xdotool(arguments);
        kill(game->Id(), SIGCONT);
    }

    void PointAt(int x, int y) { Xdotool({"mousemove", std::to_string(window.x + x), std::to_string(window.y + y)}); }

    /// The colour that the display shows at a point of the window.
    uint32_t ShownAt(int x, int y) { return RgbAt(display->Capture().get(), window.x + x, window.y + y); }

    /// The log of the program `name`.
    std::string GameLog(const std::string& vendor, const std::string& name) const {
        return ReadFile(HomeDir() / "data" / vendor / name / "debug.txt");
    }

    std::optional<Xvfb> display;
    std::unique_ptr<Process> game;
    SDL_Rect window{};
};

/// Matches a log that ends with an empty report of objects not cleaned up.
inline auto ReportsNothingLeft() {
    return testing::AllOf(testing::HasSubstr("Total objects used"), testing::Not(testing::HasSubstr("Not Cleaned")));
}

}  // namespace Kv::Test
