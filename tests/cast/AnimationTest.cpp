/*
 * Runs sprite animations from config text and checks the position, pixels, state, cues and trace
 * log that result. An [Init] section sets a sprite up, then numbered [State] sections are carried
 * out frame by frame, moving on by time or when a move, fade or sound ends. The tests write such a
 * file in one string with semicolons between the entries, start a sprite on it and let time pass
 * with Frame and RunFor. What the owner hears collects in owner.calls, and owner.then runs during
 * such a call. Many expected values are taken halfway through a change, so the times passed
 * matter.
 */
#include <sstream>

#include "audio/Channel.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/SpriteFixture.h"
#include "graphics/Font.h"
#include "support/Fonts.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AnimationTest : public SpriteFixture {
protected:
    /// The keys of the trace lines of `section`, in the order of the log.
    static std::string TracedKeys(const std::string& section) {
        std::istringstream log(ReadLog());
        std::string keys;
        for (std::string line; std::getline(log, line);) {
            // The space before the name and the comma after it make the section match as a whole
            // word: State1 is not found in a line about State10.
            const size_t at = line.find(" " + section + ", Setting:");
            if (at == std::string::npos) continue;

            std::string key;
            // The first colon after the section closes "Setting:". Reading a word skips the
            // padding and takes the comma along, so the keys come out joined as "Move,Alpha,".
            std::istringstream(line.substr(line.find(':', at) + 1)) >> key;
            keys += key;
        }
        return keys;
    }

    /// Ends whatever is playing, and lets its cue come.
    void EndSounds() {
        Channel::StopAll();
        RunFor(2 * kFrameMs);
    }

    // Meant to be added to the end of an animation text, hence the semicolon in front. The beep
    // lasts a minute, so it ends when a test stops it and not by itself. The broken file is
    // delayed, so it fails when the animation asks for it and not when the config loads.
    static std::string Sounds() {
        WriteWav("beep.wav", 60'000);
        WriteOgg("step1.ogg");
        WriteFile("broken.wav", "not a sound");
        return ";[sounds];BEEP=beep.wav;GROUP_STEP=step;DELAY_BROKEN=broken.wav";
    }
};

TEST_F(AnimationTest, AFileDrivesASpriteFromItsStartToItsDeletion) {
    const Weak<WatchedSprite> sprite = &Animate(
        "Number=42;FirstState=1;StartDelay=50;DeleteOnDone=1;"
        "[State1];MoveTo=300,200;MoveToTime=200;MoveToCue=1;"
        "[State2];CuePoint=5;Cycle=1;CycleStopFrame=3;CycleTime=90;CycleCue=1;"
        "[State3];FadeTo=55;FadeToTime=100;FadeToCue=1;"
        "[State4];Done=0");
    // The start delay of 50 ms is over here, and the sprite still stands where it was set up.
    RunFor(50);
    EXPECT_EQ(Middle(), kRed);

    RunFor(100);
    // Half of the 200 ms have passed, so the sprite is halfway from 100,100 to 300,200.
    EXPECT_EQ(Middle(200, 150), kRed);
    EXPECT_EQ(KvPoint(sprite->GetRect()), KvPoint(200, 150));
    EXPECT_TRUE(ShowsBackground(112, 112));

    RunFor(110);
    // The move has ended and its cue has chosen state 2, but the keywords of a state run with the
    // next frame, so its cue point has not come yet.
    EXPECT_THAT(owner.calls, ElementsAre());
    Frame();
    EXPECT_THAT(owner.calls, ElementsAre("point 13 5"));
    RunFor(60);
    EXPECT_EQ(Middle(300, 200), kBlue);

    RunFor(100);
    // The fade from 255 to 55 takes 100 ms; halfway through, the alpha is 155.
    EXPECT_THAT(Middle(300, 200), IsBlended(kWhite, 155, 312, 212));
    RunFor(60);
    EXPECT_TRUE(sprite);
    Frame();
    // The 42 is the sprite's Number, and the 1 tells that it is also deleted. Done=0 ends the
    // animation too, so here the key works by being present.
    EXPECT_THAT(owner.calls, ElementsAre("point 13 5", "cue 13 42", "removed 1"));
    EXPECT_FALSE(sprite);
    EXPECT_TRUE(ShowsBackground(312, 212));
}

