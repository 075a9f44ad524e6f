// The input is the update server's reply. It reaches a game that waits at its menu, and an offer is accepted.

#include "FuzzTarget.h"
#include "foundation/Utf.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ShellFixture.h"

namespace Kv::Test {
namespace {

// The menu is opened once, in `SetUp`, and serves all inputs, so `Run` has to clear what the
// previous reply left behind.
class ReplyTarget : public ShellFixture {
public:
    void Run(const std::string& input) {
        script->menuConfig->SetNews(u"");
        script->menuConfig->SetPromo(u"");
        // Latin-1 turns each byte into one unit, so no byte of the input is lost or merged on the
        // way.
        script->serverReply = FromLatin1(input);
        script->ChangeState(ShellState::ServerReply);
        for (int frame = 0; frame < kFrames; ++frame) Frame(kLongFrameMs);

        // Not every reply brings up a dialog; where one is up, its yes button is clicked.
        if (DialogUp()) script->DialogButtonClicked(DialogUp(), kYes, SDL_BUTTON_LEFT);
        script->opened.clear();
        script->hooks.clear();
        script->states.clear();
        Stage().ForceDialogsDispose(false);
    }

protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ProvideFont();
        std::string menu = MenuFile();
        // The menu has to name the font by its copy in the game folder, which `ProvideFont` made.
        // `sizeof` counts the closing zero, hence the 1 less. This must be written before
        // `OpenMenu`.
        for (size_t at; (at = menu.find(kFontPath)) != menu.npos;) menu.replace(at, sizeof kFontPath - 1, "font.ttf");
        WriteFile("cfg/menu.cfg", menu);
        OpenMenu();
        script->reallyOpens = true;
    }

private:
    static constexpr int kFrames = 3;
    static constexpr uint32_t kLongFrameMs = 100;
};

}  // namespace
}  // namespace Kv::Test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Kv::Test::Fuzz<Kv::Test::ReplyTarget>(data, size);
}
