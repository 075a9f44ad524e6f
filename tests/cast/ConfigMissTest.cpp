/*
 * Runs sprites from small configurations that each test writes, then reads the log to check that
 * whatever does not resolve is reported, with its place and the expected number of times.
 * ConfigMissTest::SetUp starts the game with the debug variable on and opens the log; a test then
 * writes an animation, starts a sprite on it, lets time pass with RunFor and counts lines with
 * Occurrences and Reports. The sprite subclasses stand in for game code that reads keys of its
 * own, notes names or deletes itself midway. ExampleAnimationTest replaces the setup with the
 * example game's files and expects no report from them.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "cast/CastMemberButtonText.h"
#include "cast/CastMemberTextImage.h"
#include "cast/SpriteFixture.h"
#include "foundation/Format.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "graphics/Font.h"
#include "support/Fonts.h"
#include "support/Paths.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The lines that name a name that resolves to nothing.
int Reports(const std::string& log) {
    // The pattern ends with the opening quote, so a line with Unknown key "Imgae" counts, while
    // Unknown section [Stat0], Unknown define "LAST" and the sprite's own Unknown image sae do
    // not. Tests compare this sum with the lines they name one by one, so that an extra report
    // fails them too.
    int count = 0;
    for (const char* kind : {"key", "image name", "sound name", "font name", "control type"}) {
        count += Fixture::Occurrences(log, std::string("Unknown ") + kind + " \"");
    }
    return count;
}

/// A sprite that notes the image names that it is given.
class ProbedSprite : public WatchedSprite {
public:
    using WatchedSprite::WatchedSprite;

    // The name is noted before it is passed on, so keys also holds a name whose image then fails
    // to load. The using-declaration below brings back the overloads that this override would
    // hide.
    void SetImageResource(const std::u16string& key) override {
        keys.push_back(ToUtf8(key));
        WatchedSprite::SetImageResource(key);
    }
    using WatchedSprite::SetImageResource;

    // In the order of the calls, repeats included.
    std::vector<std::string> keys;
};

/// A game's sprite with keys of its own beside those of the language, which it reads in an override of a keyword's
/// step, in one of a reader, and straight from its configuration. It notes what it read.
class GameSprite : public WatchedSprite {
public:
    using CastMemberImage::ReadPoint;
    using CastMemberImage::ReadString;
    using WatchedSprite::WatchedSprite;

    // The language has no key Wobble. Reading it here, with the sprite's own reader, is what has
    // to make it known for this section.
    void TryMove() override {
        WatchedSprite::TryMove();
        Note("Wobble", ReadString(_currentSection, u"Wobble", u""));
    }

    // Sway is read from the configuration itself, past the sprite's readers. The test's state for
    // it has no CuePoint key, so the case also relies on this step being called without one.
    void TryCuePoint() override {
        WatchedSprite::TryCuePoint();
        Note("Sway", AnimConfig()->Value(_currentSection, u"Sway", u"").Text());
    }

    /// "Place" is the game's word for "Move".
    KvPoint ReadPoint(const std::u16string& section, const std::u16string& key, const KvPoint& fallback) override {
        if (key == u"Move") {
            // The qualified call goes to the base reader and not back into this override. A Place
            // that equals the fallback cannot be told from a missing one: it is not noted, and
            // Move is read instead.
            const KvPoint place = CastMemberImage::ReadPoint(section, u"Place", fallback);
            Note("Place", place != fallback ? std::to_string(place.x) + "," + std::to_string(place.y) : "");
            if (place != fallback) return place;
        }
        return CastMemberImage::ReadPoint(section, key, fallback);
    }

    /// "Title" names the animation in place of "Name".
    std::u16string ReadString(const std::u16string& section, const std::u16string& fallbackSection,
                              const std::u16string& key, const std::u16string& fallback) override {
        if (key == u"Name") {
            // Title is asked for whenever the animation's Name is, even if the file has no Name,
            // as in the test's Title=Fish. Without a title the ordinary Name is read below.
            std::u16string title = CastMemberImage::ReadString(section, fallbackSection, u"Title", u"");
            Note("Title", ToUtf8(title));
            if (!title.empty()) return title;
        }
        return CastMemberImage::ReadString(section, fallbackSection, key, fallback);
    }

    // Key to value, as the overrides read them; the test compares these with the text it wrote.
    std::map<std::string, std::string> own;

private:
    void Note(const std::string& key, const std::u16string& value) { Note(key, ToUtf8(value)); }
    void Note(const std::string& key, const std::string& value) {
        // A read that finds nothing leaves no entry, so an entry proves that the file's text
        // reached the override. A later read of the same key replaces the earlier value.
        if (!value.empty()) own[key] = value;
    }
};

// Gives each test a running game with the sounds BEEP and STEP2, the fixture's sheets and an open
// log. Tests add their own animation files on top.
class ConfigMissTest : public SpriteFixture {
protected:
    void SetUp() override {
        WriteWav("beep.wav", 50);
        // There is no sound called plain STEP. The test of every key writes SoundPlayOneOf=STEP
        // and expects no report, so STEP2 has to satisfy it as a numbered variant.
        WriteFile("cfg/sounds.cfg", "[sounds]\nBEEP=beep.wav\nSTEP2=beep.wav\n");
        // So that the cast, which is made at the start, reports too.
        StartWithSheets({.settings = "usedebugvar=1"});
        OpenLog();
        sounds = std::make_unique<ConfigFile>(u"cfg/sounds.cfg");
    }

    // A member and not a local of SetUp, so that the sounds' configuration lives as long as the
    // test does.
    std::unique_ptr<ConfigFile> sounds;
};

TEST_F(ConfigMissTest, AKeyThatTheLanguageLacksIsNamedOnceWithItsFileAndSection) {
    // MoveToo begins with the known key MoveTo, so a match on a prefix would miss it. State1 loops
    // back to itself, so its misspelt key is met on several runs and must still give one line.
    // Init and State1 share the misspelling Imgae, which has to be reported for each of the two
    // sections.
    const std::u16string file = WriteAnimation(
        "[Init];Image=strip;Move=100,100;Imgae=glass;[Init2];Nmae=Two;"
        "[State0];MoveToo=1,1;ChangeState=1,10;"
        "[State1];Imgae=glass;LoopState=1,10;LoopCounter=3;"
        "[State7];Bogus=1");
    auto* sprite = new WatchedSprite(file, nullptr, &owner, &owner);
    // Starting with number 2 reads [Init2] beside [Init], which is why a miss is expected from
    // both.
    sprite->StartAnimation(2, false);
    RunFor(100);

    const std::string log = ReadLog();
    const std::string name = ToUtf8(file);
    for (const std::string section : {"Init", "Init2", "State0", "State1"}) {
        SCOPED_TRACE(section);
        const std::string key = section == "Init2" ? "Nmae" : section == "State0" ? "MoveToo" : "Imgae";
        EXPECT_EQ(Occurrences(log, Cat("Unknown key \"", key, "\" in ", name, ", section [", section, "]")), 1);
    }
    // A section that is never read is not checked.
    EXPECT_THAT(log, Not(HasSubstr("Bogus")));
    // One each from Init, Init2, State0 and State1. A fifth would mean a repeat or a correct key
    // taken for a miss.
    EXPECT_EQ(Reports(log), 4);
}

TEST_F(ConfigMissTest, EveryKeyOfTheLanguageAndEveryDefineIsKnown) {
    // clang-format off
    const std::string init =
        "RemoveOnDone=0;DeleteOnDone=0;Break=0;BreakAllStates=0;Trace=1;Name=All;Number=1;FirstState=0;Show=1;"
        "Image=strip;ImageFile=strip.png;StartDelay=1;RegisteredFont=;Text=x;Frame=0;Row=0;ImageFrames=4;ImageRows=2;"
        "ImagePerPixel=0;ImageTransparency=1;TextWidth=9;Font=;FontSize=16;FontStyle=0;FontCol=1,2,3;ShadowCol=1,2,3;"
        "ShadowDist=0,0;ShadowAlpha=9;Justify=1;Spacing=0;Move=100,100;MoveRel=0,0;Alpha=255;ScaleX=1;ScaleY=1;"
        "Scale=1;Rotation=0;Priority=5;UseSmoothing=1;Pauseable=1;SPEED=2";
    // The names used as values have to resolve as well, for Reports counts unknown images and
    // sounds too: strip, glass and BEEP exist. SPEED is no keyword but a name from [Defines], and
    // it must pass as a key both here and in the Init section.
    const std::string state =
        "Break=0;Trace=1;Hide=0;Show=1;Priority=5;MusicStop=0;MusicFadeOut=0;MusicFadeTime=9;"
        "SoundInit=BEEP;SoundPlay=BEEP;SoundPlayOneOf=STEP;SoundCueState=-999;SoundLoops=1;SoundCue=0;"
        "FrameSequence=1,2;NextSequenceFrame=1;Image=glass;Frame=1;Row=0;"
        "Cycle=1;CycleStopFrame=1;CycleCue=0;CycleTime=9;CycleDirection=1;"
        "Move=100,100;MoveRel=0,0;MoveTo=100,100;MoveToRel=0,0;"
        "MoveToCue=0;MoveToTime=9;MoveToTimeTransform=0;MoveToTimeTransformMultiplier=1;"
        "Alpha=255;FadeTo=255;FadeToCue=0;FadeToTime=9;"
        "Scale=1;ScaleX=1;ScaleY=1;ScaleTo=1;ScaleToX=1;ScaleToY=1;"
        "ScaleToCue=0;ScaleToTime=9;ScaleToTimeTransform=0;ScaleToTimeTransformMultiplier=1;"
        "Rotation=0;Rotate=0;RotateTime=9;RotateStop=1;RotateStopUpright=1;RotateTo=0;RotateToRel=0;"
        "RotateToCue=0;RotateToTime=9;RotateToTimeTransform=0;RotateToTimeTransformMultiplier=1;"
        "BlinkStop=1;Blink=0;BlinkTimeOn=9;BlinkTimeOff=9;BlinkCue=0;"
        "PushState=1;PopChangeState=50;ChangeNextState=50;ChangeState=1,50;LoopState=1,50;LoopCounter=1;LoopTime=9;"
        "CuePoint=1;Broadcast=hello;Done=1;"
        "Text=y;FontCol=1,2,3;Spacing=0;SPEED=3";
    // clang-format on
    AnimateFile("[Defines];SPEED=1;[Init];" + init + ";[State0];" + state);
    // The same keys once more in a numbered section, for [Init1] is read beside [Init] when the
    // animation starts with 1.
    AnimateFile("[Defines];SPEED=1;[Init];" + init + ";[Init1];" + init + ";[State0];" + state, 1);
    RunFor(100);

    // Trace=1 makes the state log its settings. This line proves that the state ran; without it, a
    // count of zero could come from a state that was never read.
    EXPECT_THAT(ReadLog(), HasSubstr("Setting:      SoundPlay, Value:BEEP"));
    EXPECT_EQ(Reports(ReadLog()), 0);
}

TEST_F(ConfigMissTest, KeysThatAGameReadsItselfAreKnownAndAMisspeltOneBesideThemIsNamed) {
    struct Case {
        const char* text;
        const char* section;
        const char* own;
        const char* value;
        const char* misspelt;
    };
    // clang-format off
    const Case cases[] = {
        // In an override of a keyword's step.
        {"[Init];Image=strip;[State0];Move=1,1;Wobble=2;Wobbel=2",  "State0", "Wobble", "2",    "Wobbel"},
        // Straight from the configuration.
        {"[Init];Image=strip;[State0];Sway=3;Sawy=3",               "State0", "Sway",   "3",    "Sawy"},
        // In an override of a reader, of a state and of the Init section.
        {"[Init];Image=strip;[State0];Place=5,6;Plaec=5,6",         "State0", "Place",  "5,6",  "Plaec"},
        {"[Init];Image=strip;Title=Fish;Tilte=Fish",                "Init",   "Title",  "Fish", "Tilte"},
    };
    // clang-format on
    std::vector<std::pair<GameSprite*, std::u16string>> sprites;
    // The sprites are started first and run together, so sprites and cases have to stay in the
    // same order: the checks below pair them by index.
    for (const Case& c : cases) {
        const std::u16string file = WriteAnimation(c.text);
        auto* sprite = new GameSprite(file, nullptr, &owner, &owner);
        sprite->StartAnimation(0, false);
        sprites.emplace_back(sprite, file);
    }
    RunFor(100);

    const std::string log = ReadLog();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.own);
        // A key that was never noted gives an empty string here instead of throwing, so the
        // comparison fails with a readable message.
        EXPECT_EQ(sprites[i].first->own[c.own], c.value);
        EXPECT_THAT(log, Not(HasSubstr(Cat("Unknown key \"", c.own, "\""))));
        const std::string where = Cat(ToUtf8(sprites[i].second), ", section [", c.section, "]");
        EXPECT_EQ(Occurrences(log, Cat("Unknown key \"", c.misspelt, "\" in ", where)), 1);
    }
    // The third case has Place=5,6 and no Move. An x of 5 shows that the override's value moved
    // the sprite and was not merely read.
    EXPECT_EQ(sprites[2].first->GetX(), 5);
    // One misspelt key per case, four in all, so the game's own keys add nothing to the count.
    EXPECT_EQ(Reports(log), std::ssize(cases));
}

TEST_F(ConfigMissTest, TheKeysOfTheTextHooksAreKnownToTextAndImageAlike) {
    ConfigFile::RegisterFont(new Font(Debug::S2WS(kFontPath), 12), u"mono");
    // The string ends inside [State0], so the misspelt key that each use appends lands in that
    // section.
    const std::string state = "[State0];Text=Ho;FontCol=0,255,0;Spacing=4;";
    auto* text = new CastMemberTextImage(WriteAnimation("[Init];RegisteredFont=mono;Text=Hi;" + state + "Spacnig=4"),
                                         nullptr, &owner, &owner);
    text->StartAnimation(0, false);
    // A plain image sprite gets the same Text, FontCol and Spacing. They must be known to it too,
    // and only FontColr may be reported.
    AnimateFile("[Init];Image=strip;" + state + "FontColr=0,255,0");
    RunFor(100);

    const std::string log = ReadLog();
    EXPECT_EQ(text->GetText(), u"Ho");
    EXPECT_EQ(Occurrences(log, "Unknown key \"Spacnig\""), 1);
    EXPECT_EQ(Occurrences(log, "Unknown key \"FontColr\""), 1);
    EXPECT_EQ(Reports(log), 2);
}

/// A sprite that deletes itself in the middle of a state that broadcasts.
class BrittleSprite : public WatchedSprite {
public:
    using WatchedSprite::WatchedSprite;

    // It does not call the base step, and nothing may touch the sprite after this line. The caller
    // has to finish the check of the section without its member.
    void TryBroadcast() override { delete this; }
};

TEST_F(ConfigMissTest, AStateThatItsMemberDoesNotOutliveIsCheckedStill) {
    const std::u16string file = WriteAnimation("[Init];Image=strip;[State0];Imgae=glass;Wobble=1;Broadcast=bye");
    // The weak reference is taken before the start, for it is the only way to ask later whether
    // the sprite is gone; a plain pointer would dangle.
    const Weak<CastMember> sprite = new BrittleSprite(file, nullptr, &owner, &owner);
    static_cast<BrittleSprite*>(sprite.Get())->StartAnimation(0, false);
    RunFor(100);

    // If the sprite were still alive, the counts below would show nothing about a member that goes
    // away in the middle of its state.
    ASSERT_FALSE(sprite);
    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, Cat("Unknown key \"Imgae\" in ", ToUtf8(file), ", section [State0]")), 1);
    EXPECT_EQ(Occurrences(log, "Unknown key \"Wobble\""), 1);
    // Broadcast itself must not be reported, although the override leaves before the base step.
    // Nothing in this sprite reads Wobble, so here it is a miss, unlike in GameSprite.
    EXPECT_EQ(Reports(log), 2);
}

/// A sprite that deletes itself at one of the steps of its Init section.
class SpriteGoneAtAStep : public WatchedSprite {
public:
    // The steps at which the sprite can go, one for each override below. kNone matches none of
    // them, so until a test sets goneAt the sprite acts like its base.
    enum Step { kNone, kShow, kSmoothing, kImage, kPlacing, kFrame };

    using WatchedSprite::SetImageResource;
    using WatchedSprite::Show;
    using WatchedSprite::WatchedSprite;

    // Show is reached without a Show key in the test's file. In this and the next overrides At
    // reads goneAt before the delete, and the conditional ends the function, so no member is
    // touched afterwards.
    void Show(bool show) override { At(kShow) ? delete this : WatchedSprite::Show(show); }
    void UseSmoothing(bool on) override { At(kSmoothing) ? delete this : WatchedSprite::UseSmoothing(on); }
    void SetImageResource(const std::u16string& key) override {
        At(kImage) ? delete this : WatchedSprite::SetImageResource(key);
    }
    void Move(int x, int y, bool notify) override { At(kPlacing) ? delete this : WatchedSprite::Move(x, y, notify); }
    void SetFrame(int frame, int row) override { At(kFrame) ? delete this : WatchedSprite::SetFrame(frame, row); }

    Step goneAt = kNone;

private:
    bool At(Step step) const { return step == goneAt; }
};

TEST_F(ConfigMissTest, AnInitSectionThatItsMemberDoesNotOutliveIsCheckedStill) {
    using enum SpriteGoneAtAStep::Step;
    for (const auto step : {kShow, kSmoothing, kImage, kPlacing, kFrame}) {
        // Each case misspells a key of its own, for a line is logged once in a run.
        const std::string misspelt = "Imgae" + std::to_string(step);
        const std::u16string file = WriteAnimation(Cat("[Init];Image=strip;Frame=1;Move=1,1;", misspelt,
                                                       "=glass;Pauseable=0;UseSmoothing=0;[State0];Imgae=glass"));
        // The log grows over the cases, so each one looks only at what was added after this point.
        const size_t before = ReadLog().size();
        auto* gone = new SpriteGoneAtAStep(file, nullptr, &owner, &owner);
        gone->goneAt = step;
        // Taken before the start, since gone dangles once the step has deleted the sprite.
        const Weak<CastMember> sprite = gone;
        gone->StartAnimation(0, false);

        // There is no RunFor before this: the sprite has to go within StartAnimation itself, while
        // its Init section is being read.
        ASSERT_FALSE(sprite) << step;
        const std::string log = ReadLog().substr(before);
        // The keys after the step are known all the same, and the state never ran.
        EXPECT_EQ(Occurrences(log, Cat("Unknown key \"", misspelt, "\" in ", ToUtf8(file), ", section [Init]")), 1)
            << step;
        // The state misspells Imgae too. A count of one shows that only the Init section was
        // checked, for the sprite was gone before State0 could run.
        EXPECT_EQ(Reports(log), 1) << step;
    }
}

TEST_F(ConfigMissTest, ASectionThatTheLanguageNeverReadsIsNamedAsSoonAsAMemberReadsItsFile) {
    struct Case {
        std::string text;
        std::vector<std::string> unknown;
    };
    // A number counts only as the language writes it: Init3, State-1 and State1000 are known,
    // while Init01 and State01, with a leading zero, and State, with no number, are not. In the
    // second case the absence of [Init] gives no line of its own; only [Inti] is named.
    const Case cases[] = {
        {"[Init];Image=strip;[Stat0];Move=1,1", {"Stat0"}},
        {"[Inti];Image=strip;[State0];Move=1,1", {"Inti"}},
        // "Init0" is never read, for a member that starts with 0 reads "Init".
        {"[Init];Image=strip;[Init0];Name=a;[Init01];Name=b;[State01];Move=1,1;[State];Move=1,1",
         {"Init0", "Init01", "State01", "State"}},
        // Every section that the language may read, the states that it leaves to the game included.
        {"[Init];Image=strip;[Init3];Name=a;[State-1];Move=1,1;[State1000];Move=1,1;[Defines];SPEED=1;"
         "[sounds];BLIP=beep.wav;[globals];Move=1,1",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t before = ReadLog().size();
        const std::u16string file = WriteAnimation(c.text);
        auto* sprite = new WatchedSprite(file, nullptr, &owner, &owner);
        sprite->StartAnimation(0, false);

        // Before any state has run.
        const std::string log = ReadLog().substr(before);
        for (const std::string& section : c.unknown) {
            EXPECT_EQ(Occurrences(log, Cat("Unknown section [", section, "] in ", ToUtf8(file))), 1) << section;
        }
        // The total catches a known section that is named by mistake, which the loop above would
        // not notice.
        EXPECT_EQ(Occurrences(log, "Unknown section"), static_cast<int>(c.unknown.size())) << log;
    }
}

TEST_F(ConfigMissTest, AFileThatMembersShareNamesItsUnknownSectionOnceAndNotOneThatTheGameRead) {
    const std::u16string file = WriteAnimation("[Init];Image=strip;[level];Speed=3;[Stat0];Move=1,1");
    const auto config = std::make_unique<ConfigFile>(file);
    // This read has to come before the sprites start, because unknown sections are named at the
    // first start. It marks [level] as a section that the game uses, although the language has no
    // such name.
    config->Value(u"level", u"Speed", u"");
    for (int n = 0; n < 2; ++n) {
        auto* sprite = new WatchedSprite(u"", nullptr, &owner, &owner);
        // Both sprites read through the same ConfigFile, so the second start must not repeat the
        // line for [Stat0]. The file object has to outlive the RunFor below.
        sprite->StartNewAnimation(config.get(), &owner, 0);
    }
    RunFor(50);

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, Cat("Unknown section [Stat0] in ", ToUtf8(file))), 1);
    EXPECT_EQ(Occurrences(log, "Unknown section"), 1) << log;
}

TEST_F(ConfigMissTest, ANameThatNoRegistryHoldsIsNamedWhereTheConfigurationNamedIt) {
    struct Case {
        // An animation, the Init number to start it with, and the line expected for it, where %s
        // takes the file's name. Each case misspells a name of its own, so that no line can answer
        // for two cases.
        const char* text;
        int init;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"[Init];Image=sae",                        0, "image name \"sae\" in %s, section [Init], key \"Image\""},
        {"[Init];Image=sea;[Init3];Move=1,1",       3, "image name \"sea\" in %s, section [Init], key \"Image\""},
        {"[Init];Image=strip;[State0];Image=saa",   0, "image name \"saa\" in %s, section [State0], key \"Image\""},
        {"[Init];Image=strip;[State0];SoundInit=BEPP",       0,
         "sound name \"BEPP\" in %s, section [State0], key \"SoundInit\""},
        {"[Init];Image=strip;[State0];SoundPlay=BEEEP",      0,
         "sound name \"BEEEP\" in %s, section [State0], key \"SoundPlay\""},
        {"[Init];Image=strip;[State0];SoundPlayOneOf=STPE",  0,
         "sound name \"STPE\" in %s, section [State0], key \"SoundPlayOneOf\""},
    };
    // clang-format on
    std::vector<std::string> lines;
    for (const Case& c : cases) {
        const std::u16string file = WriteAnimation(c.text);
        (new WatchedSprite(file, nullptr, &owner, &owner))->StartAnimation(c.init, false);
        // The file's name is wide, so the pattern is widened for Format and the result turned back
        // to match the log.
        lines.push_back("Unknown " + Debug::WS2S(Format(Debug::S2WS(c.line), file)));
    }
    RunFor(50);

    const std::string log = ReadLog();
    // In the second case the sprite starts with 3, and [Init3] names no image. The line must point
    // to [Init], where "sea" is written, and not to the section that the start asked for.
    for (const std::string& line : lines) EXPECT_EQ(Occurrences(log, line), 1) << line;
    EXPECT_EQ(Reports(log), std::ssize(lines));
    // The sprite's own line is for names that the game's code gives.
    EXPECT_THAT(log, Not(HasSubstr("Unknown image sae")));
}

TEST_F(ConfigMissTest, ANameThatTheGameGivesAfterTheConfigurationIsTheGamesOwn) {
    const std::u16string file = WriteAnimation("[Init];Image=sae");
    auto* sprite = new WatchedSprite(file, nullptr, &owner, &owner);
    sprite->StartAnimation(0, false);
    // The same name now comes from code, not from the file, so the configuration's place must no
    // longer be attached to it. The result is one line with a place and one plain line.
    sprite->SetImageResource(u"sae");
    RunFor(50);

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, Cat("Unknown image name \"sae\" in ", ToUtf8(file), ", section [Init], key \"Image\"")),
              1);
    EXPECT_EQ(Occurrences(log, "Unknown image sae"), 1) << log;
}

TEST_F(ConfigMissTest, TheLoaderOfAFileThatAConfigurationNamesIsToldWhere) {
    WriteFile("cfg/menu.cfg", "[play]\ntext=H\nimg=plate.png\nregisteredfont=mono\n");
    ConfigFile menu(u"cfg/menu.cfg");
    // The bad file name is in [Init1], so the sprite below starts with 1 to reach it.
    const std::u16string imageFile = WriteAnimation("[Init];ImageFrames=2;[Init1];ImageFile=missing.png");
    const std::u16string imageName = WriteAnimation("[Init];Image=glass;[State0];Image=single");
    // The registry loads the sheet of "single" when the sprite asks for it.
    std::filesystem::remove(GameDir() / "single.png");

    (new WatchedSprite(imageFile, nullptr, &owner, &owner))->StartAnimation(1, false);
    auto* byName = new ProbedSprite(imageName, nullptr, &owner, &owner);
    byName->StartAnimation(0, false);
    new CastMemberButtonText(&Stage(), &menu, u"play");
    RunFor(50);

    const std::string log = ReadLog();
    // Builds the whole expected line: the file as written, the path that was tried, and the place
    // that named it.
    const auto missed = [](const std::string& file, const std::string& where) {
        return Cat("Surface is null!! ", file, " (tried ", InGame(file), "; named in ", where, ")");
    };
    EXPECT_EQ(Occurrences(log, missed("missing.png", Cat(ToUtf8(imageFile), ", section [Init1], key \"ImageFile\""))),
              1);
    EXPECT_EQ(Occurrences(log, missed("plate.png", "cfg/menu.cfg, section [play], key \"img\"")), 1);
    // The registry's own configuration names the files of its sheets.
    EXPECT_EQ(Occurrences(log, missed("single.png", "cfg/images.cfg, section [images], key \"single\"")), 1);
    // One for each of the three files. A sheet that fails must not be reported a second time for
    // the state that asked for it.
    EXPECT_EQ(Occurrences(log, "Surface is null!!"), 3);
    // The names still reach the sprite through the operation that a game overrides.
    EXPECT_EQ(byName->keys, (std::vector<std::string>{"glass", "single"}));
}

TEST_F(ConfigMissTest, AButtonNamesItsUnknownFontAndAMemberItsUnknownSounds) {
    ConfigFile::RegisterFont(new Font(Debug::S2WS(kFontPath), 12), u"mono");
    WritePng("plate.png", SolidPicture(400, 60, 'M'), PngKind::Rgb);
    WriteFile("cfg/menu.cfg",
              "[play]\ntext=H\nimg=plate.png\nregisteredfont=mono\n[typo]\ntext=H\nimg=plate.png\n"
              "registeredfont=mnoo\n[plain]\nimg=plate.png\nregisteredfont=\n");
    ConfigFile menu(u"cfg/menu.cfg");
    // Three buttons share one file, and only the one from [typo] names a font that is not
    // registered.
    for (const char16_t* section : {u"play", u"typo", u"plain"}) new CastMemberButtonText(&Stage(), &menu, section);
    WatchedSprite& sprite = Sprite(u"single", 300, 300);
    sprite.AllowInput(true);
    sprite.AllowClicks(true);
    sprite.SetMouseDownSound(u"BEEP");
    sprite.SetMouseClickSound(u"CLIK");
    // Two clicks on the sprite, yet the line for CLIK may appear only once. BEEP is registered and
    // gives none.
    Click(305, 305);
    Click(305, 305);

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown font name \"mnoo\" in cfg/menu.cfg, section [typo], key \"registeredfont\""),
              1);
    EXPECT_EQ(Occurrences(log, "Unknown sound name \"CLIK\""), 1);
    EXPECT_EQ(Reports(log), 2);
}

TEST_F(ConfigMissTest, AValueThatAStateCannotReadIsNamedWithItsKeyAndReadsAsBefore) {
    const std::u16string file = WriteAnimation(
        "[Init];Image=strip;Move=100,100;"
        "[State0];MoveTo=200,abc;MoveToTime=abc;Alpha=half;ChangeState=1,10;"
        "[State1];Frame=>>LAST;LoopState=1,10;LoopCounter=3");
    auto* sprite = new WatchedSprite(file, nullptr, &owner, &owner);
    sprite->StartAnimation(0, false);
    RunFor(200);

    // A part that is not a number reads as 0: "200,abc" ends the move at 200,0, and "half" gives
    // an alpha of 0. The report must not change what the sprite does with the value.
    EXPECT_EQ(KvPoint(sprite->GetX(), sprite->GetY()), KvPoint(200, 0));
    EXPECT_EQ(sprite->GetAlpha(), 0);
    const std::string log = ReadLog();
    const std::string name = ToUtf8(file);
    const std::string lines[] = {
        Cat(R"(Bad value "200,abc" in )", name, R"(, section [State0], key "MoveTo": expected two numbers x,y)"),
        Cat(R"(Bad value "abc" in )", name, R"(, section [State0], key "MoveToTime": expected a number)"),
        Cat(R"(Bad value "half" in )", name, R"(, section [State0], key "Alpha": expected a number)"),
        // Each run of the state reads it again.
        Cat(R"(Unknown define "LAST" in )", name, R"(, section [State1], key "Frame")"),
    };
    for (const std::string& line : lines) EXPECT_EQ(Occurrences(log, line), 1) << line;
    // MoveTo, MoveToTime and Alpha. The unknown define has a wording of its own and is not among
    // them.
    EXPECT_EQ(Occurrences(log, "Bad value "), 3);
}

TEST_F(ConfigMissTest, ABackgroundThatNoRegistryHoldsIsNamedOnce) {
    // "sae" is set twice but may be named once, and "glass" exists, which leaves two lines for
    // five calls.
    for (const char16_t* key : {u"sae", u"glass", u"saa", u"sae", u""}) Stage().SetBackground(key);

    // The game's code named them.
    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown image name \"sae\""), 1);
    EXPECT_EQ(Occurrences(log, "Unknown image name \"saa\""), 1);
    EXPECT_EQ(Reports(log), 2);
}

TEST_F(ConfigMissTest, WithoutTheDebugVariableNothingIsReported) {
    OpenLog(false);
    // Four misses that the other tests expect to see: an image, a sound and two keys. With the
    // variable off none of them may reach the log.
    AnimateFile("[Init];Image=sae;Imgae=x;[State0];SoundPlay=BEEEP;Bogus=1");
    RunFor(50);
    EXPECT_EQ(Reports(ReadLog()), 0);
}

/// The example's own files are correct: running each of their Init and State sections reports nothing.
/// Whether `name` is `prefix` followed by one or more decimal digits, as "State12" is.
bool IsNumbered(std::u16string_view prefix, std::u16string_view name) {
    // The check of the size is needed because all_of is true for an empty range: without it
    // "State" alone would pass as numbered.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    // Only the digits 0 to 9 count, so "State-1" is refused, while "State01" passes.
    return std::ranges::all_of(name.substr(prefix.size()), [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
}

// Shares the helpers of ConfigMissTest but not its setup: SetUp does not call the base version,
// and so makes neither its sounds nor its sheets.
class ExampleAnimationTest : public ConfigMissTest {
protected:
    void SetUp() override {
        const std::filesystem::path example = SourceDir() / "examples" / "game";
        for (const char* folder : {"images", "sounds", "cfg"}) {
            // Without an overwrite option the copy throws when a file is already there, so it has
            // to come before anything writes files of the same names.
            std::filesystem::copy(example / folder, GameDir() / folder, std::filesystem::copy_options::recursive);
        }
        // The fixture's vendor stands.
        for (const char* file : {"cfg/vendordetails.cfg", "cfg/vendor.cfg"}) {
            std::filesystem::remove(GameDir() / file);
        }
        Start({.settings = "usedebugvar=1"});
        OpenLog();
        sounds = std::make_unique<ConfigFile>(u"cfg/round.cfg");
    }
};

TEST_F(ExampleAnimationTest, RunsEverySectionOfTheExampleWithoutAMiss) {
    // The sprites go on reading from these files, so the configurations are kept until the test
    // ends. Each is held by pointer, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<ConfigFile>> configs;
    int states = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GameDir() / "cfg")) {
        if (!entry.is_regular_file()) continue;
        const auto& config = configs.emplace_back(
            std::make_unique<ConfigFile>(Debug::S2WS(std::filesystem::relative(entry.path(), GameDir()).string())));
        for (const std::u16string& init : config->GetSectionsThatStartWith(u"Init")) {
            // Sections that merely begin with Init, without a number after it, are no start of an
            // animation.
            if (init != u"Init" && !IsNumbered(u"Init", init)) continue;

            auto* sprite = new WatchedSprite(u"", config.get(), &owner, &owner);
            // The plain section is number 0; for the others the number follows the four letters,
            // so "Init12" gives 12.
            sprite->StartAnimation(init == u"Init" ? 0 : ParseInt(init.substr(4)), true);
            for (const std::u16string& state : config->GetSectionsThatStartWith(u"State")) {
                if (!IsNumbered(u"State", state)) continue;
                // Goes to each state directly instead of waiting for the animation to reach it,
                // then draws a frame so that the state is run. "State12" gives 12, after five
                // letters.
                sprite->ChangeState(ParseInt(state.substr(5)), 1);
                Frame();
                ++states;
            }
        }
    }
    // Guards against an empty pass: if no files or sections were found, the checks below would
    // hold without having tested anything.
    EXPECT_GT(states, 20);
    EXPECT_EQ(Reports(ReadLog()), 0);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Bad value ")));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Unknown define ")));
}

}  // namespace
}  // namespace Kv::Test