TEST_F(AnimationTest, EachKeywordHasItsEffect) {
    using Sprite = const CastMemberImage&;
    using Measure = double (*)(Sprite);
    // The measures capture nothing and so fit a plain function pointer. They all return double, so
    // that flags, positions and states can share one table.
    const Measure visible = [](Sprite s) -> double { return s.IsVisible(); };
    const Measure x = [](Sprite s) -> double { return s.GetX(); };
    // Row and frame in one number: 13 is frame 3 of row 1.
    const Measure cell = [](Sprite s) -> double { return s.GetRow() * 10 + s.GetFrame(); };
    const Measure alpha = [](Sprite s) -> double { return s.GetAlpha(); };
    const Measure scaleX = [](Sprite s) -> double { return s.GetScaleX(); };
    const Measure scaleY = [](Sprite s) -> double { return s.GetScaleY(); };
    const Measure rotation = [](Sprite s) -> double { return s.GetRotation(); };
    const Measure state = [](Sprite s) -> double { return s.GetState(); };

    // Each case is measured 100 ms after its state 0 ran.
    const struct {
        // Follows the heading of state 0, but may open further states of its own.
        const char* state0;
        Measure measure;
        // Changes without a time take 1000 ms, so after 100 ms a move from 100 to 200 is at 110
        // and a fade from 100 to 200 is at 110 as well. With a time of 200 the change is half
        // done: scaling from 1 to 3 gives 2. Rotating by 10 each 50 ms makes two steps, which is
        // 20.
        double expected;
    } cases[] = {
        {"Hide=1", visible, false},
        {"Hide=0", visible, true},
        {"Show=0", visible, false},
        {"Show=1;Hide=1", visible, true},
        {"Priority=-3", [](Sprite s) -> double { return s.GetPriority(); }, -3},
        {"Image=single", [](Sprite s) -> double { return s.GetNumFrames(); }, 1},
        {"Move=7,8;MoveRel=10,0", x, 17},
        {"Move=7", x, 100},
        {"Move=7,-999", x, 100},
        {"MoveTo=200,0", x, 110},
        {"MoveToRel=-40,0;MoveToTime=200", x, 80},
        {"MoveTo=200,0;MoveToTime=200;MoveToTimeTransform=1000", x, 150},
        {"MoveTo=200,0;MoveToTime=200;MoveToTimeTransform=3;MoveToCue=1", state, 0},
        {"Frame=2.9", cell, 2},
        {"Row=1;ChangeNextState=0;[State1];Frame=3", cell, 13},
        {"Frame=9;Row=-4", cell, 0},
        {"Row=1;FrameSequence=3,2,1;ChangeNextState=1;[State1];NextSequenceFrame=1", cell, 12},
        {"FrameSequence=3,2;ChangeNextState=1;[State1];FrameSequence=off;NextSequenceFrame=1", cell, 0},
        {"Cycle=2;CycleTime=400;CycleDirection=-1", cell, 3},
        {"Cycle=2;CycleTime=400;CycleDirection=2", cell, 1},
        {"Cycle=1;CycleTime=50;CycleStopFrame=99", cell, 3},
        {"Alpha=nonsense", alpha, 0},
        {"Alpha=100;FadeTo=200", alpha, 110},
        {"Hide=1;ChangeNextState=1;[State1];Show=1;Alpha=0;FadeTo=200",
         [](Sprite s) -> double { return s.FadingIn() && s.IsVisible(); }, true},
        {"FadeTo=255;FadeToCue=1", state, 1},
        {"Scale=2;ScaleX=3", scaleX, 2},
        {"Scale=2;ChangeNextState=1;[State1];ScaleY=0.5", scaleX, 2},
        {"ScaleTo=3;ScaleToTime=200;ScaleToTimeTransform=9", scaleY, 2},
        {"ScaleToX=3;ScaleToTime=50", scaleY, 1},
        {"ScaleToY=3;ScaleToTime=50;ScaleToCue=1", state, 1},
        {"Rotation=30", rotation, 30},
        {"Rotate=10;RotateTime=50", rotation, 20},
        {"Rotate=10;ChangeNextState=30;[State1];RotateStop=1;RotateStopUpright=0", rotation, 20},
        {"Rotate=90;ChangeNextState=20;[State1];RotateStop=1", rotation, 0},
        {"RotateTo=90;RotateToRel=10;RotateToTime=200;RotateToTimeTransform=-1", rotation, -45},
        {"RotateToRel=90;RotateToTime=20;RotateToCue=1;[State1];RotateToRel=90;RotateToTime=20", rotation, 0},
        {"Blink=1", visible, false},
        {"Blink=0", visible, true},
        {"Blink=2;BlinkTimeOn=10;BlinkTimeOff=10;BlinkCue=1", state, 1},
        {"Blink=9;BlinkTimeOff=30;BlinkCue=1;ChangeNextState=30;[State1];BlinkStop=1", state, 2},
        {"ChangeNextState=500;ChangeState=7,100;[State7];Move=1,1", x, 1},
        {"ChangeState=5,0;[State5];ChangeState=6,1", state, 5},
        {"ChangeState=-2,1;[State-2];Move=1,1", x, 1},
        {"ChangeState=1000,1;[State1000];Move=1,1", x, 100},
        {"PushState=3,,5,7;PopChangeState=-1;[State7];PopChangeState=10", state, 5},
        {"PopChangeState=1", state, -1},
        {"FadeTo=0;FadeToTime=20;FadeToCue=1;ScaleTo=2;ScaleToTime=20;ScaleToCue=1;[State1];Done=1", state, 2},
        {"Done=1;ChangeState=3,1", state, 999},
    };

    std::vector<CastMemberImage*> sprites;
    // The sprites run side by side, and none has DeleteOnDone, so the pointers still hold when
    // they are measured.
    for (const auto& c : cases) sprites.push_back(&Animate(std::string("[State0];") + c.state0));
    RunFor(kFrameMs + 100);
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Some states need tracing. When a fade and a scaling end together, each cue moves one
        // state on, so state 1 with its Done is passed over and 2 is left. Pushed states come back
        // last first: 7, then 5. Popping with nothing pushed gives -1, and a finished animation
        // stands at 999. A fade to the alpha that the sprite already has cues without waiting out
        // its time.
        EXPECT_EQ(cases[i].measure(*sprites[i]), cases[i].expected) << cases[i].state0;
    }
}

