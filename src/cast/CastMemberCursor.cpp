/*
 * Shows one of four cursor shapes and keeps its hot spot on the pointer. `SetCursor` chooses a
 * shape and starts its frames, `Animate` recomputes `_origin` from that shape's hot spot and the
 * current scale, and `Move` subtracts `_origin` from the pointer's position to place the image. A
 * change of shape or scale therefore reaches the position with the first `Move` after the next
 * `Animate`.
 */
#include "cast/CastMemberCursor.h"

#include <algorithm>

#include "cast/Cast.h"
#include "foundation/Numbers.h"
#include "graphics/Image.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

namespace {

/// Where the cursor waits, off the screen, for the first pointer event.
constexpr KvPoint kParked(-100, -100);
// Stands for "no end" in `Loop`, which takes a number of passes.
constexpr int kEndlessPasses = 999999999;

}  // namespace

// The base does not adopt `image1` but keeps a copy, so `_shapes` goes on holding the originals
// that the destructor deletes.
CastMemberCursor::CastMemberCursor(Cast* cast, Image* image1, KvPoint hot1, Image* image2, KvPoint hot2, Image* image3,
                                   KvPoint hot3, int endPause1, int endPause2, int endPause3, int interval1,
                                   int interval2, int interval3)
    : CastMemberImage(cast, image1, kParked.x, kParked.y, 1, false),
      _shapes{{{image1, hot1, endPause1, interval1},
               {image2, hot2, endPause2, interval2},
               {image3, hot3, endPause3, interval3},
               {}}} {
    SetName(u"CastMemberCursor");
    CastMemberCursor::SetPriority(kPriority, true);
    _highestPriorityOnDrag = false;
    CastMember::Show();
}

CastMemberCursor::~CastMemberCursor() {
    // First, because the shapes' images may take their sheets with them.
    CastMemberImage::DeleteImage();
    // `Custom` is left out because its image belongs to the caller.
    for (const int kind : {Arrow, Hand, Wait}) delete ShapeOf(kind).image.Get();
}

// Kinds count from 1 and the array from 0, so `Wait` (3) is entry 2. `kind` must be one of the
// four.
CastMemberCursor::Shape& CastMemberCursor::ShapeOf(int kind) {
    return _shapes[kind - Arrow];
}

void CastMemberCursor::SetCursor(int kind) {
    const bool exists = kind == Hand || kind == Wait || (kind == Custom && ShapeOf(Custom).image);
    _kind = exists ? kind : Arrow;

    const Shape& shape = ShapeOf(_kind);
    SetImage(shape.image);
    // The new image has neither the colour key nor the scale of the old one.
    if (_transparentBackground) UseTransparentBackground();
    if (!ScaleIsFullSize()) SetScale(_scaleX, _scaleY);
    // An interval of 0 asks for no passes.
    Loop(shape.interval, shape.interval > 0 ? kEndlessPasses : 0, 0, shape.endPause);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
void CastMemberCursor::InitCustomCursor(Image* image, KvPoint hot, int /*unused*/) {
    // The pauses and the interval fall back to 0. If the custom cursor is already showing, its
    // picture changes with the next `SetCursor`.
    ShapeOf(Custom) = {image, hot};
}

// The shapes' images are changed as well as the copy on show, so that later copies come from
// images with transparency on.
void CastMemberCursor::UseTransparentBackground() {
    for (const Shape& shape : _shapes) {
        if (shape.image) shape.image->UseTransparency(true, false);
    }
    CastMemberImage::UseTransparentBackground();
}

KvPoint CastMemberCursor::GetPointerPosition() const {
    const KvPoint corner(GetX(), GetY());
    // `kParked` was set as a corner without a hot spot, so nothing is added to it.
    return corner == kParked ? corner : corner + _origin;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
void CastMemberCursor::SetOriginToScale(KvPoint hot) {
    // A hot spot of (8, 4) at a scale of 1.5 gives an origin of (12, 6).
    _origin.Set(Kv::ToInt(_scaleX * static_cast<float>(hot.x)), Kv::ToInt(_scaleY * static_cast<float>(hot.y)));
}

void CastMemberCursor::SetCursorRect(const SDL_Rect* limits) {
    _limits.reset();
    // The origin of this moment is built into the right and bottom edges; a later change of shape
    // or scale does not update them.
    if (limits) _limits = {limits->x, limits->y, limits->w - _origin.x, limits->h - _origin.y};
}

void CastMemberCursor::ConfineToLetterbox() {
    if (!SDL_VideoWrapper::IsWideScreen()) return;

    const SDL_Rect picture =
        Kv::MakeSdlRect(0, 0, SDL_VideoWrapper::_desiredScreenX, SDL_VideoWrapper::_desiredScreenY);
    SetCursorRect(&picture);
}

void CastMemberCursor::Move(int x, int y, bool /*notify*/) {
    if (_limits) {
        x = std::min(std::max(x, _limits->left), _limits->right);
        y = std::min(std::max(y, _limits->top), _limits->bottom);
    }
    // Raising the pointer to at least the origin keeps the corner from going negative. With an
    // origin of (10, 5), a pointer at (4, 50) gives the corner (0, 45).
    const KvPoint corner = KvPoint(std::max(x, _origin.x), std::max(y, _origin.y)) - _origin;
    CastMemberImage::Move(corner.x, corner.y, false);
}

void CastMemberCursor::Animate(uint32_t now) {
    // The base call may end with the member deleted, so `self` is checked before its fields are
    // used.
    const Kv::Weak<CastMember> self = this;
    CastMemberImage::Animate(now);
    if (!self) return;

    // A custom image can be deleted by its owner while it is showing; the arrow's hot spot then
    // serves.
    const Shape& shape = ShapeOf(_kind == Custom && !ShapeOf(Custom).image ? Arrow : _kind);
    SetOriginToScale(shape.hotSpot);
    Repaint();
}

void CastMemberCursor::SetPriority(int /*priority*/, bool /*force*/) {
    SetPrevPri(kPriority);
    _priority = kPriority;
    // While it was being constructed, the cast took it for an ordinary member.
    if (_cast) {
        _cast->Remove(this, true);
        _cast->Add(this);
    }
    Repaint();
}
