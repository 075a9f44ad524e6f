#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>

#include "cast/CastMemberImage.h"
#include "foundation/Api.h"

/// The game's mouse cursor. Its cast keeps it apart from the other members, paints it last, and does not delete it.
///
/// `Move` takes the position of the pointer, while `GetX` and `GetY` answer the corner of the image.
class KORVANE_API CastMemberCursor : public CastMemberImage {
public:
    enum Kind : int { Arrow = 1, Hand = 2, Wait = 3, Custom = 4 };
    static constexpr int kPriority = -99;

    /// Takes ownership of the images of the arrow, the hand and the wait cursor. Hot spots are in image pixels. A
    /// kind shows each frame for its interval, and rests for its end pause after each pass.
    CastMemberCursor(Cast* cast, Image* image1, KvPoint hot1, Image* image2, KvPoint hot2, Image* image3, KvPoint hot3,
                     int endPause1, int endPause2, int endPause3, int interval1, int interval2, int interval3);
    ~CastMemberCursor() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Cursor; }

    /// Shows a `Kind` and starts its frames. Any other number, or `Custom` without an image, is the arrow.
    virtual void SetCursor(int kind);
    virtual int GetCursor() const { return _kind; }
    /// `image` is not owned.
    virtual void InitCustomCursor(Image* image, KvPoint hot, int unused);

    /// Where the hot spot is; (-100, -100) until the first `Move`.
    KvPoint GetPointerPosition() const;
    /// Makes `hot`, times the member's scale, the offset from the image's corner to the pointer.
    virtual void SetOriginToScale(KvPoint hot);
    /// Confines the pointer. The width and height of `limits` stand for the right and bottom edges; null lifts them.
    virtual void SetCursorRect(const SDL_Rect* limits);
    /// On a letterboxed screen, confines the pointer to the game's picture.
    void ConfineToLetterbox();

    /// Puts the hot spot at (x, y), but never the image left of or above the canvas.
    void Move(int x, int y, bool notify) override;
    int GetScaledX() const override { return GetX(); }
    int GetScaledY() const override { return GetY(); }
    void Animate(uint32_t now) override;
    using CastMemberImage::UseTransparentBackground;
    void UseTransparentBackground() override;

    /// The priority is always `kPriority`.
    void SetPriority(int priority, bool force) override;
    /// Does nothing, because the cast repaints the cursor's area in every frame.
    void SetDirtyRect() override {}
    using CastMemberImage::SetScale;
    /// Does nothing; the form with both axes scales the cursor.
    virtual void SetScale(float /*scale*/) {}

private:
    struct Shape {
        Kv::Weak<Image> image;
        KvPoint hotSpot;
        int endPause = 0;
        int interval = 0;
    };

    struct Limits {
        int left, top, right, bottom;
    };

    Shape& ShapeOf(int kind);

    int _kind = Arrow;
    KvPoint _origin;
    std::array<Shape, Custom> _shapes;
    std::optional<Limits> _limits;
};
