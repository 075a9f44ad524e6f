#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cast/Cast.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "foundation/ConfigFile.h"
#include "foundation/Utf.h"
#include "support/Fonts.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {

/// Writes down what a dialog reports.
struct ReportLog : DialogListener {
    void DialogButtonClicked(int /*dialogId*/, int item, int button) override {
        lines.push_back(ToUtf8(Format(u"click %d by %d", item, button)));
    }
    void DialogItemSet(int /*dialogId*/, int item, int /*subId*/, const std::u16string& text) override {
        lines.push_back(ToUtf8(Format(u"text %d %s", item, text)));
    }
    void DialogItemSet(int /*dialogId*/, int item, int value, bool on) override {
        lines.push_back(ToUtf8(Format(u"set %d/%d %s", item, value, on ? u"on" : u"off")));
    }
    void DialogDetached(int /*dialogId*/) override { lines.emplace_back("detached"); }

    /// The reports since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

/// Builds dialogs from configurations. The theme gives labels a font, and these pictures exist:
/// - tiles.png: 3 x 3 tiles of 10 x 10, in the colours of `kTileColors`;
/// - button.png: four frames of 40 x 20, red, green, blue and yellow;
/// - box.png: four frames of 16 x 16, in the same colours.
class LayoutFixture : public SceneFixture {
protected:
    static inline const Picture kTileColors = {"RGB", "CWM", "YKG"};
    static inline const std::string kFontKeys = std::string("font=") + kFontPath + ";fontsize=14;";
    /// Long enough for the shortest fade, and for the cast to take presses again.
    static constexpr uint32_t kSettleMs = 400;

    void SetUp() override {
        WriteAssets();
        Start();
    }

    static void WriteAssets() {
        WriteConfig("cfg/skin.cfg", "[controllabel];" + kFontKeys);
        WritePng("tiles.png", Enlarged(kTileColors, 10, 10));
        WritePng("button.png", Enlarged({"RGBY"}, 40, 20));
        WritePng("box.png", Enlarged({"RGBY"}, 16, 16));
    }

    /// Each letter becomes a block of `w` x `h`.
    static Picture Enlarged(const Picture& picture, int w, int h) {
        Picture result;
        for (const std::string& row : picture) {
            std::string wide;
            for (const char letter : row) wide.append(w, letter);
            result.insert(result.end(), h, wide);
        }
        return result;
    }

    /// ";" divides the lines.
    static void WriteConfig(const std::string& path, std::string lines) {
        std::ranges::replace(lines, ';', '\n');
        WriteFile(path, lines + "\n");
    }

    ConfigFile* Config(const std::string& lines) {
        WriteConfig("layout.cfg", lines);
        return _configs.emplace_back(std::make_unique<ConfigFile>(u"layout.cfg", false, true)).get();
    }

    /// The cast deletes what the test does not.
    template <typename Dialog = CastMemberDialogResizable>
    Dialog* NewDialog() {
        return new Dialog(nullptr, &Stage(), 1, nullptr, &reports);
    }

    template <typename Dialog = CastMemberDialogResizable>
    Dialog* LayOut(const std::string& lines, const std::u16string& section = u"dialog") {
        auto* dialog = NewDialog<Dialog>();
        dialog->Init(Config(lines), section);
        return dialog;
    }

    void Open(CastMemberDialogResizable* dialog) {
        dialog->Show(0, 0, -1, -1, false, 0);
        RunFor(kSettleMs);
    }

    void TearDown() override {
        _configs.clear();
        Shutdown();
    }

    ReportLog reports;

private:
    std::vector<std::unique_ptr<ConfigFile>> _configs;
};

}  // namespace Kv::Test