TEST_F(AnimationTest, KeywordsAreReadAndTracedInTheirFixedOrder) {
    // clang-format off
    const std::string entries[] = {
        "Break=0", "Hide=1", "Show=1", "MusicStop=1", "MusicFadeOut=1", "MusicFadeTime=5",
        "SoundInit=BEEP", "SoundPlay=BEEP", "SoundPlayOneOf=STEP",
        "FrameSequence=1,2", "NextSequenceFrame=1", "Image=glass", "Frame=1", "Row=1", "Priority=3",
        "Move=1,2", "MoveRel=1,1", "MoveTo=5,5", "MoveToRel=5,5",
        "Cycle=1", "CycleStopFrame=1", "CycleCue=0", "CycleTime=9", "CycleDirection=1",
        "Alpha=9", "FadeTo=99", "FadeToCue=0", "FadeToTime=9", "ScaleX=1.5", "ScaleY=2",
        "ScaleToX=1", "ScaleToY=1", "ScaleToCue=0", "ScaleToTime=9", "ScaleToTimeTransform=1",
        "ScaleToTimeTransformMultiplier=1", "Rotation=5", "Rotate=1", "RotateTime=9", "RotateStop=1",
        "RotateStopUpright=0", "RotateToCue=0", "RotateToTime=9", "RotateTo=5", "RotateToRel=5",
        "BlinkStop=1", "Blink=1", "BlinkTimeOn=9", "BlinkTimeOff=9", "BlinkCue=0",
        "PushState=1,2", "PopChangeState=1", "ChangeNextState=1", "ChangeState=1,1",
        "LoopState=1,1", "LoopCounter=1", "LoopTime=9", "CuePoint=1", "Broadcast=hello", "Done=1",
    };
    // clang-format on
    std::string text = "Name=Star;Number=7;[State0];Trace=1";
    std::string keys;
    for (const std::string& entry : entries) {
        text += ";" + entry;
        // TracedKeys leaves the comma on a key, so the expected list gets one too.
        keys += entry.substr(0, entry.find('=')) + ",";
    }
    OpenLog();
    Animate(text + Sounds());
    Frame();

    // Trace=1 is missing from the list, because its own line would need tracing to be on already.
    EXPECT_EQ(TracedKeys("State0"), keys);
    // Number, section and setting are padded on the left to 7, 8 and 15 characters. Values are
    // printed as they were understood, not as written: 1.5 becomes 1.500000.
    const std::string prefix = "ANIMATION TRACE: Name:Star, Number:      7, Section:  State0, Setting:";
    for (const char* rest : {"          Image, Value:glass", "          Alpha, Value:9",
                             "         ScaleX, Value:1.500000", "           Move, Value:1, 2"}) {
        EXPECT_THAT(ReadLog(), HasSubstr(prefix + rest));
    }
}

