/*
 * Runs the bubbles example inside the test process against a local HTTP server, and offers the
 * steps that soak tests are built from. `SetUp` installs and adjusts the files, `Launch` sets the
 * server's reply and starts the app, and from then on game time passes through the frames that the
 * test runs. Helpers wait for shell states and click on what is visible. `ExpectACleanExit` comes
 * last, as it shuts the app down.
 */
#pragma once

#include <cstdlib>

#include "BubblesApp.h"
#include "app/AnimationManager.h"
#include "cast/CastMemberButton.h"
#include "game/ExampleFiles.h"
#include "shell/WebUpdater.h"
#include "support/HttpServer.h"
#include "support/Scene.h"

namespace Kv::Test {

/// The example in this process, with an update server. Change its files, then call `Launch`.
class SoakFixture : public SceneFixture {
protected:
    static constexpr uint32_t kLongFrameMs = 120;

    void SetUp() override {
        InstallExample();
        std::filesystem::remove("cfg/vendordetails.cfg");
        Override("game.cfg", "[game]\nwindowsdelay=0\ncheckcpu=0\nallowwebupdater=1");
        Override("cfg/vendor.cfg", "[vendor]\ncanConnect=1");
        WebUpdater::SetUpdateServer(server.Address());
        // Whatever is clicked, no browser can be found.
        setenv("PATH", GameDir().c_str(), 1);
        BubblesApp::Configure();
    }

    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<BubblesApp>(); }

    static void Set(const std::string& key, bool on) { Override("game.cfg", "[game]\n" + key + (on ? "=1" : "=0")); }
    static void AddPlayer() { WriteFile(DataDir() / "players.cfg", "[info]\nn=2\ncurplayer=Ann\n[players]\nAnn=1\n"); }

    void Launch(const std::string& reply) {
        // The reply is set before the app starts, so that a request made at start-up finds it.
        // Callers end each field with '*', as in "news*The pearls are back*".
        server.SetReply({HttpServer::Ok("ZRQ*" + reply)});
        Start({.background = false});
    }

    AppScript& Shell() { return dynamic_cast<AppScript&>(*App().GetScript()); }

    // False also when there is no updater, so waiting for a request to end passes at once in that
    // case.
    bool RequestIsRunning() { return App().GetWebUpdater() && App().GetWebUpdater()->IsRunning(); }

    /// Whether the shell is in `state`, and has faded in.
    bool Shows(int state) {
        return Shell().GetState() == state && Manager().GetMasterAlpha() == AnimationManager::kFullyVisible;
    }

    /// Runs at least one frame. It takes real time only when a great many frames have not been enough.
    bool RunUntil(const std::function<bool()>& condition) {
        constexpr int kFramesInARow = 100;
        return WaitUntil([&] {
            for (int frame = 0; frame < kFramesInARow; ++frame) {
                // A hundred frames of 120 ms let 12 seconds of game time pass within one try of
                // `WaitUntil`.
                Frame(kLongFrameMs);
                if (condition()) return true;
            }
            return false;
        });
    }

    ::testing::AssertionResult Reaches(int state) {
        if (RunUntil([&] { return Shows(state); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the state is " << Shell().GetState() << ", not " << state;
    }

    template <typename T>
    std::vector<T*> Visible() {
        std::vector<T*> found;
        for (CastMember* member : Stage().GetCastMembers()) {
            if (auto* wanted = dynamic_cast<T*>(member); wanted && member->IsVisible()) found.push_back(wanted);
        }
        return found;
    }

    void ClickOn(CastMember& member) { Click(member.GetX() + member.GetW() / 2, member.GetY() + member.GetH() / 2); }

    ::testing::AssertionResult PressPlay() {
        // `Visible` returns a list of its own, so a click that changes the cast cannot disturb
        // this loop. If the button is not there, nothing is clicked and the wait below decides.
        for (CastMemberButton* button : Visible<CastMemberButton>()) {
            if (button->GetID() == ShellButtonId::FirstStart) ClickOn(*button);
        }
        return Reaches(ShellState::FirstGameState);
    }

    /// Ends the game as its `main` does.
    void ExpectACleanExit() {
        // The order matters: the checks run once the app is down, and the log is read after both
        // so that it holds what they wrote.
        Shutdown();
        Korvane::ExitChecks();
        const std::string log = ReadLog();
        EXPECT_THAT(ErrorsIn(log), testing::IsEmpty());
        EXPECT_THAT(log, testing::HasSubstr("Total objects used")) << "Objects were left";
    }

    HttpServer server;
};

}  // namespace Kv::Test
