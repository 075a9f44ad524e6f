// A whole game that reports what happens to it on standard output, a line for each event.
//
// Its picture is blue, with a red square in the top left corner. Keys: F switches the screen mode,
// T changes the title bar, and Q quits with code 7. "-op once" quits after the first frames.

#include <cstdio>
#include <memory>

#include "app/AnimationManager.h"
#include "app/GameTime.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/listeners/InputCatcher.h"
#include "foundation/Rectangle.h"
#include "foundation/Utf.h"
#include "graphics/Image.h"
#include "platform/MessageBox.h"

namespace {

// The exit code when `OkToRun` refuses the start. It differs from the code of Q, so a caller can
// tell the two apart.
constexpr int kAlreadyRunning = 9;
constexpr int kOwnExitCode = 7;
constexpr int kSettlingFrames = 5;

// Flushes after each line, because standard output into a pipe is buffered in blocks, and a reader
// that waits for an event would not see it in time.
void Report(std::u16string_view format, const auto&... arguments) {
    std::puts(Kv::ToUtf8(Kv::Format(format, arguments...)).c_str());
    std::fflush(stdout);
}

class Reporter : public InputCatcher {
public:
    void MouseDown(int x, int y, int button, bool) override { Report(u"down %d,%d %d", x, y, button); }
    void MouseUp(int x, int y, int button, bool) override { Report(u"up %d,%d %d", x, y, button); }
    void MouseMove(int x, int y, bool) override { Report(u"move %d,%d", x, y); }
    void MouseDrag(int x, int y, bool) override { Report(u"drag %d,%d", x, y); }

    // Acts on the key first and reports its character last, so a switch of the screen mode is
    // requested before "key f" is printed. A key without a character prints no line.
    bool KeyDown(SDLKey key, SDLMod, unsigned short character, bool) override {
        Korvane& app = *Korvane::GetApp();
        AnimationManager& scene = *app.GetAnimationManager();
        if (key == SDLK_f) scene.SetScreenMode(!scene.IsFullScreen());
        if (key == SDLK_t) app.SetTitleBarOnly(u"Renamed");
        if (key == SDLK_q) Application::Quit(kOwnExitCode);
        if (character != 0) Report(u"key %c", character);
        return true;
    }
};

class ProbeGame : public Korvane {
public:
    bool OnInit(int argc, char** argv) override {
        // The base has to start first, since the size and the animation manager are used right
        // below.
        if (!Korvane::OnInit(argc, argv)) return false;

        SetTitle(u"Probe", u"");
        _picture = std::make_unique<Canvas>(GetAppWidth(), GetAppHeight(), nullptr);
        _picture->Clear(Color::Blue());
        _picture->FillRect({0, 0, 50, 50}, Color::Red());
        _background = std::make_unique<Image>(_picture.get());
        // The cast gets bare pointers to the background and the reporter, so both are members of
        // the game and not locals of this method.
        animationManager->GetCast()->SetBackground(_background.get());
        animationManager->GetCast()->SetInputCatcher(&_reporter);
        animationManager->SetMasterInput(true);
        return true;
    }

    void ParseOPParams(int index) override { _once = _cmdLineArgList[index] == u"once"; }

    void DoIt() override {
        Korvane::DoIt();
        // Tests for equality, so the request falls on the count of five and is not repeated at
        // higher counts.
        if (_once && animationManager->GetFrameCount() == kSettlingFrames) Quit(Kv::ExitCode::Normal);

        const SDL_Surface& screen = *animationManager->GetSurface();
        ReportChange(_mode, Kv::Format(u"%s %d bits", screen.flags & SDL_FULLSCREEN ? u"full screen" : u"window",
                                       screen.format->BitsPerPixel));
        ReportChange(_clock, animationManager->GetGameTime()->Stopped() ? u"clock stopped" : u"clock running");
    }

private:
    // Both remembered texts start empty, so the first pass prints the mode and the clock. After
    // that a line appears only when the text differs, as when "window 32 bits" becomes "full
    // screen 32 bits".
    static void ReportChange(std::u16string& last, const std::u16string& now) {
        if (now != last) Report(u"%s", now);
        last = now;
    }

    Reporter _reporter;
    std::unique_ptr<Canvas> _picture;
    std::unique_ptr<Image> _background;
    std::u16string _mode;
    std::u16string _clock;
    bool _once = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Set before anything else, so that a message from the start check would also become a line of
    // output.
    Kv::Platform::SetMessageSink([](const auto& title, const auto& text) { Report(u"%S: %S", title, text); });
    Debug::AllowDebugDotText(true);
    if (!Korvane::OkToRun(0, u"", true)) return kAlreadyRunning;

    auto game = std::make_unique<ProbeGame>();
    const int code = Application::Execute(argc, argv);
    // The game is destroyed before the exit checks, so that they do not count what it still held.
    // The exit code is kept aside meanwhile.
    game.reset();
    Korvane::ExitChecks();
    return code;
}
