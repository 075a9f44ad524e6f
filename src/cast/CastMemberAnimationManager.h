#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/SceneHost.h"
#include "cast/CastMemberImage.h"
#include "foundation/Api.h"
#include "foundation/Dimension.h"

class Korvane;

/// A sprite that shows a whole second scene, and is moved, scaled and rotated like any other.
///
/// Put members on `GetSecondaryAnim()->GetCast()`; they die with this member. The scene runs once it is started,
/// while the member is visible on the application's current cast or in a scene nested in it. It gets pointer events
/// first, and the member itself handles those that it leaves.
///
/// Scenes are drawn in the order in which they were started. A scene that was started after the nested scene around
/// it therefore shows each change one frame later.
class KORVANE_API CastMemberAnimationManager : public CastMemberImage, public Kv::SceneHost {
public:
    /// The scene's background, and so its size, is the image registry's sheet `key`.
    CastMemberAnimationManager(Korvane* app, Cast* cast, const std::u16string& key, int x, int y, int priority,
                               bool startAtOnce);
    /// `background` is not owned.
    CastMemberAnimationManager(Korvane* app, Cast* cast, Image* background, int x, int y, int priority,
                               bool startAtOnce);
    /// A scene that is transparent wherever it has no member.
    CastMemberAnimationManager(Korvane* app, Cast* cast, const Dimension& size, int x, int y, int priority,
                               bool startAtOnce);
    ~CastMemberAnimationManager() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::NestedScene; }

    virtual void StartAnimationManager();
    virtual void StopAnimationManager();
    /// The colour that stands for "nothing here" in a scene made from a size.
    virtual Color GetBackgroundColor() const { return {1, 2, 3, 255}; }
    /// A surface for the caller: 32 bits with alpha for `Canvas::kPerPixelFormat`, otherwise in the member's format.
    virtual SDL_Surface* CreateSurface(int w, int h, SDL_PixelFormat* format);
    using CastMemberImage::Init;
    /// Builds the scene, in place of any earlier one. Without a usable background or size it shows nothing.
    virtual void Init();

    CastMember* GetHostMember() override { return this; }
    /// Owned by the member; never null.
    AnimationManager* GetSecondaryAnim() override { return _scene.get(); }
    Cast* GetTopmostCast() override;
    bool Active() override { return GetCast() && IsVisible(); }
    /// Has the outer scene repaint what the nested one has repainted.
    void SceneRendered() override;

    /// Ignored: the member always shows its scene.
    void SetImage(Image* image) override;
    void Paint(Canvas* canvas, Kv::Rectangle* clip) override;
    void Animate(uint32_t now) override;
    void Move(int x, int y, bool notify) override;
    bool ForceOnScreen(bool apply) override;
    void OnPause() override;
    void OnResume() override;
    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseMove(int x, int y, bool inside) override;

private:
    struct Source {
        std::u16string key;
        Kv::Weak<Image> image;
        Dimension size;
    };

    CastMemberAnimationManager(Korvane* app, Cast* cast, int x, int y, int priority, bool startAtOnce, Source source);

    Image* PrepareBackground();
    Image& NewOwnBackground(const Dimension& size);
    Image& Unkeyed(Image& background);
    void ShowScene(Image& background, bool keyed, bool rle);
    void DestroyScene();
    Kv::Rectangle ToOuterScene(const Kv::Rectangle& rect) const;
    void PlaceScene(int x, int y);

    Korvane* _app;
    Source _source;
    bool _startAtOnce;
    bool _imageSet = true;
    bool _scaledStale = false;
    Kv::Weak<Image> _ownBackground;  // Owned, unless the nested cast is told to delete it.
    std::unique_ptr<AnimationManager> _scene;
};
