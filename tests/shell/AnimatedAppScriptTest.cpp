/*
 * Plays splash animations from configuration text through the running shell and checks pixels,
 * sprites, sound, log lines and the states passed. `Play` writes the text, starts the game if
 * there is none yet and hands the manager a fresh `Intro`, which notes states and commands before
 * the real script acts on them. `RunsTo` and `RunsToFrame` then run the game until those notes
 * show a state or the frame counter is far enough. `Play` must come first, because the other
 * helpers reach through `intro`.
 */
#include "shell/AnimatedAppScript.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <sstream>

#include "ShellFixture.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/CastMemberImage.h"
#include "foundation/Clock.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "shell/ConfigFileMenu.h"
#include "shell/SpriteRunnerConfigFile.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using namespace SpriteCommand;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

/// Records its states and its commands, and keeps its files in a folder of their own.
class Intro : public AnimatedAppScript {
public:
    // The prefix goes before the pictures and sounds that a scene names, so `green.png` is loaded
    // from `intro/green.png`.
    Intro(Korvane* app, GameTime* time) : AnimatedAppScript(app, time) { filePrefix = u"intro/"; }

    using AnimatedAppScript::currentFrame, AnimatedAppScript::keyframes, AnimatedAppScript::spriteConfig;
    using AnimatedAppScript::music, AnimatedAppScript::sounds, AnimatedAppScript::splashPageImage;
    using AnimatedAppScript::sprites, AnimatedAppScript::subtitle;

    void DoState(int newState) override {
        // Repeated calls for the same state count once, while a later return to a state is listed
        // again.
        if (states.empty() || states.back() != newState) states.push_back(newState);
        // `emplace` keeps the first time, so coming back to a state does not move it.
        enteredAt.emplace(newState, Clock::Ticks());
        AnimatedAppScript::DoState(newState);
    }
    void ProcessSpriteCommand(CastMemberImage* sprite, int command, const std::u16string& argument) override {
        // `Do` comes through here as well, so `arguments` holds direct commands along with those
        // of the keyframes.
        codes.insert(command);
        arguments.push_back(argument);
        AnimatedAppScript::ProcessSpriteCommand(sprite, command, argument);
    }

    std::vector<int> states;
    std::map<int, uint32_t> enteredAt;
    std::set<int> codes;
    std::vector<std::u16string> arguments;
};

class AnimatedAppScriptTest : public ShellFixture {
protected:
    static constexpr char kFile[] = "cfg/splashanim.cfg";

    void SetUp() override {
        ShellFixture::SetUp();
        WritePng("intro/green.png", SolidPicture(800, 600, 'G'));
        Picture halves = SolidPicture(800, 600, 'R');
        // Rows 0 to 299 are red and the rest cyan, so the colour at a corner tells which half a
        // zoom shows.
        std::fill(halves.begin() + 300, halves.end(), std::string(800, 'C'));
        WritePng("intro/halves.png", halves);

        // Three frames of 40 x 40, each with a white left half under a row of the key colour.
        Picture sheet(40);
        for (std::string& row : sheet) {
            // The right half names the frame: red is frame 0, yellow frame 1 and blue frame 2.
            for (const char colour : {'R', 'Y', 'B'}) row += std::string(20, 'W') + std::string(20, colour);
        }
        sheet[0] = std::string(120, 'M');
        WritePng("intro/sheet.png", sheet);
        WriteWav("intro/ding.wav");
        WriteOgg("intro/tune.ogg");
    }

    void TearDown() override {
        // The script was built on the game and its clock, so it goes before the fixture takes down
        // its part.
        intro.reset();
        ShellFixture::TearDown();
    }

    /// Two sprites on green, at (100, 100) and (300, 100), and ten frames a second.
    static std::string Scene(int seconds) {
        // The text ends inside `[animations]` with a line break, so a test can append its
        // `[frame...]` sections directly. Three seconds at 100 ms make 30 frames.
        return "[main]\nbackground=green.png\nframemillis=100\nseconds=" + std::to_string(seconds) +
               "\n[subtitle]\npos=200,400\nwidth=400\njustify=2\nfontstyle=0\ncol=255,255,255\nshadow=2,2\n" +
               FontKeys() +
               "[animations]\nnum=2\nanim0img=sheet.png\nanim0frames=3\nanim0pos=100,100\n"
               "anim1img=sheet.png\nanim1frames=3\nanim1pos=300,100\n";
    }

    void Play(const std::string& file) {
        // An empty text writes nothing, which plays the splash with whatever file is there, or
        // with none.
        if (!file.empty()) WriteFile(kFile, file);
        // A second `Play` in the same test keeps the running game and replaces just the script.
        if (!game) StartGame();
        intro.reset();
        intro = std::make_unique<Intro>(game, Manager().GetGameTime());
        // The manager gets a bare pointer; `intro` remains the owner.
        Manager().SetScript(intro.get());
    }

    bool RunsTo(int state) {
        return RunUntil([&] { return intro->enteredAt.contains(state); });
    }
    bool RunsToFrame(int frame) {
        // Reaching the frame or passing it both count, so a frame that went by between two looks
        // does not make the wait fail.
        return RunUntil([&] { return intro->currentFrame >= frame; });
    }

