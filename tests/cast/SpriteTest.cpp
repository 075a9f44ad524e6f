/*
 * Checks what a sprite does over its life: which image and sheet it owns, which frame it shows,
 * and when it reports loops, cycles and clicks. The ownership tests hold Weak pointers and look
 * whether these have become null after a change or a deletion. The timing tests move the clock in
 * fixed steps and read the frame after each, so that a whole animation can be compared as a string
 * of digits. Reports arrive in the fixture's owner, in the sprite's own list of calls, or in small
 * local types that override a hook.
 */
#include <cstring>

#include "cast/SpriteFixture.h"
#include "cast/listeners/ButtonListener.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SpriteTest : public SpriteFixture {
protected:
    // Loads a sheet of its own instead of one from the registry; whoever calls this has to see to
    // its deletion.
    static ImageResource* NewSheet() { return new ImageResource(u"strip.png", 4, 2, nullptr, true, false); }

    /// The frames shown after each of `steps` waits of `ms`, as digits.
    std::string FramesOver(CastMemberImage& sprite, int steps, uint32_t ms) {
        std::string frames;
        // The frame is read after the wait, so the frame at the start is not in the result. A
        // sheet has four columns, which keeps each frame to one digit.
        while (steps-- > 0) {
            RunFor(ms);
            frames += std::to_string(sprite.GetFrame());
        }
        return frames;
    }
};

TEST_F(SpriteTest, ShowsTheFrameThatItWasBuiltWith) {
    const std::unique_ptr<ImageResource> sheet(NewSheet());
    auto* fromSheet = new CastMemberImage(&Stage(), 100, 100, 5, sheet.get(), 2, 0);
    // Column 1 of row 1, "CYKR", is yellow. Its hole is 6 pixels wide, so (201, 101) shows the
    // background.
    new CastMemberImage(&Stage(), 200, 100, 5, u"strip", 1, 1);
    Frame();

    EXPECT_EQ(Middle(100), kBlue);
    EXPECT_EQ(Middle(200), kYellow);
    EXPECT_TRUE(ShowsBackground(201, 101));
    EXPECT_EQ(fromSheet->GetRect(), Rectangle(100, 100, kSize, kSize));
    EXPECT_EQ(fromSheet->GetName(), u"CastMemberImage " + fromSheet->GetImage()->GetFullName());

    // The name is made from the current image, and the sprite holds none by the time the
    // unique_ptr deletes the sheet.
    fromSheet->SetImage(nullptr);
    Frame();
    EXPECT_FALSE(fromSheet->IsVisible());
    EXPECT_EQ(fromSheet->GetName(), u"CastMemberImage NULL Image");
    EXPECT_TRUE(ShowsBackground(112, 112));
}

TEST_F(SpriteTest, DeletesAnImageAndItsSheetOnlyWhenItAdoptedThem) {
    const Weak<ImageResource> sheet = NewSheet();
    // The image is told to own its sheet, so the two go together as soon as somebody deletes the
    // image. The sprite's last argument decides whether the sprite does so.
    const Weak<Image> image = new Image(sheet, 0, 0, true, false);

    delete new CastMemberImage(&Stage(), image, 0, 0, 5, false);
    ASSERT_TRUE(image && sheet);
    delete new CastMemberImage(&Stage(), image, 0, 0, 5, true);
    EXPECT_FALSE(image || sheet);
}

TEST_F(SpriteTest, LocksItsRegistrySheetAndNeverDeletesIt) {
    const Weak<ImageResource> strip = ImageResources::Get(u"strip");
    // Even with true as its last argument the sprite only holds a reference to the sheet.
    // SetImageResource moves that reference from one sheet to the other, and a count of 0 leaves
    // the sheet loaded.
    auto* sprite = new CastMemberImage(&Stage(), u"strip", 0, 0, 5, true);
    EXPECT_EQ(ImageResources::ReferenceCount(u"strip"), 1);

    sprite->SetImageResource(u"glass");
    EXPECT_EQ(ImageResources::ReferenceCount(u"strip"), 0);
    EXPECT_EQ(ImageResources::ReferenceCount(u"glass"), 1);
    EXPECT_TRUE(strip);

    delete sprite;
    EXPECT_EQ(ImageResources::ReferenceCount(u"glass"), 0);
}

