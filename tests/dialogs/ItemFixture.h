/*
 * Paints single dialog items off screen and compares the pixels with an expected drawing. SetUp
 * starts the scene and builds the dialog that gives items their font and listener; Painted renders
 * one item on a black canvas, Write draws the expected text on another, and SamePixels compares
 * the two. What items report to the fixture is collected in reports.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/TextSurface.h"
#include "support/Fonts.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {

/// A dialog at (100, 100) that is not shown, and a black canvas on which to paint its items one by one.
class ItemFixture : public SceneFixture, public DialogListener {
protected:
    static constexpr int kOrigin = 100;

    void SetUp() override {
        Start();
        font = std::make_unique<Font>(kMonoFontFile, 14);
        dialog = new CastMemberDialog(&Stage(), 1, nullptr, this);
        dialog->InitTextFont(font.get(), Color::White(), 0, Color::Blue());
        dialog->Move(kOrigin, kOrigin, false);
    }
    // The dialog goes before the font and the images, which it is given as plain pointers. A test
    // may have deleted the dialog already; the weak pointer is then null and the delete does
    // nothing.
    void TearDown() override {
        delete dialog.Get();
        font.reset();
        images.clear();
        Shutdown();
    }

    using DialogListener::DialogItemSet;
    // Item 3 switched on with value 1 becomes "3/1 on". The entry is stored before onReport runs,
    // so the hook already sees it.
    void DialogItemSet(int, int itemId, int value, bool on) override {
        reports.push_back(std::to_string(itemId) + "/" + std::to_string(value) + (on ? " on" : " off"));
        if (onReport) onReport();
    }

    // The canvas is released to the image, and ForceCanvasDelete makes the image free it. The
    // fixture owns the image, so callers must not delete the pointer.
    Image* NewImage(const Picture& picture) {
        Image* image = images.emplace_back(std::make_unique<Image>(MakeCanvas(picture, kRgb32).release())).get();
        image->ForceCanvasDelete();
        return image;
    }

    static std::unique_ptr<Canvas> BlankCanvas() { return MakeCanvas(SolidPicture(200, 120, 'K'), kRgb32); }

    static std::unique_ptr<Canvas> Painted(DialogItem& item, bool active = true) {
        auto canvas = BlankCanvas();
        item.SetDirty();
        item.Paint(canvas.get(), 0, 0, active);
        return canvas;
    }

    /// Draws what an item is expected to draw.
    void Write(Canvas& canvas, const std::u16string& text, int x, int y, const Color& color = Color::White()) {
        TextSurface(text, font.get(), color, 255, 0).Blit(&canvas, x, y);
    }
    int Width(const std::u16string& text) const { return font->TextDim(text).w; }
    int LineHeight() const { return TextSurface(u"L", font.get(), Color(), 255, 0).GetH(); }

    // Walks the size of the actual canvas, so the expected one must be at least as large. Stops at
    // the first difference, row by row.
    static testing::AssertionResult SamePixels(const Canvas& actual, const Canvas& expected) {
        for (int y = 0; y < actual.GetH(); ++y) {
            for (int x = 0; x < actual.GetW(); ++x) {
                if (RgbAt(actual, x, y) == RgbAt(expected, x, y)) continue;
                return testing::AssertionFailure() << "the pixels differ at " << x << ", " << y;
            }
        }
        return testing::AssertionSuccess();
    }

    std::unique_ptr<Font> font;
    std::vector<std::unique_ptr<Image>> images;
    Weak<CastMemberDialog> dialog;
    std::vector<std::string> reports;
    std::function<void()> onReport;
};

}  // namespace Kv::Test