TEST_F(AnimationTest, InitKeysAreTracedInOrderAndUnsetValuesAreNot) {
    OpenLog();
    // The keys are written roughly backwards, so the order of the trace cannot come from the file.
    // A value of -999 counts as unset, which keeps Number, Scale and MoveRel out of the trace.
    AnimateFile(
        "[Init];Trace=1;Pauseable=1;UseSmoothing=1;Priority=2;Rotation=0;Scale=-999;ScaleY=1;ScaleX=1;Alpha=9;"
        "MoveRel=-999,-999;Move=1,1;Spacing=1;Justify=1;ShadowAlpha=1;ShadowDist=1,1;ShadowCol=1,2,3;FontCol=4,5,6;"
        "TextWidth=9;Text=x;Frame=1;StartDelay=1;Show=1;FirstState=0;Number=-999;Name=Label;"
        "[State0];Trace=0;Alpha=1");
    Frame();

    EXPECT_EQ(TracedKeys("Init"),
              "Name,FirstState,Show,StartDelay,TextWidth,FontCol,ShadowCol,ShadowDist,ShadowAlpha,Justify,Spacing,"
              "Move,Alpha,ScaleX,ScaleY,Rotation,Priority,UseSmoothing,Pauseable,");
    // Tracing was still on when this key was read, so it is logged itself; Alpha after it is not.
    EXPECT_EQ(TracedKeys("State0"), "Trace,");
    // The line about the name is written while the sprite still has none.
    EXPECT_THAT(ReadLog(),
                HasSubstr("Name:None, Number:      0, Section:    Init, Setting:           Name, Value:Label"));
    EXPECT_THAT(ReadLog(), HasSubstr("FontCol, Value:4, 5, 6"));
}

TEST_F(AnimationTest, ANumberedInitSectionFallsBackOnInit) {
    WatchedSprite& sprite = AnimateFile(
        "[Init];Image=single;Move=100,100;MoveRel=-999,7;ScaleX=0.5;Alpha=128;Priority=0;Pauseable=0;"
        "[Init2];Image=glass;Frame=1;Row=1;Scale=2",
        2);
    Frame();

    // Init2 gives the image and the scale, Init the rest. The -999 leaves x alone, so the cell of
    // 20 by 20 stands at 100,107 with its centre at 110,117. Scale=2 wins over ScaleX=0.5 and
    // makes it 40 by 40 around that centre, which starts at 90,97.
    EXPECT_EQ(sprite.GetScaledRect(), Rectangle(90, 97, 40, 40));
    EXPECT_THAT(Pixel(125, 130), IsBlended(kYellow, 128, 125, 130));
    EXPECT_EQ(sprite.GetPriority(), 0);
    EXPECT_FALSE(sprite.Pauseable());
    EXPECT_EQ(sprite.GetName(), u"CastMember Animation");
    // Without a Move the position is still -999, and the relative move adds 5 to it.
    EXPECT_EQ(KvPoint(AnimateFile("[Init];Image=strip;MoveRel=5,5").GetRect()), KvPoint(-994, -994));
    EXPECT_FALSE(Animate("Show=0").IsVisible());
}

TEST_F(AnimationTest, OnlyTheFallbackSectionIsLookedUpInTheParentConfig) {
    ConfigFile parent(WriteAnimation("[Init];Number=8;[State0];Move=1,1"));
    ConfigFile config(WriteAnimation("[Init];Image=strip;Move=100,100"), &parent);
    auto* sprite = new CastMemberImage;

    sprite->StartNewAnimation(&config, &owner, 0);
    // Number stands only in the parent, and neither a plain [Init] nor a state looks there.
    EXPECT_EQ(sprite->GetNumber(), 0);
    // There is no [Init1], so the values come from [Init] as its fallback, and this lookup does
    // reach the parent. The parent's State0 stays unused, as x shows below.
    sprite->StartAnimation(1, false);
    EXPECT_EQ(sprite->GetNumber(), 8);
    Frame();
    EXPECT_EQ(sprite->GetX(), 100);
}

