/*
 * Paints sprites in three screen modes and compares the pixels with pictures, or with colours
 * worked out from the background. Some tests put sprites on the stage, run frames and probe the
 * screen. Others hand a sprite to Painted, which draws it on a small canvas where a letter stands
 * for one pixel, so that the expected result can be read as text. Sprites made by key take their
 * frames from the fixture's shared sheets, while View cuts its part out of a canvas that the test
 * made. The last test expects no fixed picture: it checks random changes against a full repaint.
 */
#include <random>

#include "cast/SpriteFixture.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;

// The depth goes to the scene and also picks the canvas format in Painted; preCut does no more
// than choose the usenewsetframe setting.
struct Mode {
    const char* name;
    int bitsPerPixel;
    bool preCut;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Mode.
// Failures then name the mode instead of dumping its bytes.
void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class SpritePaintTest : public SpriteFixture, public testing::WithParamInterface<Mode> {
protected:
    // Replaces the inherited SetUp without calling it, because that would start a scene with the
    // default options first.
    void SetUp() override {
        StartWithSheets({.bitsPerPixel = GetParam().bitsPerPixel,
                         .settings = GetParam().preCut ? "usenewsetframe=1" : "usenewsetframe=0"});
        Application::AllowDropShadows(true);
    }

    /// A sprite that views `part` of `canvas`.
    WatchedSprite& View(Canvas& canvas, const Rectangle& part, int x, int y) {
        // The Image is a local, so the sprite is told with the final false not to adopt it: an
        // adopted image is deleted by its sprite.
        Image view(&canvas, part);
        return *new WatchedSprite(&Stage(), &view, x, y, 5, false);
    }

    // Calls Paint directly, without the stage or its dirty rectangles, so the sprite's position
    // counts in pixels of the small canvas. A null clip leaves the whole canvas open to painting.
    static Picture Painted(CastMember& member, const Picture& under, Rectangle* clip = nullptr) {
        const auto canvas = MakeCanvas(under, GetParam().bitsPerPixel == 16 ? kRgb16 : kRgb32);
        member.Paint(canvas.get(), clip);
        return PictureOf(*canvas);
    }
};

TEST_P(SpritePaintTest, ScalesAboutItsCentreAndKeepsItsAlpha) {
    Canvas glass(u"glass.png", Canvas::kPerPixelFormat);
    WatchedSprite* sprites[] = {&Sprite(u"strip", 100), &Sprite(u"glass", 200), &Sprite(u"single", 300),
                                &View(glass, {0, 0, kSize, kSize}, 400, 100)};
    // Shares its frame with the sprite at 300 but is neither scaled nor faded. It must still be
    // opaque red below, which shows that the other's changes did not reach the shared sheet.
    Sprite(u"single", 500);
    for (WatchedSprite* sprite : sprites) {
        sprite->SetAlpha(128);
        sprite->SetScale(2, 0);
    }
    Frame();

    for (WatchedSprite* sprite : sprites) {
        // A 20-pixel sprite at x has its centre at x + 10, so at scale 2 it covers x - 10 to x +
        // 29. The probe at x + 25 is 35 pixels into that, source pixel 17, which is solid. The one
        // at x - 8 is source pixel 1, inside the 4-pixel hole.
        const int x = sprite->GetX();
        EXPECT_EQ(sprite->GetScaledRect(), Rectangle(x - 10, 90, 40, 40));
        EXPECT_THAT(Pixel(x + 25, 125), IsBlended(kRed, 128, x + 25, 125)) << x;
        EXPECT_TRUE(ShowsBackground(x - 8, 92)) << x;
    }
    EXPECT_THAT(Middle(500), IsNearColor(kRed));

    // A new frame keeps scale and alpha, so blue shows at 125, beyond the unscaled sprite's last
    // column, 119.
    sprites[0]->SetFrame(2, 0);
    // Setting a resource, even the one already in use, drops both: the middle is opaque again and
    // 225 lies outside the sprite.
    sprites[1]->SetImageResource(u"glass");
    Frame();
    EXPECT_THAT(Pixel(125, 125), IsBlended(kBlue, 128, 125, 125));
    EXPECT_THAT(Middle(200), IsNearColor(kRed));
    EXPECT_TRUE(ShowsBackground(225, 125));

    // Each turn of a rotation makes the scaled surface again, at the member's alpha.
    for (WatchedSprite* turning : {&Sprite(u"strip", 100, 300), &View(glass, {0, 0, kSize, kSize}, 200, 300)}) {
        turning->SetAlpha(128);
        turning->Rotate(10, 20);
    }
    // The probe is 2 pixels right of and below the centre, so it stays on solid red at whatever
    // angle the rotation has reached.
    RunFor(100);
    for (const int x : {100, 200}) EXPECT_THAT(Middle(x, 300), IsBlended(kRed, 128, x + 12, 312)) << x;
}

// Both sprites show the one frame of "single", so a shadow kept with the sheet would turn up under
// the wrong sprite or at the wrong strength.
TEST_P(SpritePaintTest, SpritesOfOneSheetHaveShadowsOfTheirOwn) {
    WatchedSprite& scaled = Sprite(u"single", 100);
    WatchedSprite& plain = Sprite(u"single", 200);
    scaled.SetDropShadow(5, 5, Color::Black(), 255);
    scaled.SetScale(2, 0);
    plain.SetDropShadow(5, 5, Color::Black(), 128);
    Frame();
    // The shadow's offset is scaled too: the sprite ends at 129 and its shadow 10 pixels further,
    // at 139. The plain one ends at 219 and its shadow at 224, so 223 is shaded and 226 is not.
    EXPECT_THAT(Pixel(138, 138), IsNearColor(kBlack));
    EXPECT_THAT(Pixel(223, 123), IsBlended(kBlack, 128, 223, 123));
    EXPECT_TRUE(ShowsBackground(226, 126));

    scaled.SetScale(1, 0);
    plain.SetDropShadow(5, 5, Color::Black(), 255);
    Frame();
    EXPECT_TRUE(ShowsBackground(126, 126));
    EXPECT_THAT(Pixel(223, 123), IsNearColor(kBlack));
}

TEST_P(SpritePaintTest, AViewUsesItsPartOfTheCanvasForEverything) {
    // The part at (2, 1) reads ".G" over "GG". A B in a result would mean that painting, shadow or
    // scaling had read outside it.
    const auto canvas = MakeCanvas({"BBBB", "BB.G", "BBGG"});
    WatchedSprite& view = View(*canvas, {2, 1, 2, 2}, 1, 0);
    const Picture white = SolidPicture(5, 4, 'W');

    view.SetDropShadow(1, 1, Color::Black(), 255);
    EXPECT_THAT(Painted(view, white), ElementsAre("WWGWW", "WGGKW", "WWKKW", "WWWWW"));
    EXPECT_FALSE(view.OnPixel(1, 0));
    EXPECT_TRUE(view.OnPixel(2, 0));
    // Bold repeats the picture one pixel to the right, and the shadow widens with it.
    view.SetBold(true);
    EXPECT_THAT(Painted(view, white), ElementsAre("WWGGW", "WGGGK", "WWKKK", "WWWWW"));

    view.SetBold(false);
    view.SetDropShadow(0, 0, Color::Black(), 255);
    // Without smoothing a source pixel becomes an exact 2 x 2 block, and with the origin not
    // centred the picture still starts at column 1.
    view.UseSmoothing(false);
    view.SetScaleOriginCentered(false);
    view.SetScale(2, 0);
    EXPECT_THAT(Painted(view, white), ElementsAre("WWWGG", "WWWGG", "WGGGG", "WGGGG"));
}

TEST_P(SpritePaintTest, SkewedRowsKeepKeyAndClipAndAreCutAtTheScreensEdge) {
    const auto canvas = MakeCanvas(Picture(3, "MMRRGGBB"), kRgb32);
    WatchedSprite& sprite = View(*canvas, {0, 0, 8, 3}, 0, 0);
    sprite.UseTransparency(true);
    const Picture white = SolidPicture(8, 3, 'W');

    // The rows shrink about the middle to widths 8, 4 and 0. The second takes source pixels 0, 2,
    // 4 and 6, "MRGB", and its key pixel leaves column 2 white. Passing true turns the order of
    // the rows round.
    sprite.SetSkew(100, false);
    EXPECT_THAT(Painted(sprite, white), ElementsAre("WWRRGGBB", "WWWRGBWW", "WWWWWWWW"));
    sprite.SetSkew(100, true);
    Rectangle clip(0, 0, 5, 3);
    EXPECT_THAT(Painted(sprite, white, &clip), ElementsAre("WWWWWWWW", "WWWRGWWW", "WWRRGWWW"));
    // The second row now covers columns -2 to 1. It must lose its first two pixels rather than
    // start again at column 0, so "GB" remains.
    sprite.Move(-4, 0, false);
    EXPECT_THAT(Painted(sprite, white), ElementsAre("WWWWWWWW", "GBWWWWWW", "GGBBWWWW"));
}

TEST_P(SpritePaintTest, BlendsAdditivelyInsideBothSurfacesWithAMovingPattern) {
    const auto canvas = MakeCanvas(SolidPicture(8, 2, 'R'), {32, 0xFF, 0xFF00, 0xFF0000, 0});
    WatchedSprite& sprite = View(*canvas, {0, 0, 8, 2}, -1, 0);
    const Picture under = {"GBYKKK", "KKKKKK"};

    // The sprite covers columns -1 to 6 of a canvas with 6, so it is cut on both sides. Adding red
    // turns G into Y, B into M and K into R, and leaves Y as it is.
    sprite._blend.mode = 1;
    EXPECT_THAT(Painted(sprite, under), ElementsAre("YMYRRR", "RRRRRR"));
    Rectangle clip(1, 0, 3, 1);
    EXPECT_THAT(Painted(sprite, under, &clip), ElementsAre("GMYRKK", "KKKKKK"));

    sprite._blend = {.mode = 2, .phase = 0, .period = 3};
    const Picture black = SolidPicture(6, 2, 'K');
    EXPECT_THAT(Painted(sprite, black), ElementsAre("RKRRKR", "RRRKRR"));
    EXPECT_THAT(Painted(sprite, black), ElementsAre("RRKRRR", "RKRRKR"));
    // Four paintings make a full turn for period 3: the gaps move with each of the first three,
    // the fourth has none, and the phase is back at 0.
    Painted(sprite, black);
    EXPECT_THAT(Painted(sprite, black), ElementsAre("RRRRRR", "RRRRRR"));
    EXPECT_EQ(sprite._blend.phase, 0);

    // The pattern moves on with a blend that finds nothing to draw inside its clip, not with one that misses it.
    const auto target = MakeCanvas(black, kRgb32);
    SDL_Surface* source = sprite.GetImage()->GetCanvasSurface();
    SDL_Rect from = MakeSdlRect(0, 0, 8, 2);
    // Column 40 is past the 6 columns of the target, and no clip is given.
    SDL_Rect offTheCanvas = MakeSdlRect(40, 0, 8, 2);
    sprite.BlendBlit(source, &from, target->GetSurface(), &offTheCanvas, nullptr);
    EXPECT_EQ(sprite._blend.phase, 1);
    // Starts at row 2, below the two rows that the blit would touch.
    Rectangle elsewhere(0, 2, 6, 5);
    SDL_Rect to = MakeSdlRect(0, 0, 8, 2);
    sprite.BlendBlit(source, &from, target->GetSurface(), &to, &elsewhere);
    EXPECT_EQ(sprite._blend.phase, 1);
    EXPECT_EQ(PictureOf(*target), black);
}

TEST_P(SpritePaintTest, HitTestsByPixel) {
    for (const char16_t* key : {u"strip", u"glass"}) {
        WatchedSprite& sprite = Sprite(key);
        // Frame 3 has a hole of 10 pixels, so 108 is in it, and 119 is the last pixel of the
        // sprite.
        sprite.SetFrame(3, 1);
        EXPECT_FALSE(sprite.OnPixel(108, 108));
        EXPECT_TRUE(sprite.OnPixel(119, 119));
        EXPECT_FALSE(sprite.OnPixel(120, 119));

        // Hits now follow the 4-pixel hole of frame 0, while GetOnPixelAlpha still reads the frame
        // on show. The test must leave frame (3, 1) current. Mirroring moves the hole to columns
        // 116 to 119.
        sprite.SetUseFirstFrameAsHotSpot(true);
        EXPECT_TRUE(sprite.OnPixel(108, 108));
        EXPECT_FALSE(sprite.OnPixel(101, 101));
        EXPECT_EQ(sprite.GetOnPixelAlpha(108, 108), 0);
        EXPECT_TRUE(sprite.GetImage()->IsCurrentFrame(3, 1));
        sprite.MirrorHorizontal(true);
        EXPECT_FALSE(sprite.OnPixel(118, 101));
        sprite.MirrorHorizontal(false);

        sprite.SetDimensions(30, 30);
        EXPECT_FALSE(sprite.OnPixel(125, 105));
        sprite.SetFrame(0, 0);
        EXPECT_FALSE(sprite.OnPixel(105, 125));
        // Without per-pixel accuracy every point of the member is a hit, also where it is larger than its picture.
        sprite.UsePerPixelAccuracy(false);
        EXPECT_TRUE(sprite.OnPixel(105, 125));
        EXPECT_EQ(sprite.GetOnPixelAlpha(125, 105), 1);
        EXPECT_TRUE(sprite.OnPixel(101, 101));
        sprite.UsePerPixelAccuracy(true);

        sprite.SetScale(2, 0);
        EXPECT_FALSE(sprite.OnPixel(92, 92));
        EXPECT_TRUE(sprite.OnPixel(92, 125));
        sprite.UsePerPixelAccuracy(false);
        EXPECT_EQ(sprite.GetOnPixelAlpha(92, 92), 1);
        // Measured from the member's position, not from its scaled rectangle: offsets 2 to 5 from
        // 100 take in 103 but not 112.
        sprite.SetHotRect(2, 2, 4, 4);
        EXPECT_TRUE(sprite.OnPixel(103, 103));
        EXPECT_FALSE(sprite.OnPixel(112, 112));
    }

    WatchedSprite& faint = Sprite(u"glass");
    faint.SetAlpha(128);
    // An alpha channel yields the member's alpha at a solid pixel, whereas a keyed sprite yields a
    // plain 1.
    EXPECT_EQ(faint.GetOnPixelAlpha(112, 112), 128);
    EXPECT_EQ(Sprite(u"strip").GetOnPixelAlpha(112, 112), 1);
}

TEST_P(SpritePaintTest, DirtyRectanglesEqualAFullRepaintWhateverTheSpritesDo) {
    std::mt19937 random(11);
    // Both ends are included: between(0, 2) takes the remainder by 3. The cast comes before the
    // addition so that a negative low is not turned into an unsigned number.
    const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    const auto scale = [&] { return static_cast<float>(between(3, 35)) / 10; };
    const char16_t* const keys[] = {u"strip", u"glass", u"single"};
    const auto newSprite = [&] { return &Sprite(keys[between(0, 2)], between(-20, 250), between(-20, 200)); };

    using Change = std::function<void(WatchedSprite*&)>;
    // A change gets the slot itself by reference, because the last one deletes the sprite and has
    // to leave another in its place. Timed changes such as MoveTo run on for several frames and so
    // overlap with later ones.
    const Change changes[] = {
        [&](auto& s) { s->Move(between(-20, 250), between(-20, 200), true); },
        [&](auto& s) { s->MoveTo(between(-20, 250), between(-20, 200), 150, Curve::Smooth, 1); },
        [&](auto& s) { s->SetScale(scale(), scale()); },
        [&](auto& s) { s->ScaleTo(scale(), 100, nullptr, 0.F); },
        [&](auto& s) { s->SetRotation(static_cast<float>(between(0, 359))); },
        [&](auto& s) { s->Rotate(7, 20); },
        [&](auto& s) { s->SetAlpha(between(40, 300)); },
        [&](auto& s) { s->FadeOut(60, 100, nullptr); },
        [&](auto& s) { s->SetDropShadow(between(-7, 7), between(-7, 7), Color::Black(), between(90, 255)); },
        [&](auto& s) { s->SetSkew(between(0, 1) * between(0, 100), between(0, 1)); },
        [&](auto& s) { s->SetBold(!s->IsBold()); },
        [&](auto& s) { s->Loop(30); },
        [&](auto& s) { s->SetFrame(between(0, 3), between(0, 1)); },
        [&](auto& s) { s->SetImageResource(keys[between(0, 2)]); },
        [&](auto& s) { s->SetPriority(between(1, 9), false); },
        [&](auto& s) { s->Blink(1, 30); },
        [&](auto& s) { delete std::exchange(s, newSprite()); },
    };

    WatchedSprite* sprites[12];
    for (WatchedSprite*& sprite : sprites) sprite = newSprite();
    for (int frame = 0; frame < 300; ++frame) {
        const int change = between(0, std::ssize(changes) - 1);
        changes[change](sprites[between(0, std::ssize(sprites) - 1)]);
        Frame();
        // Stops at the first difference, since later frames would carry the same damage on. The
        // number printed is the index in changes.
        ASSERT_TRUE(MatchesFullRepaint()) << "frame " << frame << ", change " << change;
    }
    SaveScreen(std::string("sprites-") + GetParam().name);
}

// The last argument turns the mode's name into the test's suffix, so names must be unique and
// purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Modes, SpritePaintTest,
                         testing::Values(Mode{"Deep", 32, false}, Mode{"PreCut", 32, true}, Mode{"Shallow", 16, false}),
                         [](const auto& mode) { return mode.param.name; });

}  // namespace
}  // namespace Kv::Test