    /// The errors in `log` that name `file`, without the mark that the log puts before each.
    static std::vector<std::string> Errors(const std::string& log, const std::string& file) {
        static constexpr std::string_view kMark = "***Error***      ";
        std::vector<std::string> errors;
        std::istringstream stream(log);
        for (std::string line; std::getline(stream, line);) {
            if (!line.starts_with(kMark) || line.find(file) == std::string::npos) continue;
            // `getline` strips only the line feed, and a leftover carriage return would spoil the
            // comparison of whole lines.
            if (line.ends_with('\r')) line.pop_back();
            errors.push_back(line.substr(kMark.size()));
        }
        return errors;
    }

    // Counts the sprites that were made, not the records: where `anim0` has an empty image, number
    // 0 is the sprite of `anim1`.
    CastMemberImage& Sprite(int number) { return *intro->sprites.at(number); }
    // Commands for the background, the music or the subtitle also go through sprite 0, as each
    // command needs some sprite to be called with.
    void Do(int command, const std::u16string& argument) { intro->ProcessSpriteCommand(&Sprite(0), command, argument); }

    std::set<uint32_t> ColorsAround(int x, int y) {
        std::set<uint32_t> colors;
        // The 21 points lie on a diagonal, which crosses the border between a sprite's two halves
        // both upright and after a quarter turn.
        for (int offset = -10; offset <= 10; ++offset) colors.insert(Pixel(x + offset, y + offset));
        return colors;
    }

    /// Runs a music command that comes to an end, and counts the samples that it made audible.
    int SamplesOfMusic(const std::u16string& argument) {
        // The mixer calls back on its audio thread while this one waits, hence the atomic.
        std::atomic<int> heard = 0;
        // NOLINTNEXTLINE(readability-non-const-parameter): the mixer gives its callbacks a writable buffer.
        const auto count = [](void* total, Uint8* stream, int bytes) {
            // Samples are 16 bits wide, so 4096 bytes with 1000 zero samples add 2048 - 1000 =
            // 1048.
            const auto* samples = reinterpret_cast<const int16_t*>(stream);
            *static_cast<std::atomic<int>*>(total) +=
                bytes / 2 - static_cast<int>(std::count(samples, samples + bytes / 2, 0));
        };
        // Set before the command, so that the first samples of the music are counted too.
        Mix_SetPostMix(count, &heard);
        Do(AnimationMusic, argument);
        EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }));
        // The callback points at the local `heard`, so it must be taken off before the function
        // returns.
        Mix_SetPostMix(nullptr, nullptr);
        return heard;
    }

    std::unique_ptr<Intro> intro;
};

