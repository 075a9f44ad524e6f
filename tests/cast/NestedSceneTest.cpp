/*
 * Tests a cast member that contains a whole scene with a cast of its own. Members are put into the
 * inner cast, and the outer stage is then driven with frames and pointer events, with results read
 * from screen pixels, dirty rectangles and a shared call log. Inner positions are relative to the
 * scene, so most expected pixels are the sum of the scene's place and the member's. Scenes are
 * given to a cast, which the tests rely on to clean up those they do not delete.
 */
#include "cast/CastMemberAnimationManager.h"
#include "cast/SpriteFixture.h"

namespace Kv::Test {
namespace {

using Nest = CastMemberAnimationManager;

class NestedSceneTest : public SpriteFixture {
protected:
    template <typename Background>
    Nest& AddScene(Background background, Cast* cast = nullptr, KvPoint at = {100, 100}) {
        auto* nest = new Nest(&App(), cast ? cast : &Stage(), background, at.x, at.y, 5, true);
        RunFor(100);
        return *nest;
    }

    static Cast* Inside(Nest& nest) { return nest.GetSecondaryAnim()->GetCast(); }

    Calls calls;
};

TEST_F(NestedSceneTest, ASceneOfASizeShowsOnlyItsMembersAndTakesThemWithIt) {
    Nest& nest = AddScene(Dimension(200, 100));
    // The scene ends at screen x 100 + 200 = 300, while the tile would reach from 290 to 319. Only
    // its first ten columns may show, hence green at 299 and background at 300.
    const Weak<CastMember> tile = new Tile(Inside(nest), {190, 10, 30, 30}, 1, kGreen);
    nest.SetImage(nullptr);
    Frame();
    EXPECT_EQ(Pixel(299, 110), kGreen);
    EXPECT_TRUE(ShowsBackground(300, 110));
    EXPECT_TRUE(ShowsBackground(150, 150));

    nest.StopAnimationManager();
    // Moved while the scene is stopped, so the next frame must still show the old place. The new
    // one appears only after the restart.
    tile->Move(40, 40, false);
    Frame();
    EXPECT_EQ(Pixel(299, 110), kGreen);
    nest.StartAnimationManager();
    nest.Move(0, 0, true);
    Frame();
    EXPECT_EQ(Pixel(45, 45), kGreen);
    EXPECT_TRUE(MatchesFullRepaint());

    delete &nest;
    Frame();
    EXPECT_FALSE(tile);
    EXPECT_TRUE(ShowsBackground(45, 45));
}

TEST_F(NestedSceneTest, ABackgroundIsKeyedWhenItsSheetIsAndAlwaysErases) {
    Sprite(u"single", 500, 500);  // Gives the shared sheet a colour key.
    Nest& keyed = AddScene(std::u16string(u"single"));
    auto* tile = new Tile(Inside(keyed), {0, 0, 3, 3}, 1, kGreen);
    Frame();
    EXPECT_EQ(Pixel(101, 101), kGreen);
    tile->Hide();
    Frame();
    EXPECT_TRUE(ShowsBackground(101, 101));
    EXPECT_EQ(Middle(), kRed);

    const std::unique_ptr<Canvas> canvas = MakeCanvas(SolidPicture(20, 20, 'B'), kRgb32);
    Image plain(canvas.get());
    // Both scenes use the same image, so deleting the first must leave it usable for the second.
    delete &AddScene(&plain, nullptr, {0, 0});
    AddScene(&plain, nullptr, {200, 200});
    EXPECT_EQ(Pixel(200, 200), kBlue);
}

TEST_F(NestedSceneTest, WithoutABackgroundItIsEmptyButWorks) {
    // A bare nullptr would deduce std::nullptr_t and not a pointer to an image, so the type is
    // spelled out.
    for (Nest* nest : {&AddScene(Dimension(0, 5)), &AddScene(std::u16string(u"unknown")), &AddScene<Image*>(nullptr)}) {
        new Tile(Inside(*nest), {0, 0, 9, 9}, 1);
        nest->SetScale(2, 2);
        nest->Show();
    }
    Click(101, 101);
    EXPECT_TRUE(ShowsBackground(101, 101));
}

TEST_F(NestedSceneTest, OnlyTheChangedAreaIsRepaintedAtEachAxissScale) {
    Nest& nest = AddScene(Dimension(200, 100));
    // Position and size follow the scale of their own axis, and the size then grows by 2. At 0.5,
    // x 10 becomes 5 and width 20 becomes 20 * 0.5 + 2 = 12.
    const struct {
        float scaleX, scaleY;
        Rectangle forwarded;
    } cases[] = {{1, 1, {10, 10, 22, 22}}, {0.5, 0.5, {5, 5, 12, 12}}, {1, 0.5, {10, 5, 22, 12}}};

    for (const auto& [scaleX, scaleY, forwarded] : cases) {
        nest.SetScale(scaleX, scaleY);
        // Lets the repaint caused by the new scale pass, so that the single rectangle counted
        // below comes from the area added next.
        RunFor(50);
        Inside(nest)->AddDirtyRect({10, 10, 20, 20}, false);
        nest.GetSecondaryAnim()->Render();
        ASSERT_EQ(Manager().DirtyRectCount(), 1);
        EXPECT_EQ(*Manager().GetDirtyRects()[0], forwarded + KvPoint(nest.GetScaledRect()));
    }
}

TEST_F(NestedSceneTest, APressThatTheSceneLeavesDragsTheMember) {
    Nest& nest = AddScene(Dimension(200, 100));
    nest.AllowInput(true);
    nest.AllowDragging(true);
    new Spy(Inside(nest), calls, "inner", {10, 10, 30, 30}, 1);
    new Tile(Inside(nest), {100, 10, 30, 30}, 1);
    Frame();
    const auto dragFrom = [&](int x, int y) {
        Press(x, y);
        MovePointer(x + 5, y + 7);
        Release(x + 5, y + 7);
        return KvPoint(nest.GetRect());
    };

    EXPECT_EQ(dragFrom(120, 120), KvPoint(100, 100));
    EXPECT_THAT(calls, testing::IsSupersetOf({"inner.down 20 20 1", "inner.click"}));
    // This press lands on the plain tile, at 110, 20 in the scene, which leaves it to the scene.
    // The scene then moves by the pointer's 5 and 7.
    EXPECT_EQ(dragFrom(210, 120), KvPoint(105, 107));
}

TEST_F(NestedSceneTest, ScenesAreDrawnInTheOrderInWhichTheyWereStarted) {
    Nest& outer = AddScene(Dimension(200, 100));
    Nest& inner = AddScene(Dimension(80, 60), Inside(outer), {20, 10});
    auto* tile = new Tile(Inside(inner), {5, 5, 10, 10}, 1, kGreen);
    RunFor(100);

    tile->Hide();
    // The outer scene is drawn before the inner one, so it shows the inner change a frame late.
    Frame();
    EXPECT_EQ(Pixel(125, 115), kGreen);
    Frame();
    EXPECT_TRUE(ShowsBackground(125, 115));

    // Restarting puts the outer scene behind the inner one in the order, so one frame is now
    // enough.
    outer.StopAnimationManager();
    outer.StartAnimationManager();
    tile->Show();
    Frame();
    EXPECT_EQ(Pixel(125, 115), kGreen);
}

TEST_F(NestedSceneTest, ScenesNestAndPauseTogether) {
    Nest& outer = AddScene(Dimension(200, 100));
    Nest& inner = AddScene(Dimension(80, 60), Inside(outer), {20, 10});
    auto* spy = new Spy(Inside(inner), calls, "spy", {5, 5, 10, 10}, 1);
    EXPECT_EQ(inner.GetTopmostCast(), &Stage());
    RunFor(20);
    EXPECT_EQ(Pixel(125, 115), kWhite);

    spy->Move(40, 40, false);
    RunFor(20);
    EXPECT_TRUE(ShowsBackground(125, 115));
    // In the inner scene this is 162 - 100 - 20 = 42 and 153 - 100 - 10 = 43.
    Press(162, 153);
    Manager().PauseMode(true, false);
    EXPECT_EQ(calls, (Calls{"spy.down 42 43 1", "spy.pause 1"}));
    Manager().PauseMode(false, false);

    // Deletes both scenes and the spy itself while the release is still on its way through them.
    spy->reaction = [&](const std::string&) { delete &outer; };
    Release(162, 153);
    EXPECT_EQ(Stage().Size(), 0);
}

}  // namespace
}  // namespace Kv::Test