TEST_F(AnimationTest, OwnsTheSheetOfAnImageFile) {
    WatchedSprite& sprite = AnimateFile(
        "[Init];ImageFile=strip.png;ImageFrames=4;ImageRows=2;Move=100,100;Frame=2;"
        "[Init1];ImageTransparency=2;[Init2];ImageFile=glass.png;ImagePerPixel=1");
    // Watches the sheet without keeping it alive, so the test can see when the sprite lets it go.
    const Weak<ImageResource> first = sprite.GetImage()->GetImageResource();
    Frame();
    EXPECT_EQ(Middle(), kBlue);
    EXPECT_TRUE(ShowsBackground(101, 101));

    // Init1 changes just the transparency and takes the file from Init. The sprite still loads a
    // new sheet and deletes the old one, and the corner that was see-through is now magenta.
    sprite.StartAnimation(1, false);
    Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(Pixel(101, 101), kMagenta);

    sprite.StartAnimation(2, false);
    EXPECT_EQ(sprite.GetOnPixelAlpha(112, 112), 255);
    const Weak<ImageResource> last = sprite.GetImage()->GetImageResource();
    // A sheet loaded from a file belongs to the sprite and goes with it.
    delete &sprite;
    EXPECT_FALSE(last);
}

TEST_F(AnimationTest, AnInitSectionWithoutAnImageFeedsTheTextHooks) {
    // Stands in for a text sprite: it overrides the two hooks and writes down what they are given.
    struct Label : WatchedSprite {
        using WatchedSprite::WatchedSprite;
        void Init(const std::u16string& text, Font* newFont, const Color& color, int width, int spacing) override {
            // The last value tells whether the font of an earlier call still exists. It must come
            // before the assignment, which replaces that font.
            calls.push_back(Call(ToUtf8(text), color.g, width, spacing, font != nullptr));
            font = newFont;
        }
        void Justify(int justification, bool) override { calls.push_back(Call("justify", justification)); }
        Weak<Font> font;
    };
    auto* label =
        new Label(WriteAnimation("[Init];Text=Hi;TextWidth=80;FontCol=1,2,3;Spacing=4;Justify=3;Scale=2;"
                                 "ShadowDist=2,1;Font=" +
                                 std::string(kFontPath) + ";[Init1];RegisteredFont=shared;[State0];Image=strip"),
                  nullptr, nullptr, nullptr);
    label->StartAnimation(0, false);
    Frame();
    const Weak<Font> created = label->font;
    EXPECT_TRUE(created);
    EXPECT_EQ(label->GetShadowPos(), KvPoint(2, 1));
    // The image that state 0 names is not taken, since [Init] named none; the size and the frame
    // count stay 0.
    EXPECT_EQ(label->GetImage(), nullptr);
    EXPECT_EQ(label->GetScaleX(), 2);
    EXPECT_EQ(label->GetScaledWidth(), 0);
    EXPECT_EQ(label->GetNumFrames(), 0);

    ConfigFile::RegisterFont(new Font(Debug::S2WS(kFontPath), 12), u"shared");
    label->StartAnimation(1, false);
    // The second call still finds the first font, so the hook gets its new font before the old one
    // is deleted. By the end the old one is gone.
    EXPECT_THAT(label->calls, ElementsAre("Hi 2 80 4 0", "justify 3", "Hi 2 80 4 1", "justify 3"));
    // A registered font is passed on as the very same object, not as a copy.
    EXPECT_EQ(label->font.Get(), ConfigFile::GetRegisteredFont(u"shared"));
    EXPECT_FALSE(created);
}

