/*
 * Embeds a whole animation scene in a cast member, so one animation can play inside another. Init
 * builds the background, draws it onto a surface and gives that surface to an inner
 * AnimationManager; the member's own image is a view of the same surface, so what the scene draws
 * is what the member shows. The app runs the scene while it is registered as a secondary manager.
 * After rendering, SceneRendered turns the scene's dirty areas into dirty areas of the outer
 * manager, and Paint rebuilds the scaled picture if it has gone stale. Position changes are copied
 * to the scene, and mouse events its cast has taken are not handled again by the member.
 */
#include "cast/CastMemberAnimationManager.h"

#include <algorithm>
#include <utility>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "foundation/Numbers.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/SdlSurface.h"

namespace {

constexpr Kv::PixelLayout kRedInLowestByte{32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

/// How one axis of the scene maps onto its scaled picture.
struct Axis {
    struct Span {
        int start, length;
    };

    // scale gives the nominal mapping, while the two sizes give the slightly different stretch
    // used in smoothing. Map covers both.
    float scale;
    int size;
    int scaledSize;

    /// The pixels of the picture that depend on these pixels of the scene.
    Span Map(int start, int length) const {
        constexpr int kRoundingSlack = 2;
        const int first = Kv::ToInt(static_cast<float>(start) * scale);
        // With scale 2, size 10 and scaledSize 20, scene pixel 3 of length 1 gives first 6 and end
        // 10. The stretch is 19/9, so the blended start is 4 + 1 = 5 and the blended end 8 + 2 =
        // 10: the span is start 5, length 5. Nothing is clamped, so a span at the edge can run
        // past the picture.
        const int end = first + Kv::ToInt(static_cast<float>(length) * scale + kRoundingSlack);

        // Smoothing stretches from the first pixel to the last, and blends each into both its neighbours.
        const double stretch = (scaledSize - 1.0) / std::max(size - 1, 1);
        // A one-pixel axis would divide by zero in the stretch without the lower bound of 1.
        // Taking the minimum here, and the maximum for the end, means blending can only widen the
        // span.
        const int firstBlended = std::min(first, Kv::ToInt((start - 1) * stretch) + 1);
        const int endBlended = std::max(end, Kv::ToInt((start + length) * stretch) + kRoundingSlack);
        return {firstBlended, endBlended - firstBlended};
    }
};

Image* ImageOwning(Canvas* canvas, const char16_t* name) {
    canvas->SetName(name);
    // The image is told to delete the canvas, so a caller has only the image to look after.
    auto* image = new Image(canvas);
    image->ForceCanvasDelete();
    return image;
}

Cast::TakenFlags TakenFlags(const AnimationManager* scene) {
    // Without a scene or a cast, default flags are returned, which lets the mouse handlers call
    // this at any time.
    return scene && scene->GetCast() ? scene->GetCast()->GetTakenFlags() : Cast::TakenFlags();
}

}  // namespace

CastMemberAnimationManager::CastMemberAnimationManager(Korvane* app, Cast* cast, const std::u16string& key, int x,
                                                       int y, int priority, bool startAtOnce)
    : CastMemberAnimationManager(app, cast, x, y, priority, startAtOnce, Source{key, nullptr, {}}) {}

CastMemberAnimationManager::CastMemberAnimationManager(Korvane* app, Cast* cast, Image* background, int x, int y,
                                                       int priority, bool startAtOnce)
    : CastMemberAnimationManager(app, cast, x, y, priority, startAtOnce, Source{{}, background, {}}) {}

CastMemberAnimationManager::CastMemberAnimationManager(Korvane* app, Cast* cast, const Dimension& size, int x, int y,
                                                       int priority, bool startAtOnce)
    : CastMemberAnimationManager(app, cast, x, y, priority, startAtOnce, Source{{}, nullptr, size}) {}

// The public constructors all end here, each filling one field of Source. The base starts with a
// null image because the real one exists only once Init has built the scene.
CastMemberAnimationManager::CastMemberAnimationManager(Korvane* app, Cast* cast, int x, int y, int priority,
                                                       bool startAtOnce, Source source)
    : CastMemberImage(cast, nullptr, x, y, priority, true),
      _app(app),
      _source(std::move(source)),
      _startAtOnce(startAtOnce) {
    CastMemberAnimationManager::Init();
}

CastMemberAnimationManager::~CastMemberAnimationManager() {
    // Weak references go first, so that nothing reached during the teardown can find this
    // half-destroyed member through one.
    ExpireWeakReferences();
    DestroyScene();
}

// Building the scene

void CastMemberAnimationManager::Init() {
    // Makes Init repeatable: an earlier scene is unregistered and freed before _source is used to
    // build the next.
    DestroyScene();

    Image* background = PrepareBackground();
    SDL_Surface* surface = background ? CreateSurface(background->GetW(), background->GetH(), nullptr) : nullptr;
    // Without a usable background the surface is null. The scene is still created, placed and, if
    // asked for, started, but the member gets no image.
    _scene = std::make_unique<AnimationManager>(_app, surface, false, false);
    _scene->SetHost(this);
    PlaceScene(GetX(), GetY());

    if (surface) {
        const ImageResource* sheet = background->GetImageResource();
        const bool keyed = !_source.size.IsEmpty() || (sheet && sheet->HasTransparency());
        // Both flags are read before Unkeyed runs, since that call may delete the background they
        // come from.
        const bool rle = background->GetCanvas()->HasRLE();
        ShowScene(Unkeyed(*background), keyed, rle);
    }
    if (_startAtOnce) StartAnimationManager();
}

/// Null when there is nothing to make a scene of.
Image* CastMemberAnimationManager::PrepareBackground() {
    // A key wins over a size, and a size over the caller's image. The first two create an image
    // this member owns; the caller's is only borrowed.
    if (!_source.key.empty()) {
        _ownBackground = new Image(_source.key, false);
    } else if (!_source.size.IsEmpty()) {
        NewOwnBackground(_source.size).GetCanvas()->Clear(GetBackgroundColor());
    }

    Image* background = _ownBackground ? _ownBackground : _source.image;
    return background && background->GetCanvasSurface() ? background : nullptr;
}

Image& CastMemberAnimationManager::NewOwnBackground(const Dimension& size) {
    _ownBackground = ImageOwning(new Canvas(size.w, size.h, nullptr), u"CastMemberAnimationManager Canvas - 1");
    return *_ownBackground;
}

/// Where a background has a colour key it would erase nothing, so the scene gets a copy without one.
Image& CastMemberAnimationManager::Unkeyed(Image& background) {
    if (!background.GetCanvas()->HasColorKey()) return background;

    // Holds the previous own background until the function returns, because it may be the very
    // image being copied. If the background was borrowed, this is null and the caller's image is
    // left alone.
    const std::unique_ptr<Image> replaced(_ownBackground.Get());
    Image& copy = NewOwnBackground({background.GetW(), background.GetH()});
    background.RawBlit(copy.GetCanvas(), 0, 0);
    return copy;
}

void CastMemberAnimationManager::ShowScene(Image& background, bool keyed, bool rle) {
    background.Blit(_scene->GetSurface(), 0, 0);
    _scene->GetCast()->SetBackground(&background);

    // The canvas shares the scene's surface instead of copying it, so later frames appear without
    // setting a new image.
    auto* view = new Canvas(Kv::ShareSurface(_scene->GetSurface()).release());
    // Reopens SetImage for exactly one call, the one on the next line.
    _imageSet = false;
    SetImage(ImageOwning(view, u"CastMemberAnimationManager Canvas - 2"));
    UseTransparency(keyed);
    if (keyed && rle) _image->UseTransparency(true, true);
    Show();
}

SDL_Surface* CastMemberAnimationManager::CreateSurface(int w, int h, SDL_PixelFormat* format) {
    // Apart from this special value the format argument is not consulted, and the surface follows
    // the app's software pixel format. The caller owns the result, which is null when that format
    // is unavailable.
    if (format == Canvas::kPerPixelFormat) return Kv::CreateSurface(w, h, kRedInLowestByte).release();

    const SDL_PixelFormat* own = GetSWPixelFormat();
    return own ? Kv::CreateSurface(w, h, Kv::PixelLayout::Of(*own)).release() : nullptr;
}

void CastMemberAnimationManager::DestroyScene() {
    if (!_scene) return;

    // The order matters: the cycle ends and the app lets go of the scene while it still exists,
    // and the background is deleted last because the scene's cast was given a pointer to it. The
    // class-qualified stop call bypasses any override in a subclass.
    if (Cast* cast = _scene->GetCast()) cast->EndAnimationCycle();
    CastMemberAnimationManager::StopAnimationManager();
    _scene.reset();
    delete _ownBackground.Get();
}

void CastMemberAnimationManager::SetImage(Image* image) {
    // Once an image is in place, further calls are ignored, so the view of the scene cannot be
    // swapped out from outside.
    if (!std::exchange(_imageSet, true)) CastMemberImage::SetImage(image);
}

// Running it

void CastMemberAnimationManager::StartAnimationManager() {
    _app->RegisterSecondaryAnimationManager(_scene.get(), true);
}

void CastMemberAnimationManager::StopAnimationManager() {
    _app->RegisterSecondaryAnimationManager(_scene.get(), false);
}

Cast* CastMemberAnimationManager::GetTopmostCast() {
    AnimationManager* manager = GetCast() ? GetAnimationManager() : nullptr;
    Kv::SceneHost* outer = manager ? manager->GetHost() : nullptr;
    // Scenes can be nested, so this climbs from host to host until it meets a manager that has
    // none.
    return outer ? outer->GetTopmostCast() : GetCast();
}

void CastMemberAnimationManager::Animate(uint32_t now) {
    // The base call may delete this member, so _rotation is read only if the weak reference still
    // holds.
    const Kv::Weak<CastMember> self = this;
    CastMemberImage::Animate(now);
    // SceneRendered adds no dirty areas for a rotated member, so it is repainted whole on each
    // tick here.
    if (self && _rotation != 0) Repaint();
}

void CastMemberAnimationManager::OnPause() {
    if (_scene) _scene->PauseMode(true, false);
}

void CastMemberAnimationManager::OnResume() {
    if (_scene) _scene->PauseMode(false, false);
}

// Showing it

void CastMemberAnimationManager::SceneRendered() {
    AnimationManager* outer = GetAnimationManager();
    // If nothing changed, the scaled picture stays valid and is not rebuilt.
    if (!outer || _scene->DirtyRectCount() == 0) return;

    _scaledStale = true;
    RefactorDropShadow();
    if (_rotation != 0) return;

    const auto repaint = [outer](const Kv::Rectangle& area) {
        outer->AddDirtyRect(area.x, area.y, area.w, area.h, false);
    };
    // These looks put a pixel of the scene somewhere else, or in two places.
    if (ShowDropShadow() || _skew > 0) return repaint(GetTotalScreenRect());

    for (const Kv::Rectangle* rect : _scene->GetDirtyRects()) {
        // A null entry has no area to map, so the member's whole screen rectangle is repainted.
        repaint(rect ? ToOuterScene(*rect) : GetTotalScreenRect());
    }
}

Kv::Rectangle CastMemberAnimationManager::ToOuterScene(const Kv::Rectangle& rect) const {
    const Axis::Span x = Axis{GetScaleX(), _scene->GetW(), GetScaledWidth()}.Map(rect.x, rect.w);
    const Axis::Span y = Axis{GetScaleY(), _scene->GetH(), GetScaledHeight()}.Map(rect.y, rect.h);
    // Continuing the example in Map, a member whose scaled X is 100 repaints from 105 for 5
    // pixels.
    return {GetScaledX() + x.start, GetScaledY() + y.start, x.length, y.length};
}

void CastMemberAnimationManager::Paint(Canvas* canvas, Kv::Rectangle* clip) {
    // Several renders between two paints cost a single rebuild. At full size the flag is simply
    // cleared, as the image already shows the scene's own surface.
    if (std::exchange(_scaledStale, false) && !ScaleIsFullSize()) {
        _scaledSurface.reset(CreateScaledSurface(_rotation, _scaleX, _scaleY, _useSmoothing));
        _scaledRect.SetDim(GetScaledWidth(), GetScaledHeight());
        RefactorDropShadow();
    }
    CastMemberImage::Paint(canvas, clip);
}

void CastMemberAnimationManager::PlaceScene(int x, int y) {
    if (!_scene) return;
    _scene->SetX(x);
    _scene->SetY(y);
}

void CastMemberAnimationManager::Move(int x, int y, bool notify) {
    PlaceScene(x, y);
    CastMemberImage::Move(x, y, notify);
}

bool CastMemberAnimationManager::ForceOnScreen(bool apply) {
    const bool touchedEdge = CastMemberImage::ForceOnScreen(apply);
    // The base may have shifted the member, so the scene is given whatever position resulted.
    PlaceScene(GetX(), GetY());
    return touchedEdge;
}

// The pointer

bool CastMemberAnimationManager::MouseDown(int x, int y, int button) {
    // In these four handlers a flag set by the scene's cast reports the event as handled and skips
    // the base handler, so one click does not act on both the scene and its container.
    return TakenFlags(_scene.get()).mouseDown || CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberAnimationManager::MouseUp(int x, int y, int button) {
    return TakenFlags(_scene.get()).mouseUp || CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberAnimationManager::MouseDrag(int x, int y) {
    return TakenFlags(_scene.get()).mouseDrag || CastMemberImage::MouseDrag(x, y);
}

bool CastMemberAnimationManager::MouseMove(int x, int y, bool inside) {
    return TakenFlags(_scene.get()).mouseMove || CastMemberImage::MouseMove(x, y, inside);
}