TEST_F(SpriteTest, SurvivesBeingGivenWhatItAlreadyHolds) {
    const Weak<ImageResource> sheet = NewSheet();
    auto* sprite = new CastMemberImage(&Stage(), new Image(sheet, 0, 0, true, false), 100, 100, 5, true);

    // The old image and the new one are the same object here, as is the sheet in the next call.
    // Deleting the old before taking the new would leave the sprite with a dead pointer.
    sprite->SetImage(sprite->GetImage());
    sprite->SetImageResource(sheet, 1, 0, false);
    ASSERT_TRUE(sheet);
    sprite->SetFrame(2, 0);
    Frame();
    EXPECT_EQ(Middle(), kBlue);

    const Weak<Canvas> frame = sprite->GetImage()->GetCanvas();
    // The new image views the canvas of the old one's frame. The old image and its sheet go, but
    // the canvas has to stay until the sprite is deleted.
    sprite->SetImage(new Image(frame, Rectangle(0, 0, 15, 15)));
    Frame();
    EXPECT_EQ(Middle(), kBlue);
    EXPECT_FALSE(sheet);

    sprite->NewFrameSequence(u"4,5,6");
    // The source is the array that the sprite itself holds, so it must be read before it is
    // released. The second call keeps just the first two entries.
    sprite->NewFrameSequence(sprite->GetFrameSequence(), 3, true);
    sprite->NewFrameSequence(sprite->GetFrameSequence(), 2, false);
    EXPECT_EQ(sprite->GetFrameSequenceString(), u"4,5");

    delete sprite;
    EXPECT_FALSE(frame);
}

TEST_F(SpriteTest, WorksWithoutAnImage) {
    OpenLog();
    WatchedSprite& sprite = Sprite(u"nowhere");
    EXPECT_THAT(ReadLog(), HasSubstr("Unknown image nowhere"));

    sprite.SetCueListener(&owner);
    sprite.SetFrame(1, 1);
    sprite.NextFrame();
    sprite.MirrorVertical(true);
    sprite.UseTransparentBackground();
    sprite.SetScale(2, 0);
    sprite.SetAlpha(9);
    sprite.SetCycleCue();
    sprite.Cycle(100, 2, CycleDirection::Forward, CycleStop::LastFrame, 0);
    // The cycle's time is up here, but its cue comes one frame later, with or without an image.
    RunFor(100);
    EXPECT_THAT(owner.calls, ElementsAre());
    Frame();

    EXPECT_THAT(owner.calls, ElementsAre("cue 12 0"));
    EXPECT_EQ(sprite.GetScaledWidth(), 0);
    EXPECT_FALSE(sprite.OnPixel(100, 100));
}

TEST_F(SpriteTest, ReportsClicksOnItsSolidPixelsAndSnapsBackOnlyWhenAsked) {
    struct : ButtonListener {
        void ButtonClicked(int id, int button) override { calls.push_back(Call("clicked", id, button)); }
        Calls calls;
    } listener;
    WatchedSprite& sprite = Sprite(u"strip");
    sprite.SetID(7);
    sprite.SetButtonListener(&listener);
    // This point lies in the frame's 4-pixel hole, so only the second click is reported.
    Click(101, 101);
    Click(112, 112);
    EXPECT_THAT(listener.calls, ElementsAre("clicked 7 1"));

    sprite.Move(790, 100, false);
    sprite.MoveBackOnNoReceiver(true);
    // With the flag on, the drag returns false and the sprite stays at 790. With it off, the
    // sprite is moved to 780, where its right edge comes to 800.
    EXPECT_FALSE(sprite.Dragged(nullptr));
    EXPECT_EQ(sprite.GetX(), 790);
    sprite.MoveBackOnNoReceiver(false);
    EXPECT_TRUE(sprite.Dragged(nullptr));
    EXPECT_EQ(sprite.GetX(), 780);
}

