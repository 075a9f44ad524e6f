/*
 * Keeps a slider's value from 0 to 100 and converts it to and from the knob's place on the track.
 * SetSlider turns a pointer position into a value and tells the dialog, while DrawSlider turns the
 * value back into pixels. Both rely on KnobTravel, so the knob is drawn where the pointer put it,
 * apart from rounding.
 */
#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/SdlSurface.h"

namespace {

constexpr int kMaxValue = 100;

Dimension SizeOf(const Image* image) {
    return image ? Dimension(image->GetW(), image->GetH()) : Dimension();
}

void BlitClipped(Image* image, Canvas& canvas, const KvPoint& at, const Kv::Rectangle& area) {
    if (!image || area.IsEmpty()) return;
    const Kv::ScopedClip clip(canvas, &area);
    image->Blit(&canvas, at.x, at.y);
}

}  // namespace

void DialogItem::InitSlider(Image* left, Image* right, Image* knob, int value, bool horizontal, int knobMargin) {
    SetImage(left);
    // SetImage has set the frame size to 0 without a left image, so the right one gives the track
    // its size.
    if (!left) {
        _frameW = SizeOf(right).w;
        _frameH = SizeOf(right).h;
    }
    _rightImage = right;
    _knobImage = knob;
    _sliderValue = value;
    _horizontal = horizontal;
    _knobMargin = knobMargin;
}

int DialogItem::KnobTravel() const {
    const Dimension knob = SizeOf(_knobImage);
    return (_horizontal ? _frameW - knob.w : _frameH - knob.h) - _knobMargin;
}

int DialogItem::SetSlider(int x, int y) {
    const Dimension knob = SizeOf(_knobImage);
    const int travel = KnobTravel();
    // The knob's place with its middle under the pointer. A horizontal knob is drawn half the margin along.
    const int position =
        _horizontal ? x - GetScreenX() - _knobMargin / 2 - knob.w / 2 : travel - (y - GetScreenY() - knob.h / 2);
    const int value = travel > 0 ? std::clamp(position, 0, travel) * kMaxValue / travel : 0;
    // An unchanged value neither repaints the slider nor calls SliderSet again.
    if (value == _sliderValue) return value;

    _sliderValue = value;
    SetDirty();
    if (_dialog) _dialog->SliderSet(_id, value);
    return value;
}

void DialogItem::DrawSlider(Canvas* canvas, int ox, int oy) {
    if (!canvas) return;

    const Kv::Rectangle track = _paintRect.Set(_x + ox, _y + oy, _frameW, _frameH);
    const Kv::ScopedClip clip(*canvas, &track);
    RedrawBackground();

    const int along = (_horizontal ? _sliderValue : kMaxValue - _sliderValue) * KnobTravel() / kMaxValue;
    // The knob's width serves for both orientations.
    const int splitAt = _knobMargin / 2 + along + SizeOf(_knobImage).w / 2;
    // Both images are drawn from the track's origin and only clipped at the split, so neither
    // shifts as the knob moves. The clamp keeps both parts inside the track.
    const int split = std::clamp(splitAt, 0, _horizontal ? _frameW : _frameH);

    if (_horizontal) {
        BlitClipped(_image, *canvas, track, {track.x, track.y, split, track.h});
        BlitClipped(_rightImage, *canvas, track, {track.x + split, track.y, track.w - split, track.h});
        BlitClipped(_knobImage, *canvas, {track.x + _knobMargin / 2 + along, track.y + _indent}, track);
    } else {
        BlitClipped(_image, *canvas, track, {track.x, track.y, track.w, split});
        BlitClipped(_rightImage, *canvas, track, {track.x, track.y + split, track.w, track.h - split});
        BlitClipped(_knobImage, *canvas, {track.x + _indent, track.y + along}, track);
    }
}