TEST_F(AnimatedAppScriptTest, RunsEveryCommandAndHandsOverToTheMenu) {
    // Each key is an argument and its value the number of the command: `h=9` hands "h" to command
    // 9. The section `frame00004-00001` means frame 4 and sprite 1, and the sections need not be
    // in the order of their frames, as 23 stands before 11.
    Play(Scene(3) +
         "[frame00001-00000]\nh=9\ntune.ogg,600000=94\nOnce, upon a time=96\n"
         "[frame00001-00001]\n128=1\n2=2\n500,200,100=3\nding.wav,-1=98\n"
         "[frame00004-00000]\n2.5,100=4\n90,100=6\noff=10\n"
         "[frame00004-00001]\n2,9,1=8\nfadein,100=0\nding.wav=98\n"
         "[frame00007-00000]\nhalves.png=95\n10,20=5\ntune.ogg=94\n"
         "[frame00008-00001]\n30,2=7\n2,0,600=97\nThe end=96\n"
         "[frame00010-00000]\n1,0,0=97\n0,0=5\n"
         "[frame00023-00000]\n0,0=6\non=10\n"
         "[frame00011-00000]\n=93\nfadeout,60000=94\n");

    ASSERT_TRUE(RunsToFrame(3));
    EXPECT_EQ(Pixel(10, 10), kGreen);
    // Without the mirroring, the left half at x 100 to 119 would be white.
    EXPECT_EQ(Pixel(105, 120), kRed) << "mirrored";
    // White at alpha 128 over green keeps the green at 255 and lifts red and blue to 128, which is
    // 0x80.
    EXPECT_THAT(Pixel(505, 220), IsNearColor(0x80FF80)) << "moved, and half transparent";
    EXPECT_EQ(Pixel(505, 200), kGreen) << "keyed";
    EXPECT_EQ(Sprite(1).GetPriority(), 2);
    EXPECT_EQ(intro->subtitle->GetText(), u"Once, upon a time");
    EXPECT_TRUE(Music::IsFadingIn());
    EXPECT_FALSE(Channel::AllStopped());
    EXPECT_TRUE(MatchesFullRepaint());
    // Kept to show further down that the second `ding.wav` uses the sound already loaded instead
    // of a new one.
    const Sound* ding = intro->sounds.at(u"ding.wav").get();

    ASSERT_TRUE(RunsToFrame(6));
    EXPECT_FLOAT_EQ(Sprite(0).GetScale(), 2.5f);
    // The remainder by 180 accepts 90, -90 and 270, so the direction of the turn is left open.
    EXPECT_FLOAT_EQ(std::abs(std::fmod(Sprite(0).GetRotation(), 180.f)), 90);
    EXPECT_THAT(ColorsAround(120, 120), UnorderedElementsAre(kWhite, kRed)) << "enlarged without smoothing";
    // Alpha was 128 before; the `fadein,100` of frame 4 has brought it to full by now.
    EXPECT_EQ(Sprite(1).GetAlpha(), 255);
    // The command said `2,9,1`, and 9 was lowered to 2, the last of the three frames.
    EXPECT_EQ(Sprite(1).GetFrameSequenceString(), u"2,2,1");
    EXPECT_EQ(Sprite(1).GetLoopSpeed(), 100);
    EXPECT_EQ(intro->sounds.at(u"ding.wav").get(), ding);
    SaveScreen("animated-splash");

    ASSERT_TRUE(RunsToFrame(7));
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_TRUE(Sprite(0).IsRotating());
    // The first music had a fade of 600000 ms and would still be fading in, so a steady volume
    // proves that the second one took over.
    EXPECT_TRUE(Music::IsPlaying() && !Music::IsFading()) << "replaced, at full volume";

    ASSERT_TRUE(RunsToFrame(8));
    // At zoom 2 and 600 down, the screen's row 10 is row 610 of the enlarged picture, or row 305
    // of the original, which is past the red half.
    EXPECT_EQ(Pixel(10, 10), kCyan) << "zoomed into the lower half";
    EXPECT_EQ(Sprite(1).GetLoopSpeed(), 30);
    EXPECT_EQ(Sprite(1).GetLoopTimes(), 2);
    // The second text goes into the same member instead of adding another.
    EXPECT_EQ(Members(u"Subtitle").size(), 1u);
    EXPECT_EQ(intro->subtitle->GetText(), u"The end");

    ASSERT_TRUE(RunsToFrame(16));
    EXPECT_FALSE(Sprite(0).IsRotating());
    EXPECT_TRUE(Music::IsFadingOut());
    // The cross-fade began at frame 11 and is 500 ms old. A red of 255 halved twice is about 0x40,
    // and a green of 255 halved once is about 0x80.
    EXPECT_THAT(Pixel(10, 10), IsNearColor(0x408000, 16)) << "half way from red to green";
    SaveScreen("animated-splash-cross-fade");

    ASSERT_TRUE(RunsToFrame(23));
    EXPECT_EQ(Pixel(10, 10), kGreen);
    EXPECT_TRUE(MatchesFullRepaint());

    ASSERT_TRUE(RunsToFrame(25));
    // Smoothing came back at frame 23 while the scale of 2.5 stayed, so mixed colours appear along
    // the border.
    EXPECT_GT(ColorsAround(120, 120).size(), 2u) << "the two halves blend, once smoothing is on";

    ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
    // Commands 0 to 10 and 93 to 98 make 11 + 6 = 17, so a command missing from the scene above
    // would show here.
    EXPECT_EQ(intro->codes.size(), 17u);
    EXPECT_THAT(intro->states, ElementsAre(0, 1, 2, 3, 4, 6, 24, 27, 8, 9, 10, 11));
    EXPECT_EQ(Pixel(505, 220), kBlue);
    EXPECT_THAT(Members(u"Splash sprite"), IsEmpty());
    EXPECT_THAT(Members(u"Subtitle"), IsEmpty());
    EXPECT_FALSE(intro->splashPageImage || intro->music || intro->spriteConfig);
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(AnimatedAppScriptTest, MissingFilesAndBadCommandsStillReachTheMenu) {
    // Four seconds at 20 ms give 200 frames, enough for the 20 * 8 = 160 that the loops below
    // fill. The sections for sprites 4 and -1 name no sprite of this scene, and their changes must
    // be dropped.
    std::string file =
        "[main]\nbackground=none.png\nframemillis=20\nseconds=4\n[subtitle]\nfontsize=12\nfont=none.ttf\n"
        "[animations]\nnum=4\nanim0img=none.png\nanim0frames=4\nanim0mirror=h\nanim0scale=2\nanim0rotation=30\n"
        "anim0loops=-1\nanim0alpha=9\nanim0sequence=1,2\nanim2img=sheet.png\nanim2frames=-2\n"
        "anim3img=sheet.png\nanim3frames=500\nanim3transparency=2\nanim3mirror=v\n"
        "[frame1-4]\nhide=0\n[frame1--1]\nhide=0\n";
    // The last argument is a picture that loads, so that the zooms after it work on a real background.
    int frame = 0;
    // The codes -1, 11 and 99 lie just outside the two ranges of commands, 0 to 10 and 93 to 98.
    for (const int code : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 93, 94, 95, 96, 97, 98, 99}) {
        // Among these are an empty argument, a wrong kind of word, commas with no numbers,
        // negative numbers and numbers too large for 32 bits.
        for (const char* argument :
             {"", "7", "h", "none.png", ",,,", "-5,-5,-5", "3,99999999999,-99999999999", "halves.png"}) {
            ++frame;
            for (int sprite = 0; sprite < 4; ++sprite) {
                file += "[frame" + std::to_string(frame) + "-" + std::to_string(sprite) + "]\n";
                file += argument + ("=" + std::to_string(code)) + "\n";
            }
        }
    }
    Play(file);

    ASSERT_TRUE(RunsTo(ShellState::AnimationEnd));
    // With 160 frames and four sprites this is 641. The one extra call is `anim0sequence`, which
    // is applied through the same method as a keyframe's sequence.
    EXPECT_EQ(std::ssize(intro->arguments), frame * 4 + 1) << "every change of a real sprite, and one sequence";
    // A sound that did not load is kept, empty, under the name in its command.
    ASSERT_TRUE(intro->sounds.contains(u"none.png"));
    EXPECT_TRUE(std::ranges::none_of(intro->sounds, [](const auto& entry) { return entry.second->IsValid(); }));
    // `anim2frames=-2` is raised to a single frame.
    EXPECT_EQ(Sprite(2).GetNumFrames(), 1);
    ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
    EXPECT_EQ(Pixel(700, 300), kBlue);
}