TEST_F(AnimationTest, StartsStopsAndContinues) {
    const std::string states = ";[State0];CuePoint=0;[State3];CuePoint=3;ChangeState=3,10";
    // A first state of -1 begins at state 0.
    Animate("FirstState=-1" + states);
    // A start delay of 0 means that the start does not come by itself: the sprite keeps state 3
    // but does not run it.
    const WatchedSprite& neverDue = Animate("FirstState=3;StartDelay=0" + states);
    WatchedSprite& sprite = Animate("FirstState=3" + states);
    // The true sends it to state 0 in spite of FirstState=3, so this sprite gives the second of
    // the two points.
    sprite.StartAnimation(0, true);
    Frame();
    EXPECT_THAT(std::exchange(owner.calls, {}), ElementsAre("point 13 0", "point 13 0"));
    RunFor(100);
    EXPECT_EQ(neverDue.GetState(), 3);
    EXPECT_THAT(owner.calls, ElementsAre());

    sprite.Move(5, 5, false);
    // Continuing does not run [Init] again, so the sprite stays at 5,5. State 3 comes after the
    // given 100 ms.
    sprite.ContinueAnimation(sprite.AnimConfig(), &owner, 3, 100);
    RunFor(100);
    // State 3 calls itself again every 10 ms, so without the stop more points would arrive in the
    // time below.
    sprite.StopAnimation();
    sprite.Cue(nullptr, Cue::MoveDone, 0);
    RunFor(100);
    EXPECT_THAT(std::exchange(owner.calls, {}), ElementsAre("point 13 3", "cue 13 0"));
    EXPECT_EQ(Middle(5, 5), kRed);

    // RemoveOnDone takes the sprite off without deleting it, reported as "removed 0", so the test
    // has to own it.
    const std::unique_ptr<WatchedSprite> leaving(&Animate("RemoveOnDone=1;[State0];Done=1"));
    RunFor(20);
    EXPECT_THAT(owner.calls, ElementsAre("cue 13 0", "removed 0"));
}

TEST_F(AnimationTest, ALoopStateRepeatsAndThenGoesOn) {
    WatchedSprite& sprite = Animate(
        "[State0];FrameSequence=1,2,3;LoopState=3,100;LoopCounter=3;LoopTime=50;"
        "[State3];MoveRel=1,0;NextSequenceFrame=1;[State4];Broadcast=|left||right|");
    WatchedSprite& sibling = Sprite(u"single");
    Frame();

    std::string seen;
    for (int i = 0; i < 5; ++i) {
        RunFor(50);
        seen += Call("", sprite.GetX(), sprite.GetFrame());
    }
    // State 3 first runs after 100 ms and then every 50, three times in all, and moves x by 1 each
    // time. Setting the sequence does not show its first entry, so the frames go 2, 3 and then
    // back to 1.
    EXPECT_EQ(seen, " 100 0 101 2 102 3 103 1 103 1");
    // The loop goes on to state 4, the one after the looped state. Its text is split at the bars,
    // and empty pieces are dropped. The sender hears its own broadcast, like its sibling.
    EXPECT_THAT(sprite.calls, ElementsAre("looped", "left", "right"));
    EXPECT_THAT(sibling.calls, ElementsAre("left", "right"));
}

TEST_F(AnimationTest, AStateAssignsDefinesOnceAndInMemoryOnly) {
    WriteFile("cfg/globals.cfg", "[globals]\nunused=1\n");
    ConfigFile::LoadGlobals();
    const std::u16string file = WriteAnimation(
        "[Defines];AT=5;[Init];Image=strip;Move=<AT>,<AT>;"
        "[State0];AT=[100,5000];Move=<AT>,<AT>;ChangeNextState=1;[State1];Priority=<AT>");
    auto* sprite = new CastMemberImage(file, nullptr, nullptr, nullptr);
    sprite->StartAnimation(0, false);
    // The state has not run yet, so the move in [Init] used the value from [Defines].
    EXPECT_EQ(sprite->GetX(), 5);
    RunFor(20);

    EXPECT_GE(sprite->GetX(), 100);
    // The range is drawn once, when the state assigns it. Drawing for each use would make x, y and
    // the priority differ.
    EXPECT_EQ(sprite->GetY(), sprite->GetX());
    EXPECT_EQ(sprite->GetPriority(), sprite->GetX());
    delete sprite;
    // Reads the file afresh: the value assigned by the state has not been written back.
    EXPECT_EQ(ConfigFile(file).Value(u"Defines", u"AT", 0.0).ToInt(), 5);
}