TEST_F(SpriteTest, LoopsWithItsStartDelayAndEndPause) {
    WatchedSprite& sprite = Sprite(u"strip");
    sprite.SetFrame(0, 1);
    // Frame 1 comes at 300 ms, after the delay of 200 and one step of 100. The last frame gives
    // way to frame 0 at 600, and the pause of 300 puts the next frame 1 at 1000 instead of 700.
    // Red at the end shows that the loop runs in row 0, though row 1 was set before.
    sprite.Loop(100, 2, 200, 300);

    EXPECT_EQ(FramesOver(sprite, 15, 100), "001230000123000");
    EXPECT_THAT(sprite.calls, ElementsAre("looped", "looped"));
    EXPECT_FALSE(sprite.GetLooping());
    EXPECT_EQ(Middle(), kRed);

    sprite.Loop(100, 0, 0, 0);
    EXPECT_EQ(FramesOver(sprite, 2, 100), "00");

    // "2-1" means frame 1 twice, so the sequence is 3, 1, 1. The 3 shows from the start and is
    // therefore missing from the digits of the first round; after the second the sprite returns to
    // frame 0.
    sprite.NewFrameSequence(u"3,2-1");
    sprite.Loop(100, 2, 0, 0);
    EXPECT_EQ(FramesOver(sprite, 7, 100), "1131100");

    WatchedSprite& single = Sprite(u"single");
    single.Loop();
    EXPECT_FALSE(single.GetLooping());
}

TEST_F(SpriteTest, ParsesFrameSequences) {
    WatchedSprite& sprite = Sprite(u"strip");
    // "3-2" is a count and a frame: three times frame 2. A missing number reads as 0, so "2-" is
    // frame 0 twice, and an item with count 0 adds nothing.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"0,1,3-2,1", u"0,1,2,2,2,1"}, {u"1,,2,", u"1,0,2,0"}, {u"2-", u"0,0"}, {u"0-5,-5", u"None"}, {u"", u"None"},
    };
    for (const auto& [text, frames] : cases) {
        sprite.NewFrameSequence(text);
        EXPECT_EQ(sprite.GetFrameSequenceString(), frames);
    }

    ConfigFile config(WriteAnimation("[walk];frames=2,3"));
    sprite.NewFrameSequence(&config, u"walk", u"frames");
    EXPECT_EQ(sprite.GetFrameSequenceString(), u"2,3");
    // A key that is missing from the file gives the single frame 0.
    sprite.NewFrameSequence(&config, u"walk", u"missing");
    EXPECT_EQ(sprite.GetFrameSequenceString(), u"0");
}

TEST_F(SpriteTest, TimedCyclesCountTheDistanceWhateverTheDirection) {
    // The time is shared out over the distance from start to stop, plus 4 frames for each further
    // time. From 3 to 0 counts as 3 even when going forward, so 600 ms make steps of 200: 3, 0, 1,
    // and then the stop frame 0 where 2 would follow. A stop frame of 12 is taken as 3, and
    // direction 0 waits and jumps at the end.
    const struct {
        int start, time, times, direction, stopType, stopFrame;
        const char* frames;
    } cases[] = {
        {0, 300, 1, 1, CycleStop::LastFrame, 0, "1233"},
        {3, 600, 1, 1, CycleStop::FirstFrame, 0, "300110"},
        {1, 800, 2, -1, CycleStop::GivenFrame, 1, "10033221"},
        {2, 200, 1, 1, CycleStop::GivenFrame, 12, "23"},
        {0, 300, 1, 0, 0, 0, "003"},
        {2, 0, 1, 1, CycleStop::FirstFrame, 0, "0"},
    };
    WatchedSprite& sprite = Sprite(u"strip");
    for (const auto& c : cases) {
        sprite.SetFrame(c.start, 1);
        sprite.Cycle(c.time, c.times, c.direction, c.stopType, c.stopFrame);
        EXPECT_EQ(FramesOver(sprite, static_cast<int>(std::strlen(c.frames)), 100), c.frames);
        EXPECT_EQ(sprite.GetRow(), 0);
    }
}

