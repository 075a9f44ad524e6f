#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cast/CastFixture.h"
#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/DialogItem.h"
#include "foundation/Utf.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "support/Fonts.h"

namespace Kv::Test {

/// Writes down the reports that reach `Base`, a listener or a dialog, as "side.what dialog item ...".
template <typename Base>
class Heard : public Base {
public:
    template <typename... Args>
    Heard(Calls& calls, std::string side, Args... args) : Base(args...), _calls(calls), _side(std::move(side)) {}

    void DialogTimesUp(int dialog) override { Note(Call("timesUp", dialog)); }
    void DialogDetached(int dialog) override { Note(Call("detached", dialog)); }
    void DialogButtonClicked(int dialog, int item, int button) override { Note(Call("click", dialog, item, button)); }
    void DialogItemSet(int dialog, int item, int sub, bool on) override { Note(Call("set", dialog, item, sub, on)); }
    void DialogItemSet(int dialog, int item, int sub, const std::u16string& text) override {
        Note(Call("text", dialog, item, sub) + " <" + ToUtf8(text) + ">");
    }

    /// Runs after each report, and may delete this object.
    std::function<void()> afterReport;

protected:
    void Note(const std::string& what) {
        _calls.push_back(_side + "." + what);
        if (const auto act = afterReport) act();
    }

private:
    Calls& _calls;
    std::string _side;
};

template <typename Dialog>
class Witness : public Heard<Dialog> {
public:
    using Heard<Dialog>::Heard;
    using Dialog::InitButton;

    bool ValidateCloseDialog(int itemId) override {
        const bool answer = mayClose;
        this->Note(Call("validate", itemId));
        return answer;
    }
    void SliderStart() override { this->Note("sliderStart"); }
    void SliderStop() override { this->Note("sliderStop"); }

    bool mayClose = true;
};
using PlainWitness = Witness<CastMemberDialog>;
using ImageWitness = Witness<CastMemberDialogImage>;

/// A scene with what it takes to build dialogs in code and to operate them.
class OpenDialogFixture : public SceneFixture {
protected:
    /// The cast ignores presses for this long after an attachment.
    static constexpr uint32_t kGuardMs = 350;

    void SetUp() override { StartAt(32); }
    void StartAt(int bitsPerPixel) {
        Start({.bitsPerPixel = bitsPerPixel});
        font = std::make_unique<Font>(kFontFile, 14);
    }
    void TearDown() override {
        listener.afterReport = nullptr;
        Stage().DestroyCastMembers(nullptr);
        _images.clear();
        font.reset();
        Shutdown();
    }

    /// A sheet with a plain frame for each letter. With `keyed`, only its top-left pixel is magenta.
    Image* Sheet(const std::string& colors, int frameW, int frameH, bool keyed = true) {
        std::string row;
        for (const char color : colors) row.append(frameW, color);
        Picture picture(frameH, row);
        if (keyed) picture[0][0] = 'M';
        return ImageOf(picture);
    }
    Image* ImageOf(const Picture& picture, const PixelLayout& layout = kRgb32) {
        Image* image = _images.emplace_back(std::make_unique<Image>(MakeCanvas(picture, layout).release())).get();
        image->ForceCanvasDelete();
        return image;
    }
    /// 40 x 20: green, red when pressed, yellow under the pointer, black when inactive.
    Image* ButtonSheet() { return Sheet("GRYK", 40, 20); }
    /// 16 x 16: red, and green when on.
    Image* BoxSheet() { return Sheet("RGKK", 16, 16); }

    /// A blue dialog whose own side is heard as "own", and whose listener is `listener`.
    template <typename Dialog = PlainWitness>
    Dialog* NewDialog(int id = 7) {
        auto* dialog = new Dialog(calls, "own", &Stage(), id, static_cast<DialogAttributes*>(nullptr), &listener);
        dialog->InitTextFont(font.get(), Color::White(), 0, Color::Black());
        dialog->InitBackground(Sheet("B", 200, 150, false), false);
        dialog->InitCheckBox(BoxSheet());
        dialog->InitRadio(BoxSheet());
        return dialog;
    }
    DialogItem* AddButton(CastMemberDialog& dialog, int x, int y, int id, int exitCode) {
        return dialog.AddCustomButton(ButtonSheet(), x, y, id, 4, exitCode);
    }
    DialogItem* AddInput(CastMemberDialog& dialog, int y, int id, const std::u16string& text = u"", int limit = 20,
                         bool alphaNumeric = false, char16_t mask = 0) {
        return dialog.AddTextInput(text, 10, y, 170, 22, id, font.get(), Color::Black(), Color::White(), limit,
                                   alphaNumeric, mask);
    }

    /// Shows the dialog at (100, 100), and waits until it takes presses.
    void Open(CastMemberDialog& dialog, int timeOut = 0, bool onTop = false) {
        if (auto* image = dynamic_cast<CastMemberDialogImage*>(&dialog)) {
            image->Show(0, timeOut, 100, 100, onTop, 0);
        } else {
            dialog.Show(0, timeOut, 100, 100, onTop);
        }
        RunFor(kGuardMs);
    }
    void Reopen(CastMemberDialog& dialog, int timeOut = 0) {
        dialog.SetCast(nullptr);
        dialog.SetCast(&Stage());
        dialog.SetListener(&listener);
        Open(dialog, timeOut);
    }

    static KvPoint On(const DialogItem* item) { return {item->GetScreenX() + 5, item->GetScreenY() + 5}; }
    void PointAt(const DialogItem* item) { MovePointer(On(item).x, On(item).y); }
    void ClickOn(const DialogItem* item, int button = SDL_BUTTON_LEFT) { Click(On(item).x, On(item).y, button); }
    uint32_t ColorOf(const DialogItem* item) { return Pixel(On(item).x, On(item).y); }

    /// The reports since the last look.
    Calls Reports() { return std::exchange(calls, {}); }
    /// Each report as the own side and then the listener hear it.
    static Calls Both(const Calls& reports) {
        Calls both;
        for (const std::string& report : reports) both.insert(both.end(), {"own." + report, "out." + report});
        return both;
    }

    Calls calls;
    Heard<DialogListener> listener{calls, "out"};
    std::unique_ptr<Font> font;

private:
    std::vector<std::unique_ptr<Image>> _images;
};

}  // namespace Kv::Test