TEST_F(AnimatedAppScriptTest, TheMusicAndSoundsOfTheFramesAreLoggedOnceWithTheSectionThatNamedThem) {
    OpenLog(false);
    // `gone.wav` is named twice for the same sprite, first under a section written with zeros. The
    // log must quote that section as it is written, not as `frame1-1`.
    Play(Scene(3) +
         "[frame1-0]\ngone.ogg,0,1=94\n[frame00001-00001]\ngone.wav=98\n[frame2-1]\ngone.wav=98\n"
         "[frame4-0]\ntune.ogg=94\nding.wav=98\n");
    ASSERT_TRUE(RunsToFrame(5));
    ASSERT_TRUE(intro->sounds.contains(u"gone.wav"));

    const std::string tried = " (tried " + GameDir().string() + "/intro/";
    const std::string lines[] = {
        "music not loaded: intro/gone.ogg" + tried +
            "gone.ogg; named in cfg/splashanim.cfg, section [frame1-0], key \"gone.ogg,0,1\")",
        "sound not loaded: intro/gone.wav" + tried +
            "gone.wav; named in cfg/splashanim.cfg, section [frame00001-00001], key \"gone.wav\")",
    };
    const std::string log = ReadLog();
    for (const std::string& line : lines) {
        // Equal results mean that the line occurs once, or not at all; the next check rules out
        // the latter.
        EXPECT_EQ(log.find(line), log.rfind(line)) << line;
        EXPECT_THAT(log, ::testing::HasSubstr(line)) << log;
    }
    // This text stops before the section's name, so a second report that blamed `frame2-1` would
    // be caught too.
    EXPECT_EQ(log.find("not loaded: intro/gone.wav"), log.rfind("not loaded: intro/gone.wav")) << "the second play";
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("intro/tune.ogg")));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("intro/ding.wav")));
    EXPECT_TRUE(Music::IsPlaying());
}

// Each file here is loaded further down than the configuration that named it, and its one line still names that.
TEST_F(AnimatedAppScriptTest, AFileThatTheShellHandsDownAndThatIsMissingIsLoggedWithTheKeyThatNamedIt) {
    // A copy in the game's folder can be removed for its case without touching the font that the
    // other scenes use.
    WriteFile("fonts/title.ttf", ReadFile(kFontPath));
    WritePng("intro/sprite.png", SolidPicture(40, 40, 'Y'));
    WritePng("leaf.png", SolidPicture(800, 600, 'R'));
    WriteFile("cfg/star.cfg", "[Init]\nImageFile=button.png\n");
    Append("cfg/splash.cfg", "[splashpages]\nsplash2img=leaf.png\nsplash2displaytime=50\nsplash2fadetime=0\n");
    // The menu numbers its animations from 1 and the splash from 0, so `num=1` goes with
    // `anim1config` here and with `anim0img` in the scene.
    Append("cfg/menu.cfg", "[animations]\nnum=1\nanim1config=cfg/star.cfg\nanim1pos=600,140\n");
    const std::string scene =
        "[main]\nbackground=green.png\nframemillis=100\nseconds=1\n[subtitle]\nfontsize=16\nfont=fonts/title.ttf\n"
        "[animations]\nnum=1\nanim0img=sprite.png\nanim0frames=2\n";

    // Builds the end of a log line, which names the file, section and key that asked for the
    // missing one.
    const auto in = [](const std::string& file, const std::string& section, const std::string& key) {
        return "; named in " + file + ", section [" + section + "], key \"" + key + "\")";
    };
    const struct {
        std::string missing, line;
    } cases[] = {
        {"", ""},  // all of them load, and none is named
        {"intro/sprite.png",
         "Surface is null!! intro/sprite.png" + Tried("intro/sprite.png") + in(kFile, "animations", "anim0img")},
        {"intro/green.png",
         "Image Init Failed - intro/green.png" + Tried("intro/green.png") + in(kFile, "main", "background")},
        {"leaf.png",
         "Image Init Failed - leaf.png" + Tried("leaf.png") + in("cfg/splash.cfg", "splashpages", "splash2img")},
        {"cfg/star.cfg",
         "FILE NOT FOUND! - cfg/star.cfg" + Tried("cfg/star.cfg") + in("cfg/menu.cfg", "animations", "anim1config")},
        {"fonts/title.ttf",
         "Cannot create fonts/title.ttf font of size: 16" + Tried("fonts/title.ttf") + in(kFile, "subtitle", "font")},
    };
    OpenLog(false);
    // Each case plays the splash anew, up to the menu, with only its own file missing.
    for (const auto& [missing, line] : cases) {
        SCOPED_TRACE(missing);
        // With nothing missing this is the game folder itself, so reading, removing and writing
        // back are skipped for that case.
        const std::filesystem::path file = GameDir() / missing;
        const std::string kept = missing.empty() ? "" : ReadFile(file);
        if (!missing.empty()) std::filesystem::remove(file);
        // The log goes on growing over all the cases, so each looks just at what was added after
        // this point.
        const size_t logged = ReadLog().size();
        Play(scene);
        ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
        // Put back before the next case, which must miss its own file alone.
        if (!missing.empty()) WriteFile(file, kept);

        const std::string log = ReadLog().substr(logged);
        for (const auto& [other, itsLine] : cases) {
            // An empty name would be found in every line and match errors that belong to other
            // files.
            if (other.empty()) continue;
            // The missing file has exactly its one line, and the files that are present have none.
            EXPECT_EQ(Errors(log, other), other == missing ? std::vector{itsLine} : std::vector<std::string>{}) << log;
        }
    }
}

