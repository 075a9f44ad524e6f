/*
 * Decides whether a dialog item needs painting and draws it according to its type, from image
 * frames, text or a filled line. Paint checks the dirty flag and the visibility, then Draw picks
 * the drawing method. Buttons and checkable items work out _frame from their state just before
 * DrawImg cuts that frame out of the image. SetImage and SetFrame mark the item dirty, so their
 * change shows at a later Paint.
 */
#include <algorithm>
#include <utility>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/SdlSurface.h"
#include "graphics/TextSurface.h"

namespace ItemType = Kv::ItemType;

namespace {

constexpr int kNormalFrame = 0;
constexpr int kOnFrame = 1;
constexpr int kHighlightFrame = 2;
constexpr int kInactiveButtonFrame = 3;
constexpr int kInactiveOffFrame = 2;
constexpr int kInactiveOnFrame = 3;
/// A custom button with fewer frames has no looks to choose from.
constexpr int kMinStateFrames = 3;

constexpr int kInputIndent = 2;
constexpr int kListIndent = 10;

// A surface that must be locked may have no pixels until it is, so a null pixel pointer alone does
// not rule it out.
bool CanDrawOn(const Canvas* canvas) {
    const SDL_Surface* surface = canvas ? canvas->GetSurface() : nullptr;
    return surface && (surface->pixels || SDL_MUSTLOCK(surface));
}

}  // namespace

// A hidden item returns before the flag is cleared, so it stays dirty and is drawn once it shows.
// A canvas that cannot be drawn on still clears the flag, and the result is then false.
bool DialogItem::Paint(Canvas* canvas, int ox, int oy, bool active) {
    if (!_dirty || !_visible || (_dialog && _dialog->HidesScrollControl(this))) return false;

    const bool drawable = CanDrawOn(canvas);
    if (drawable) Draw(canvas, ox, oy, active);
    _dirty = false;
    return drawable;
}

void DialogItem::Draw(Canvas* canvas, int ox, int oy, bool active) {
    switch (_type) {
        case ItemType::Text:
        case ItemType::ClickableText: return DrawText(canvas, ox, oy, GetOffsetX(), 0);
        case ItemType::Line:
            _paintRect.Set(_x + ox, _y + oy, _lineW, _lineH);
            if (!_paintRect.IsEmpty()) canvas->FillRect(_paintRect, _color);
            return;
        case ItemType::Button:
        case ItemType::CustomButton: _frame = ButtonFrame(active); return DrawImg(canvas, ox, oy);
        case ItemType::CheckBox:
        case ItemType::RadioButton: return DrawCheckable(canvas, ox, oy);
        case ItemType::Image:
        case ItemType::Icon: return DrawImg(canvas, ox, oy);
        case ItemType::TextInput: return DrawTextInput(canvas, ox, oy, kInputIndent, 0);
        case ItemType::ListBox: return DrawListBox(canvas, ox, oy, kListIndent, 0);
        case ItemType::Slider: return DrawSlider(canvas, ox, oy);
        case ItemType::TextBox: return DrawTextBox(canvas, ox, oy);
        default: return;
    }
}

// The order of the checks is the priority: the inactive look beats all others, and without
// `active` a highlighted button still looks normal. A custom button keeps its inactive look in its
// last frame, so with 5 frames that is frame 4.
int DialogItem::ButtonFrame(bool active) const {
    const bool custom = _type == ItemType::CustomButton;
    if (custom && _frames < kMinStateFrames) return _frame;

    if (_inactive) return custom ? _frames - 1 : kInactiveButtonFrame;
    if (!active) return kNormalFrame;
    if (_highlighted) return kHighlightFrame;
    return _state ? kOnFrame : kNormalFrame;
}

void DialogItem::DrawCheckable(Canvas* canvas, int ox, int oy) {
    if (_inactive) {
        _frame = _state ? kInactiveOnFrame : kInactiveOffFrame;
    } else {
        _frame = _state ? kOnFrame : kNormalFrame;
    }
    DrawImg(canvas, ox, oy);

    const int fontHeight = _font ? _font->GetH() : 0;
    // DrawText subtracts its last argument, so a negative one moves the label down. A font 12 high
    // beside a frame 20 high gives (12 - 20) / 2 = -4, which centres the label 4 pixels lower.
    DrawText(canvas, ox, oy, _indent + _frameW, (fontHeight - _frameH) / 2 - _labelYOffset);
}

void DialogItem::DrawImg(Canvas* canvas, int ox, int oy) {
    if (!canvas || !_image) return;

    _paintRect.Set(_x + ox, _y + oy, _frameW, _frameH);
    const Kv::ScopedClip clip(*canvas, &_paintRect);

    // Other items, and the game, may be showing the same image.
    Kv::Rectangle& source = *_image->GetSrcRect();
    // Frame 2 of frames 40 pixels wide starts at x 80, and _row selects the height in the same
    // way.
    const Kv::Rectangle saved = std::exchange(
        source,
        Kv::Rectangle(Kv::WrappingMultiply(_frame, _frameW), Kv::WrappingMultiply(_row, _frameH), _frameW, _frameH));
    _image->Blit(canvas, _x + ox, _y + oy);
    source = saved;
}

void DialogItem::RedrawBackground() {
    if (_dialog) _dialog->UpdateBackground();
}

void DialogItem::RepaintAll() {
    if (_dialog) _dialog->RepaintAll(nullptr);
}

void DialogItem::Changed() {
    SetDirty();
    RepaintAll();
}

void DialogItem::SetAlpha(int alpha) {
    const bool picture = _type == ItemType::Image || _type == ItemType::Icon;
    if (_image && (picture || IsButton() || IsCheckable())) _image->SetAlpha(alpha);

    if (_type != ItemType::Text && !IsCheckable()) return;
    if (_shadowSurface) _shadowSurface->SetAlpha(alpha);
    if (_textSurface) _textSurface->SetAlpha(alpha);
}

void DialogItem::SetImage(Image* image) {
    _image = image;
    // The frame size is worked out here from the current _frames, so SetFrameCount has to come
    // before SetImage. An image 120 pixels wide with 3 frames gives a _frameW of 40.
    _frameW = image ? image->GetSurfaceW() / _frames : 0;
    _frameH = image ? image->GetSurfaceH() / _rows : 0;
    SetDirty();
}

void DialogItem::SetFrameCount(int frames) {
    // Never below 1, because SetImage divides by it.
    _frames = std::max(frames, 1);
}

void DialogItem::SetFrame(int frame, int row) {
    _frame = frame;
    _row = row;
    Changed();
}

void DialogItem::SetLine(int w, int h, const Color& color) {
    _lineW = w;
    _lineH = h;
    _color = color;
}