TEST_F(AnimationTest, SoundsCueTheNextStateOrThePendingOne) {
    OpenLog();
    WatchedSprite& sprite = Animate(
        "Trace=1;[State0];SoundPlay=BEEP;SoundCue=1;"
        "[State1];SoundPlay=BEEP;SoundCueState=8;ChangeNextState=20;"
        "[State2];SoundPlay=BEEP;SoundCue=1;"
        "[State8];SoundPlayOneOf=STEP;SoundLoops=9999;SoundCue=1;"
        "[State9];SoundPlay=BEEP;SoundCue=1" +
        Sounds());
    RunFor(50);
    // A cue of another kind must not pass for the end of the sound, even with the sound's name on
    // it.
    sprite.Cue(nullptr, Cue::FadeDone, u"BEEP");
    EXPECT_EQ(sprite.GetState(), 0);

    EndSounds();
    RunFor(50);
    // The end of the first beep led to state 1, and 20 ms later time led to state 2. State 1 had
    // booked state 8 for the end of its sound, so the plain SoundCue of state 2 is ignored.
    EXPECT_EQ(sprite.GetState(), 2);
    EXPECT_THAT(ReadLog(), HasSubstr("NOTICE: A SoundCue was ignored because there is a pending SoundCueState"));
    EndSounds();
    EXPECT_EQ(sprite.GetState(), 8);
    EndSounds();
    EXPECT_EQ(sprite.GetState(), 9);

    EXPECT_FALSE(Channel::AllStopped());
    // The beep of state 9 is still playing and has a cue to give. Ending it afterwards must not
    // reach the deleted sprite.
    delete &sprite;
    EndSounds();
}

TEST_F(AnimationTest, ANewerSoundCueStateReplacesThePendingOne) {
    WatchedSprite& sprite = Animate(
        "[State0];SoundPlay=BEEP;SoundCueState=5;ChangeNextState=20;"
        "[State1];SoundPlay=BEEP;SoundCueState=8;LoopState=1,500;LoopCounter=5;LoopTime=50;"
        "[State5];Priority=5;[State8];Priority=8;[State9];MoveRel=1,0" +
        Sounds());
    RunFor(50);
    ASSERT_EQ(sprite.GetState(), 1);

    // The first end enters the newer state and ends the loop; the second goes one state on before state 8 runs.
    EndSounds();
    RunFor(300);
    EXPECT_EQ(sprite.GetState(), 9);
    // The priority it started with shows that neither state 5 nor state 8 ran its keywords.
    EXPECT_EQ(sprite.GetPriority(), 1);
    // State 9 ran once, one step from 100.
    EXPECT_EQ(sprite.GetX(), 101);
}

TEST_F(AnimationTest, SoundLoopsCountsThePlaysInAll) {
    // Whole numbers cut 3307.5 down to 3307, so three plays are expected to give 9921 frames.
    constexpr int kFramesOfAPlay = 22050 * 150 / 1000;  // at the mixer's rate
    WriteWav("short.wav", 150);
    for (const auto& [loops, plays] : {std::pair{0, 1}, {3, 3}}) {
        // Has to listen before the sprite starts, or the first part of the sound would be missing
        // from the count.
        MixerTap tap;
        const WatchedSprite& sprite = Animate("[State0];SoundPlay=SHORT;SoundLoops=" + std::to_string(loops) +
                                              ";SoundCue=1;[sounds];SHORT=short.wav");
        Frame();
        // Frames run for as long as it plays here: only the one after the last play brings the cue.
        bool cuedWhilePlaying = false;
        ASSERT_TRUE(WaitUntil([&] {
            // Read before the frame runs, so at least one more frame follows the end, and that is
            // the one that brings the cue.
            const bool ended = Channel::AllStopped();
            Frame();
            // State 1 while a channel still plays would mean that the cue came after an earlier
            // play. The result is kept across the rounds, as one such frame is enough.
            cuedWhilePlaying |= sprite.GetState() == 1 && !Channel::AllStopped();
            return ended;
        }));
        EXPECT_FALSE(cuedWhilePlaying) << loops;
        EXPECT_EQ(sprite.GetState(), 1) << loops;

        tap.NextPeak();  // the rest of the buffer in which it ended
        EXPECT_EQ(tap.SoundingFrames(), plays * kFramesOfAPlay) << loops;
    }
}

TEST_F(AnimationTest, TheImageKeywordsWaitForAnInitSectionThatNamedAnImage) {
    OpenLog();
    const std::string state0 = ";[State0];Image=glass;Frame=2;Row=1;Cycle=1;CycleTime=30;CycleStopFrame=3;Move=1,1";
    WatchedSprite& label = AnimateFile("[Init];Trace=1;Move=100,100" + state0);
    // The image is set by code after the start. That does not count as naming one in [Init], so
    // only Move is read from state 0.
    label.SetImageResource(u"strip");
    WatchedSprite& coded = Sprite(u"strip");
    // Goes straight to the state without an [Init], and here the image keywords do work: the cycle
    // goes from frame 2 to its stop at 3.
    coded.ContinueAnimation(label.AnimConfig(), &owner, 0, 1);
    RunFor(100);

    EXPECT_EQ(label.GetImageResourceKey(), u"strip");
    EXPECT_EQ(label.GetRow() * 10 + label.GetFrame(), 0);
    EXPECT_EQ(label.GetX(), 1);
    EXPECT_EQ(TracedKeys("State0"), "Move,");

    EXPECT_EQ(coded.GetImageResourceKey(), u"glass");
    EXPECT_EQ(coded.GetFrame(), 3);
}