// A key that should have named a file and is missing leaves its reader only "0" or nothing to load, and the line of the
// load that fails names that key in place of a file. The game is handed the same values as ever.
TEST_F(AnimatedAppScriptTest, AMissingKeyThatShouldHaveNamedAFileIsNamedInItsPlace) {
    WriteFile("cfg/fonts.cfg",
              std::string("[font]\nname=") + kFontPath +
                  "\nsize=16\nsmallsize=12\ndialogsize=16\n[registeredfonts]\na=title\n[title]\nfontsize=24\n");
    // The splash of the fixture names no cursors, and its menu no sound for the slider.
    Append("cfg/menu.cfg", "[animations]\nnum=1\nanim1confg=cfg/star.cfg\nanim1pos=600,140\n");
    // Without a background the animation is off, and only the background is loaded.
    const std::string scenes[] = {
        "[main]\nframemillis=100\nseconds=1\n",
        "[main]\nbackground=green.png\nframemillis=100\nseconds=1\n[subtitle]\nfontsize=16\n"
        "[animations]\nnum=1\nanim0frames=2\n",
    };

    const auto noFile = [](const std::string& key, const std::string& file, const std::string& section) {
        return "no file named (key \"" + key + "\" is missing in " + file + ", section [" + section + "])";
    };
    // The lines of both scenes together: the first leaves out the background, the second the font
    // and the sprite's image, and the rest come from the fonts, cursors and menu that both plays
    // share.
    const std::set<std::string> lines = {
        "Cannot create font of size: 24, " + noFile("font", "cfg/fonts.cfg", "title"),
        "Surface is null!! " + noFile("img", "cfg/splash.cfg", "arrowcursor"),
        "Surface is null!! " + noFile("img", "cfg/splash.cfg", "handcursor"),
        "Surface is null!! " + noFile("img", "cfg/splash.cfg", "waitcursor"),
        "Image Init Failed - " + noFile("background", kFile, "main"),
        "Cannot create font of size: 16, " + noFile("font", kFile, "subtitle"),
        "Surface is null!! " + noFile("anim0img", kFile, "animations"),
        "FILE NOT FOUND! - " + noFile("anim1config", "cfg/menu.cfg", "animations"),
        "sound not loaded: " + noFile("volumesound", "cfg/menu.cfg", "background"),
    };
    OpenLog(false);
    for (const std::string& scene : scenes) {
        Play(scene);
        // The splash drops its configuration when it hands over to the menu, so the value has to
        // be looked at before that.
        ASSERT_TRUE(RunUntil([&] { return intro->spriteConfig != nullptr; }));
        EXPECT_EQ(intro->spriteConfig->background, scene == scenes[0] ? u"0" : u"green.png");
        ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
        ASSERT_NE(intro->menuConfig, nullptr);
        EXPECT_EQ(intro->menuConfig->volumeSound, u"0");
    }

    const std::string log = ReadLog();
    const std::vector<std::string> errors = Errors(log, " is missing in ");
    // Compared as sets, because the second play logs the shared errors again.
    EXPECT_EQ(std::set(errors.begin(), errors.end()), lines) << log;
    for (const std::string& file : {InGame("0"), InGame("intro/0")}) EXPECT_THAT(Errors(log, file), IsEmpty()) << log;
}

