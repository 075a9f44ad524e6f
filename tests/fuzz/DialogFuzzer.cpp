// The input is a layout file, whose section "main" is shown as a dialog. What follows "#play " in it is the player's
// part, a character for each action.

#include "SceneTarget.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"

namespace Kv::Test {
namespace {

constexpr std::string_view kPlayMarker = "#play ";
// Bounds the work for one input: bytes after the first 24 are not played.
constexpr size_t kMostActions = 24;
constexpr uint32_t kPauseMs = 600;

// `Play` looks here first, so these capitals press keys and can never be typed as letters.
constexpr std::pair<char, SDLKey> kKeys[] = {{'E', SDLK_RETURN}, {'X', SDLK_ESCAPE},    {'T', SDLK_TAB},
                                             {'U', SDLK_UP},     {'D', SDLK_DOWN},      {'L', SDLK_LEFT},
                                             {'R', SDLK_RIGHT},  {'B', SDLK_BACKSPACE}, {'K', SDLK_DELETE}};

class DialogTarget : public SceneTarget {
public:
    // The whole input, player's part included, is also the layout file. `config` is declared
    // before `dialog`, which holds on to its address, and so outlives it.
    void Run(const std::string& input) {
        WriteFile(kFuzzedPath, input);
        ConfigFile config(kFuzzedFile);
        // This flag belongs to the application, which serves all inputs, so it is set anew for
        // each one; without the key it is off.
        App().resizableDialogLayout = config.Value(u"main", u"uniform", 0.0).ToBool();

        CastMemberDialogResizable dialog(&config, &Stage(), 1, nullptr, nullptr);
        dialog.Init(&config, u"main");
        if (dialog.GetListboxItem()) dialog.GetListBoxEntries().assign(9, u"An entry");
        dialog.Show(0, 0, CastMemberDialog::kCentered, CastMemberDialog::kCentered, false, 0);
        Frame();
        Frame(kPauseMs);

        // The fixture outlives the input, so the pointer's last place must not carry over into the
        // next run.
        _pointer = {};
        if (const size_t marker = input.find(kPlayMarker); marker != input.npos) {
            for (const char action : input.substr(marker + kPlayMarker.size(), kMostActions)) Play(dialog, action);
        }
        // Lets go of a button that a '(' without its ')' left pressed, before the dialog goes and
        // the next input starts.
        Release(_pointer.x, _pointer.y);
        Frame(kPauseMs);
    }

private:
    /// A digit takes the pointer to that item. A character without a meaning here is typed.
    void Play(const CastMemberDialog& dialog, char action) {
        const auto key = std::ranges::find(kKeys, action, &std::pair<char, SDLKey>::first);
        if (key != std::end(kKeys)) return TapKey(key->second);
        if (action >= '0' && action <= '9') return PointAt(PlaceOf(dialog, action - '0'));

        switch (action) {
            case '(': return Press(_pointer.x, _pointer.y);
            case ')': return Release(_pointer.x, _pointer.y);
            case '^': return Click(_pointer.x, _pointer.y, SDL_BUTTON_WHEELDOWN);
            // Moves add up: from (10, 10), ">>" leads to (40, 20). Nothing keeps the pointer
            // inside the screen.
            case '>': return PointAt(_pointer + KvPoint(15, 5));
            case '<': return PointAt(_pointer - KvPoint(15, 5));
            case '.': return Frame(kPauseMs);
            // The cast keeps bytes from 0x80 up from becoming negative where `char` is signed.
            default: return Type({static_cast<unsigned char>(action)});
        }
    }

    void PointAt(const KvPoint& point) {
        _pointer = point;
        MovePointer(point.x, point.y);
    }

    // Item positions count from the dialog's corner, and 3 pixels more lead inside the item: a
    // dialog at (100, 50) with an item at (20, 30) gives (123, 83). A digit beyond the last item
    // gives the default point.
    static KvPoint PlaceOf(const CastMemberDialog& dialog, size_t index) {
        if (index >= dialog.GetItems().size()) return {};
        const DialogItem& item = *dialog.GetItems()[index];
        return KvPoint(dialog.GetX(), dialog.GetY()) + KvPoint(item.GetX(), item.GetY()) + KvPoint(3, 3);
    }

    KvPoint _pointer;
};

}  // namespace
}  // namespace Kv::Test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Kv::Test::Fuzz<Kv::Test::DialogTarget>(data, size);
}
