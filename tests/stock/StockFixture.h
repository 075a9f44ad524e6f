#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Korvane.h"
#include "cast/Cast.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "foundation/ConfigFile.h"
#include "support/Fonts.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {

/// Writes down the buttons that a dialog reports.
struct ClickRecorder : DialogListener {
    using Click = std::pair<int, int>;  ///< The dialog's id and the item's.

    void DialogButtonClicked(int dialogId, int itemId, int /*button*/) override {
        clicks.emplace_back(dialogId, itemId);
    }

    std::vector<Click> clicks;
};

/// A running game with enciphering off, a small skin and its art.
///
/// The skin has a font for all labels, and the control sections [frame] (a background that fades in and out),
/// [ok] and [cancel] (ids and exit codes 1 and 2, for Enter and Esc, pinned to the bottom corners). The art is
/// art/frame.png (3 x 3 tiles of 10), art/button.png (4 frames of 60 x 20), art/small.png (4 frames of 16 x 16),
/// art/htrack.png (100 x 10), art/vtrack.png (10 x 60) and art/knob.png (10 x 10).
class StockFixture : public SceneFixture {
protected:
    static constexpr uint32_t kFadeMs = 50;

    void SetUp() override {
        WriteSkin();
        Start();
    }

    /// For a `SetUp` of your own that starts the game with other options.
    static void WriteSkin() {
        ConfigFile::TurnEncryption(false);
        WritePng("art/frame.png", Outlined(SolidPicture(30, 30, 'B')), PngKind::Rgb);
        WritePng("art/button.png", ButtonSheet(60, 20), PngKind::Rgb);
        WritePng("art/small.png", ButtonSheet(16, 16), PngKind::Rgb);
        WritePng("art/htrack.png", Outlined(SolidPicture(100, 10, 'C')), PngKind::Rgb);
        WritePng("art/vtrack.png", Outlined(SolidPicture(10, 60, 'C')), PngKind::Rgb);
        WritePng("art/knob.png", Outlined(SolidPicture(10, 10, 'Y')), PngKind::Rgb);
        WriteFile("cfg/skin.cfg", "[controllabel]\ncol=255,255,255\nshadowdepth=0\n" + FontKeys() +
                                      "[frame]\ntype=background\nimg=art/frame.png\ntilecols=3\ntilerows=3\nfadetime=" +
                                      std::to_string(kFadeMs) +
                                      "\n[ok]\ntype=button\nimg=art/button.png\nid=1\nexitcode=1\nenter=1\npin=9\n"
                                      "[cancel]\ntype=button\nimg=art/button.png\nid=2\nexitcode=2\nesc=1\npin=10\n");
    }

    /// The lines that give a section a font.
    static std::string FontKeys(int size = 14) {
        return std::string("font=") + kFontPath + "\nfontsize=" + std::to_string(size) + "\n";
    }

    /// The section [dialog] of a layout, with the skin's frame and the further control sections `controls`.
    static std::string DialogSection(int width, int height, const std::vector<std::string>& controls = {}) {
        std::string text = "[dialog]\ncontrols=controls\nminsize=" + std::to_string(width) + "," +
                           std::to_string(height) + "\n[controls]\nframe=frame\n";
        for (const std::string& control : controls) text += Cat(control, "=", control, "\n");
        return text;
    }

    /// Writes `text` to `path`, and opens it with the skin behind it.
    template <typename Layout>
    std::unique_ptr<Layout> OpenLayout(const std::string& path, const std::string& text) {
        WriteFile(path, text);
        return std::make_unique<Layout>(Debug::S2WS(path), App().GetThemeConfig(), false);
    }

    /// Lays the dialog out and shows it, as the shell does, and waits until it takes input.
    void Open(CastMemberDialogResizable& dialog, ConfigFile* layout) {
        dialog.Init(layout, u"dialog");
        dialog.Show(0, 0, -1, -1, false, 200);
        Settle();
    }

    /// Lets fades end, and the time pass for which a cast ignores presses after a dialog has opened.
    void Settle() { RunFor(400); }

    /// Clicks near the item's top-left corner.
    void ClickItem(const DialogItem* item) {
        ASSERT_NE(item, nullptr);
        Click(item->GetScreenX() + 5, item->GetScreenY() + 5);
    }
    void ClickItem(CastMemberDialog& dialog, int id) { ClickItem(dialog.GetItemByID(id)); }

    /// What the dialog's items show, in adding order, leaving out those with no text.
    static std::vector<std::u16string> Texts(const CastMemberDialog& dialog) {
        std::vector<std::u16string> texts;
        for (const DialogItem* item : dialog.GetItems()) {
            if (!item->GetText().empty()) texts.push_back(item->GetText());
        }
        return texts;
    }

private:
    static Picture Outlined(Picture picture) {
        for (std::string& row : picture) row.front() = row.back() = 'W';
        std::ranges::fill(picture.front(), 'W');
        std::ranges::fill(picture.back(), 'W');
        picture[0][0] = 'M';  // The colour key, wherever one is taken from the corner.
        return picture;
    }

    /// Green, then pressed yellow, pointed-at cyan and inactive black.
    static Picture ButtonSheet(int w, int h) {
        Picture sheet(h);
        for (const char look : {'G', 'Y', 'C', 'K'}) {
            const Picture frame = Outlined(SolidPicture(w, h, look));
            for (int y = 0; y < h; ++y) sheet[y] += frame[y];
        }
        return sheet;
    }
};

}  // namespace Kv::Test