TEST_F(AnimatedAppScriptTest, CountsFramesInWholeNumbersAndEndsWithoutAny) {
    WriteFile("cfg/splash.cfg", "[background]\nimg=page.png\nfadetime=0\n");
    // A section without a sprite number, such as `[frame1]`, belongs to sprite 0.
    const std::string rest = "\n[animations]\nnum=1\n[frame0]\na=50\n[frame1]\nb=50\n[frame5]\nc=50\n[frame6]\nd=50\n";
    // 2000 ms hold six whole frames of 300 ms, numbered 0 to 5. The changes of frames 1 and 5 are
    // applied; those of 0 and 6 are not. Frame lengths of 1001 and 0 give no frame at all, and a
    // background of "0" counts as none.
    const struct {
        std::string file;
        std::vector<std::u16string> applied;
        uint32_t ms;
    } cases[] = {
        {"", {}, 50},
        {"[main]\nbackground=0" + rest, {}, 50},
        {"[main]\nbackground=green.png\nseconds=2\nframemillis=300" + rest, {u"b", u"c"}, kFrameMs + 5 * 300 + 500},
        {"[main]\nbackground=green.png\nframemillis=1001" + rest, {}, kFrameMs + 500},
        {"[main]\nbackground=green.png\nframemillis=0" + rest, {}, kFrameMs + 500},
    };
    for (const auto& [file, applied, ms] : cases) {
        SCOPED_TRACE(file);
        Play(file);
        ASSERT_TRUE(RunsTo(ShellState::NextPage));
        EXPECT_EQ(intro->arguments, applied);
        // The time from the splash step to the end of the animation. With six frames it holds five
        // steps of 300 ms and the closing 500 ms.
        EXPECT_EQ(intro->enteredAt[ShellState::AnimationEnd] - intro->enteredAt[ShellState::SplashStep], ms);
    }
}

TEST_F(AnimatedAppScriptTest, AGameEndsItEarlyAndOnlyOnce) {
    // Sixty seconds keep the animation from ending by itself during the test.
    Play(Scene(60));
    ASSERT_TRUE(RunsToFrame(2));
    intro->ChangeState(ShellState::AnimationSkip);
    ASSERT_TRUE(RunsTo(ShellState::NextPage));

    intro->ChangeState(ShellState::AnimationEnd);
    RunFor(200);
    // The skip runs through 5 into the usual end, 4 and 6. Asking for the end once more enters 4
    // again, but no second 6 follows within 200 ms.
    EXPECT_THAT(intro->states, ElementsAre(0, 1, 2, 3, 5, 4, 6, 4));
}

TEST_F(AnimatedAppScriptTest, ALaterChangeReplacesItsDuplicateWithoutRewritingTheFile) {
    // `frame00002-00001` and `frame2-1` are the same frame and sprite. Two changes are duplicates
    // when their command agrees as well: 1.9 counts as command 1, so the later `77=1` replaces
    // `77=1.9`, and `show` replaces the fade.
    Play(Scene(1) + "[frame00002-00001]\n77=1.9\nfadein,500=0\nshow=0\n[frame2-1]\n77=1\n[frame2-0]\nhide=0\n");
    ASSERT_TRUE(RunsToFrame(2));
    EXPECT_THAT(intro->arguments, ElementsAre(u"77", u"show", u"hide"));
    // The replaced key is gone from the configuration in memory, while the check on the data
    // folder below shows that nothing was written out.
    EXPECT_THAT(intro->spriteConfig->GetKeysInSection(u"frame00002-00001"), ElementsAre(u"77", u"show"));

    const uint32_t before = Clock::Ticks();
    // With 0 the cleanup does not advance the clock, and the splash must still find its way to the
    // menu afterwards.
    intro->CleanUpAnimation(0);
    EXPECT_EQ(Clock::Ticks(), before);
    EXPECT_THAT(intro->keyframes, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(DataDir() / kFile));
    ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
}

// The section "frame2-0/sfx" is a keyframe of its own, which comes after the whole of "frame2-0".
TEST_F(AnimatedAppScriptTest, ASectionNamedWithASlashIsAKeyframeOfItsOwn) {
    Play(Scene(1) + "[frame2-0]\nsfx/a.wav=98\nshow=0\n[frame2-0/sfx]\nb.wav=98\n");
    ASSERT_TRUE(RunsToFrame(1));
    std::vector<std::u16string> arguments;
    for (const KeyframeChange& change : intro->keyframes.at(2)) arguments.push_back(change.argument);
    // Both sounds are command 98 for frame 2 and sprite 0, so `b.wav` replaces `sfx/a.wav` and
    // comes after `show`.
    EXPECT_THAT(arguments, ElementsAre(u"show", u"b.wav"));
    ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
}

TEST_F(AnimatedAppScriptTest, AFadeWithALevelStartsFromTheSpriteAsItIs) {
    Play(Scene(60));
    ASSERT_TRUE(RunsToFrame(1));
    // A fade in with a level leaves a hidden sprite as it is, but takes a visible one from 100 to
    // 200. A fade out ends at 0 even when given the level 50. `FadeIn` is not recognised because
    // of its capitals. The plain `fadein` lasts a second, so half of it gives 255 / 2, or 127.
    const struct {
        std::u16string before, argument;
        int alphaAtStart, alphaAfterHalfASecond;
        bool visible;
    } cases[] = {
        {u"hide", u"fadein,500,200", 100, 100, false}, {u"hide", u"FadeIn", 100, 100, false},
        {u"show", u"fadein,500,200", 100, 200, true},  {u"show", u"fadeout,500,50", 100, 0, true},
        {u"hide", u"fadeout,500", 255, 0, true},       {u"hide", u"fadein", 0, 127, true},
    };
    for (const auto& [before, argument, start, later, visible] : cases) {
        SCOPED_TRACE(::testing::PrintToString(Format(u"%s %s", before, argument)));
        Do(SpriteVisibility, before);
        // Starting each case at 100 shows whether the fade itself set the first alpha, as it does
        // with 255 or 0 in the last two.
        Do(SpriteAlpha, u"100");
        Do(SpriteVisibility, argument);
        EXPECT_EQ(Sprite(0).GetAlpha(), start);
        RunFor(500);
        EXPECT_NEAR(Sprite(0).GetAlpha(), later, 1);
        EXPECT_EQ(Sprite(0).IsVisible(), visible);
    }
}

