/*
 * Paints the frame of a resizable dialog on a new canvas and makes it the back image. PaintFrame
 * runs the background, edge and corner steps, which name the parts they want, and PaintPatches
 * turns each part into a tile of the sheet and the pixels where it goes. PaintExtras later draws
 * combined controls and text onto the same canvas, so it has to follow both PaintFrame and the
 * placing of the text.
 */
#include <vector>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "dialogs/controls/ControlBackground.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

namespace {

/// The frame of a dialog that has no tiles. The default text colours can be read on it.
constexpr Color kPlainFill{224, 224, 224};

/// One of the three parts of a frame along an axis.
enum class Part { Start, Middle, End };

/// One axis of a frame: the pixels that it spans, and the tile sheet along it.
struct Axis {
    // The pixels run from `from` up to, but not including, `to`.
    int from;
    int to;
    int tileSize;
    int tilesInSheet;

    int SheetIndex(Part part) const {
        // A sheet of three tiles gives 0, 1 and 2 for start, middle and end. A single tile gives 0
        // for all three, so the same image serves for every part.
        if (part == Part::Start) return 0;
        return part == Part::Middle ? tilesInSheet / 2 : Kv::WrappingSubtract(tilesInSheet, 1);
    }

    std::vector<int> Places(Part part) const {
        if (part == Part::Start) return {from};
        if (part == Part::End) return {to - tileSize};

        std::vector<int> places;
        // From 0 to 100 with tiles of 20, the middle goes to 20, 40 and 60, the start to 0 and the
        // end to 80. From 0 to 90 the last middle tile, at 60, runs 10 pixels into the end tile at
        // 70. A span of two tiles or less has no middle.
        for (int place = from + tileSize; place < to - tileSize; place += tileSize) places.push_back(place);
        return places;
    }
};

struct Patch {
    Part across;
    Part down;
};

/// Paints the patches in order. The frame spans `width` pixels, from `top` to `bottom`.
void PaintPatches(const ControlBackground* background, Canvas* canvas, int width, int top, int bottom,
                  std::initializer_list<Patch> patches) {
    // A tile size below 1 must not get past this, because Places steps by it and would never reach
    // the end.
    if (!background || background->GetW() < 1 || background->GetH() < 1) return;

    const Axis across{0, width, background->GetW(), background->tileColumns};
    const Axis down{top, bottom, background->GetH(), background->tileRows};
    for (const Patch& patch : patches) {
        // The frame is a setting of the shared tile image, so it has to be chosen anew for each
        // patch before its tiles are drawn.
        background->tileImage->SetFrame(across.SheetIndex(patch.across), down.SheetIndex(patch.down));
        const std::vector<int> columns = across.Places(patch.across);
        for (const int y : down.Places(patch.down)) {
            // A negative header or footer takes the frame beyond the canvas, however far.
            if (y + down.tileSize <= 0 || y >= canvas->GetH()) continue;
            for (const int x : columns) {
                CastMemberDialog::AlphaBackgroundBlitDispatcher(background->tileImage, canvas, x, y);
            }
        }
    }
}

bool IsBaked(const Control& control) {
    // Other kinds of control stay live even when they are marked to be combined.
    return control.combine && (control.kind == ControlKind::Animation || control.kind == ControlKind::Label);
}

}  // namespace

Image* CastMemberDialogResizable::TileImage() {
    const ControlBackground* background = GetBackgroundControl();
    return background ? background->tileImage : nullptr;
}

bool CastMemberDialogResizable::UsesTiles() {
    const ControlBackground* background = GetBackgroundControl();
    return background && (background->tileColumns > 1 || background->tileRows > 1);
}