TEST_F(SpriteTest, ReportsTheProgressOfEachTimedStepButNotOfTheEnd) {
    struct Cycling : CastMemberImage {
        using CastMemberImage::CastMemberImage;
        void OnCycle(double progress) override { steps.push_back(progress); }
        std::vector<double> steps;
    };
    auto& sprite = *new Cycling(&Stage(), u"strip", 100, 100, 5, false);
    sprite.Cycle(400, 1, CycleDirection::Forward, CycleStop::LastFrame, 0);
    // Two frames more than the 400 ms need: the one that ends the cycle must add no fifth report.
    for (int i = 0; i < 6; ++i) Frame(100);
    EXPECT_THAT(sprite.steps, ElementsAre(0.25, 0.5, 0.75, 1.0));

    sprite.Cycle2(100, 2, CycleDirection::Forward);
    RunFor(300);
    EXPECT_EQ(sprite.steps.size(), 4U);
}

TEST_F(SpriteTest, OnlyATimedCycleCuesAFrameLateAndALoopSilencesBoth) {
    WatchedSprite& sprite = Sprite(u"strip");
    sprite.SetCueListener(&owner);
    sprite.SetCycleCue();
    sprite.Cycle(100, 1, CycleDirection::Forward, CycleStop::LastFrame, 0);
    // The loop replaces the cycle before its time is up, so nothing is cued. The request stays,
    // however, and serves the next Cycle without another SetCycleCue.
    sprite.Loop(1000);
    RunFor(200);

    sprite.Cycle(100, 1, CycleDirection::Forward, CycleStop::LastFrame, 0);
    RunFor(100);
    EXPECT_THAT(owner.calls, ElementsAre());
    Frame();
    EXPECT_THAT(owner.calls, ElementsAre("cue 12 0"));

    sprite.SetCycleCue();
    // Cycle2 takes the time of one step and a number of steps. Its cue has arrived by the fifth
    // step, without the extra frame that Cycle needs.
    sprite.Cycle2(50, 5, CycleDirection::Backward);
    EXPECT_EQ(FramesOver(sprite, 5, 50), "21032");
    EXPECT_EQ(owner.calls.size(), 2U);

    sprite.SetCycleCue();
    sprite.CancelAllCues();
    sprite.Cycle2(50, 2, CycleDirection::Forward);
    EXPECT_EQ(FramesOver(sprite, 3, 50), "300");
    EXPECT_EQ(owner.calls.size(), 2U);
}

TEST_F(SpriteTest, APauseDelaysOnlyTheSpritesThatItStopped) {
    WatchedSprite& looping = Sprite(u"strip");
    WatchedSprite& cycling = Sprite(u"strip");
    WatchedSprite& unpauseable = Sprite(u"strip");
    looping.Loop(100);
    cycling.Cycle(300, 1, CycleDirection::Forward, CycleStop::LastFrame, 0);
    unpauseable.SetPauseable(false);
    unpauseable.Loop(100);

    // Both pauseable sprites are 50 ms into frame 1 here. The pause must keep that rest: 30 ms
    // later they still show frame 1, and 40 ms after that frame 2. The third runs for 1180 ms in
    // all, 11 steps, which is frame 3 of 4.
    RunFor(150);
    Manager().PauseMode(true, false);
    RunFor(1000);
    Manager().PauseMode(false, false);
    RunFor(30);
    EXPECT_EQ(looping.GetFrame(), 1);
    EXPECT_EQ(cycling.GetFrame(), 1);
    EXPECT_EQ(unpauseable.GetFrame(), 3);

    RunFor(40);
    EXPECT_EQ(looping.GetFrame(), 2);
    EXPECT_EQ(cycling.GetFrame(), 2);
    EXPECT_EQ(unpauseable.GetFrame(), 0);
}

}  // namespace
}  // namespace Kv::Test