TEST_F(AnimatedAppScriptTest, OneFrameNumberStopsTheLoopOrDropsTheSequence) {
    Play(Scene(60));
    ASSERT_TRUE(RunsToFrame(1));
    Do(SpriteLoop, u"40,-1");
    // The -3 is raised to 0, the first frame, and the loop speed set before is kept.
    Do(SpriteFrameSequence, u"-3,1");
    EXPECT_EQ(Sprite(0).GetFrameSequenceString(), u"0,1");
    EXPECT_EQ(Sprite(0).GetLoopSpeed(), 40);

    // A single negative number drops the sequence and lets the loop go on, while the single 1
    // further down holds the sprite on frame 1.
    Do(SpriteFrameSequence, u"-1");
    EXPECT_EQ(Sprite(0).GetFrameSequence(), nullptr);
    EXPECT_TRUE(Sprite(0).GetLooping());

    Do(SpriteFrameSequence, u"1");
    RunFor(100);
    // The point lies 35 pixels into the sprite, in the right half, which is yellow in frame 1.
    EXPECT_EQ(Pixel(135, 120), kYellow);
}

TEST_F(AnimatedAppScriptTest, MusicTakesItsLoopsAndWithAFadeItsPosition) {
    Play(Scene(60));
    ASSERT_TRUE(RunsToFrame(1));
    // The numbers are the fade in ms, the loops and the position in seconds. Without a fade the
    // position is passed over, so this is the whole piece.
    const double onePass = SamplesOfMusic(u"tune.ogg,0,1,0.125");
    ASSERT_GT(onePass, 0);
    // A fade of 1 ms is enough for the position to count, and starting at 0.125 s leaves about
    // half of the piece.
    EXPECT_NEAR(SamplesOfMusic(u"tune.ogg,1,1,0.125") / onePass, 0.5, 0.1) << "so short a fade is heard too";
    EXPECT_NEAR(SamplesOfMusic(u"tune.ogg,1,3") / onePass, 3, 0.1);
}

TEST_F(AnimatedAppScriptTest, LoadingCanPauseAfterEachChangeAndSheet) {
    Play(Scene(60) + "[frame1]\nhide=0\n9=1\n[frame2]\nshow=0\n");
    for (const bool pause : {false, true}) {
        const uint32_t before = Clock::Ticks();
        intro->BeginAnimation(u"cfg/splashanim.cfg", pause);
        // Three changes and two sheets pause for 5 ms each, 25 ms in all; without pauses the clock
        // stands still.
        EXPECT_EQ(Clock::Ticks() - before, pause ? (3 + 2) * 5u : 0);
        // Clears what was loaded, so that the next round loads everything again.
        intro->CleanUpAnimation(0);
    }
}

TEST_F(AnimatedAppScriptTest, ACrossFadeGivesWayWhetherItHasBegunOrNot) {
    Play(Scene(60));
    ASSERT_TRUE(RunsToFrame(1));
    const std::pair<std::function<void()>, uint32_t> interruptions[] = {
        {[&] { Do(BackgroundImage, u""); }, kGreen},
        {[&] { Do(BackgroundCrossFade, u""); }, kGreen},
        {[&] { intro->ResetGlobalAnimationDefaults(); }, kGreen},
        {[&] { Do(BackgroundCrossFade, u"none.png"); }, kRed},
    };
    // An empty argument and the reset both bring back the green of the scene, while a picture that
    // cannot be loaded leaves the red of `halves.png` on the screen.
    for (const auto& [interrupt, colour] : interruptions) {
        // At 0 the fade has been asked for but has not run yet; at 300 it is under way.
        for (const uint32_t headStart : {0, 300}) {
            // Held weakly, so that the check at the end of the round can tell whether the replaced
            // picture was released.
            const Weak<Image> old = intro->splashPageImage;
            Do(BackgroundCrossFade, u"halves.png");
            RunFor(headStart);
            interrupt();
            RunFor(1100);
            EXPECT_EQ(Pixel(10, 10), colour);
            // The sprite must be back at full strength, not left dimmed by the broken fade.
            EXPECT_EQ(Pixel(105, 120), kWhite);
            EXPECT_EQ(Manager().GetMasterAlpha(), 255);
            EXPECT_FALSE(old);
        }
    }
    // A picture that did not load still takes the background's place; the screen keeps what it showed.
    EXPECT_FALSE(intro->splashPageImage->GetCanvasSurface());

    Do(BackgroundCrossFade, u"");
    RunFor(300);
    // The manager outlives the script, so a script destroyed in the middle of a fade must leave
    // the manager's alpha full and no fade running.
    intro.reset();
    RunFor(100);
    EXPECT_EQ(Manager().GetMasterAlpha(), 255);
    EXPECT_FALSE(Manager().FadingOut());
}