TEST_F(AnimationTest, StopsAndFadesTheMusic) {
    WriteOgg("tune.ogg");
    Music music(u"tune.ogg");
    Music::Play(&music, -1);
    // The fade of ten minutes cannot end by itself between the two frames, so the silence after
    // the second comes from MusicStop.
    Animate("[State0];MusicFadeOut=1;MusicFadeTime=600000;ChangeNextState=1;[State1];MusicStop=1");

    Frame();
    EXPECT_TRUE(Music::IsFadingOut());
    Frame();
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(AnimationTest, GoesOnAfterBadInput) {
    OpenLog();
    const std::string sounds = Sounds();
    // Each text ends inside its last section, so the Done=1 added below lands in state 0. Hearing
    // the done cue proves that the state was carried out to its end. Among the mistakes are
    // unknown and wrongly cased keys, files that are missing or do not decode, and numbers too
    // large for an int or a double.
    const std::string mistakes[] = {
        "Image=strip;[State0];MoveTwo=1,1;moveto=1,1;Move=here;Scale=big;FrameSequence=;Broadcast=",
        "Image=strip;[State0];SoundInit=BROKEN;SoundPlay=UNKNOWN;SoundPlayOneOf=x",
        "Image=strip;[State0];Image=missing;Cycle=2;Frame=1;Scale=2",
        "Image=strip;[State0];Scale=1e99;Rotation=1e999;Cycle=9999999999;MoveRel=2147483647,-2147483648",
        "Image=strip;Break=1;BreakAllStates=1;[State0]",
        "Image=missing;Scale=2;Rotation=10;Frame=1;[State0];Cycle=1",
        "ImageFile=missing.png;Scale=2;[State0];Cycle=1",
        "ImageFile=strip.png;ImageFrames=-1;[State0];Cycle=1",
    };
    for (const std::string& mistake : mistakes) {
        AnimateFile(Cat("[Init];Move=1,1;", mistake, ";Done=1", sounds));
        RunFor(20);
        EXPECT_THAT(std::exchange(owner.calls, {}), ElementsAre("cue 13 0")) << mistake;
    }
    EXPECT_THAT(ReadLog(), HasSubstr("SoundInit Failed - BROKEN"));
    EXPECT_THAT(ReadLog(), HasSubstr("Break in State0 skipped"));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("WARNING")));

    // An empty file name leaves the sprite without a config, and starting it then just logs that.
    CastMemberImage unanimated(u"", nullptr, &owner, nullptr);
    unanimated.StartAnimation(0, false);
    EXPECT_THAT(ReadLog(), HasSubstr("no animation config"));
}

TEST_F(AnimationTest, TheOwnerMayDeleteTheSpriteOrItsConfigAtACuePoint) {
    const char* text = "[State0];CuePoint=1;Broadcast=late;Done=1";
    WatchedSprite& sibling = Sprite(u"single");
    WatchedSprite* sprite = &Animate(text);
    // The state is still being read when this runs. CuePoint comes before Broadcast and Done in
    // the fixed order, so nothing may follow it from a sprite that is gone.
    owner.then = [&] { delete sprite; };
    RunFor(30);

    auto config = std::make_unique<ConfigFile>(WriteAnimation(text));
    Sprite(u"strip").ContinueAnimation(config.get(), &owner, 0, 1);
    // Replaces the first action before the next cue point, which would delete the same sprite a
    // second time. Now the sprite lives on, but the text it is reading is gone.
    owner.then = [&] { config.reset(); };
    RunFor(30);

    // A finished state would have added a done cue, and a broadcast would have reached the
    // sibling.
    EXPECT_THAT(owner.calls, ElementsAre("point 13 1", "point 13 1"));
    EXPECT_THAT(sibling.calls, ElementsAre());
}

}  // namespace
}  // namespace Kv::Test