Canvas* CastMemberDialogResizable::PaintFrame(int width, int height, int header, int footer) {
    Canvas* canvas = NewFrameCanvas(width, height, header > 0 || footer > 0);
    canvas->SetName(u"CastMemberDialogResizable Canvas");
    PaintBackground(canvas, width, height, header, footer);
    PaintEdges(canvas, width, height, header, footer);
    PaintCorners(canvas, width, height, header, footer);

    // The caller goes on drawing on the returned canvas, which is the one behind this image, so
    // the pointer is good only as long as `_backgroundImage` is. `_backImage` refers to the same
    // image, which is what lets Show accept the dialog.
    _backgroundImage = std::make_unique<Image>(canvas, Kv::Rectangle(0, 0, width, height));
    _backgroundImage->ForceCanvasDelete();
    _backImage = _backgroundImage.get();
    return canvas;
}

Canvas* CastMemberDialogResizable::NewFrameCanvas(int width, int height, bool hasBands) {
    if (AlphaBlendedDialogBackgroundsEnabled()) return new Canvas(width, height, Canvas::kPerPixelFormat);

    auto* canvas = new Canvas(width, height, GetSWPixelFormat());
    const ControlBackground* background = GetBackgroundControl();
    if (background && (hasBands || background->HasColorKey())) {
        // The painting steps work between the header and the footer, so the bands keep this fill
        // colour, and making it the transparent one lets the screen show through them.
        canvas->Clear(background->fillColor);
        UseTransparentBackground(background->fillColor);
    }
    return canvas;
}

void CastMemberDialogResizable::PaintBackground(Canvas* canvas, int width, int height, int header, int footer) {
    if (TileImage()) {
        PaintPatches(GetBackgroundControl(), canvas, width, header, height - footer, {{Part::Middle, Part::Middle}});
    } else if (height > header + footer) {
        // The last two values are a width and a height, not a corner: a height of 120 with a
        // header of 10 and a footer of 15 leaves 95 rows.
        canvas->FillRect(Kv::Rectangle(0, header, width, height - header - footer), kPlainFill);
    }
}

void CastMemberDialogResizable::PaintEdges(Canvas* canvas, int width, int height, int header, int footer) {
    // Follows the background, so that the edges cover middle tiles that run into them.
    PaintPatches(GetBackgroundControl(), canvas, width, header, height - footer,
                 {{Part::Middle, Part::Start},
                  {Part::Middle, Part::End},
                  {Part::Start, Part::Middle},
                  {Part::End, Part::Middle}});
}

void CastMemberDialogResizable::PaintCorners(Canvas* canvas, int width, int height, int header, int footer) {
    // Painted last, because edge tiles can run into the corners when the frame is not a whole
    // number of tiles.
    PaintPatches(
        GetBackgroundControl(), canvas, width, header, height - footer,
        {{Part::Start, Part::Start}, {Part::End, Part::Start}, {Part::End, Part::End}, {Part::Start, Part::End}});
}

void CastMemberDialogResizable::PaintExtras(Canvas* canvas) {
    // Collected first, because BakeControl erases from `_controls` and would upset a loop over it.
    std::vector<Control*> baked;
    for (const auto& control : _controls) {
        if (IsBaked(*control)) baked.push_back(control.get());
    }
    for (Control* control : baked) BakeControl(*control, canvas);

    if (!_textCombine) return;
    for (DialogItem* line : _textItems) {
        if (line) line->DrawText(canvas, 0, 0, line->GetOffsetX(), 0);
    }
    // Each call takes out one entry, so counting down keeps the index within the shrinking list.
    // An entry whose item is gone is taken out as well.
    for (size_t i = _textItems.size(); i > 0; --i) RemoveElementFromTextItems(_textItems[i - 1]);
}

void CastMemberDialogResizable::BakeControl(Control& control, Canvas* canvas) {
    if (DialogItem* item = control.GetItem()) {
        if (control.kind == ControlKind::Animation) {
            item->DrawImg(canvas, 0, 0);
        } else {
            item->DrawText(canvas, 0, 0, 0, 0);
        }
        RemoveElementFromItems(item);
    }
    // Destroys the control that the reference stands for, so it has to be the last step.
    RemoveControl(&control);
}