TEST_F(AnimatedAppScriptTest, ACrossFadeAtTheLastFrameEndsBeforeThePages) {
    Append("cfg/splash.cfg", "[splashpages]\nsplash2img=page.png\nsplash2displaytime=50\nsplash2fadetime=50\n");
    // Ten frames run from 0 to 9, so this fade starts on the last one, with no frames left to
    // finish in.
    Play(Scene(1) + "[frame9]\nhalves.png=93\n");
    ASSERT_TRUE(RunsTo(ShellState::NextPage));
    // Plain red shows that the fade was completed before the first page, rather than cut off
    // halfway.
    EXPECT_EQ(Pixel(10, 10), kRed);
    ASSERT_TRUE(RunsTo(ShellState::PageHide));
    EXPECT_EQ(Pixel(10, 10), kGreen);
    ASSERT_TRUE(RunsTo(ShellState::MenuIdle));
}

TEST_F(AnimatedAppScriptTest, WithoutAMenuItCleansItsOwnCastAndNotTheGames) {
    Append("cfg/splash.cfg", "nomenu=1\n");
    // The text and the zoom give the script members of its own to clean up.
    Play(Scene(1) + "[frame1]\nHello=96\n2,0,0=97\n");
    ASSERT_TRUE(RunsToFrame(2));
    Image board(u"menu.png", nullptr);
    // Stands for a background that the game has set itself while the splash is still running.
    intro->GetGameCast()->SetBackground(&board);

    ASSERT_TRUE(RunsTo(ShellState::FirstGameState));
    EXPECT_EQ(Stage().GetBackground(), &board);
    EXPECT_EQ(intro->GetMenuCast()->GetBackground(), nullptr);
    // The splash plays in the menu's cast, which must be empty even though no menu follows.
    EXPECT_EQ(intro->GetMenuCast()->Size(), 0);
}

TEST_F(AnimatedAppScriptTest, SpritesStartAsTheirRecordsSay) {
    Play(
        "[main]\nbackground=green.png\nbgoffset=50\nbgcolor=0,0,255\n[subtitle]\nwidth=300\n"
        "[animations]\nnum=5\nanim0img=\nanim0pos=1,1\n"
        "anim1pos=7,8\nanim1pri=2.9\nanim1alpha=10\n"
        "anim2img=sheet.png\nanim2frames=3\nanim2pos=100,100\nanim2transparency=0\nanim2mirror=v\nanim2visible=0.5\n"
        "anim3img=sheet.png\nanim3frames=3\nanim3loops=-7\nanim3speed=70\nanim3alpha=90\nanim3scale=1.5\n"
        "anim3rotation=5\nanim3rotmillis=10\nanim3sequence=2,1\nanim3pos=400,300\n"
        "anim4img=sheet.png\nanim4visible=0\n[frame1]\nUnseen=96\n");
    ASSERT_TRUE(RunsToFrame(1));
    ASSERT_EQ(intro->sprites.size(), 4u) << "an empty image key is no sprite";
    // `bgoffset=50` moves the picture down by 50 rows, and `bgcolor` fills rows 0 to 49.
    EXPECT_EQ(Pixel(700, 49), kBlue);
    EXPECT_EQ(Pixel(700, 50), kGreen);
    // The subtitle section names no font, and the subtitle stays off as a whole: the width of 300
    // is not taken, and the text in frame 1 makes no member.
    EXPECT_EQ(intro->spriteConfig->subtitleWidth, 0);
    EXPECT_FALSE(intro->subtitle);

    // `anim1` has no image key at all, unlike the empty one of `anim0`, and becomes a placeholder.
    // It takes its position and its priority, 2.9 cut to 2, but not its alpha of 10.
    const CastMemberImage& placeholder = Sprite(0);
    EXPECT_EQ(placeholder.GetID(), 100);
    EXPECT_EQ(placeholder.GetX(), 7);
    EXPECT_EQ(placeholder.GetPriority(), 2);
    EXPECT_EQ(placeholder.GetAlpha(), 255);

    // Upside down, the key-coloured first row lands at 100 + 39 = 139. That it shows at all also
    // means that a visibility of 0.5 counts as visible.
    EXPECT_EQ(Pixel(105, 139), kMagenta) << "upside down, and without a colour key";
    EXPECT_FALSE(Sprite(1).GetLooping());

    // A negative number of loops, here -7, means without end.
    EXPECT_EQ(Sprite(2).GetLoopTimes(), CastMemberImage::kForever);
    EXPECT_EQ(Sprite(2).GetLoopSpeed(), 70);
    EXPECT_EQ(Sprite(2).GetAlpha(), 90);
    EXPECT_FLOAT_EQ(Sprite(2).GetScale(), 1.5f);
    EXPECT_TRUE(Sprite(2).IsRotating());
    EXPECT_EQ(Sprite(2).GetFrameSequenceString(), u"2,1");
    EXPECT_FALSE(Sprite(3).IsVisible());
}

}  // namespace
}  // namespace Kv::Test
