// A small game, written as a new game maker writes one, with one mistake in each row of the table, and the line that
// names that mistake in the log or on standard error.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/Cast.h"
#include "cast/CastMemberImage.h"
#include "cast/CastMemberText.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "foundation/Clock.h"
#include "foundation/Color.h"
#include "foundation/ConfigFile.h"
#include "graphics/Font.h"
#include "stock/ConfigFilePlayers.h"
#include "support/Fonts.h"
#include "support/Screen.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Every file of the game, which a row changes before the game starts.
void WriteTheGame() {
    Fixture::WriteFile("game.cfg",
                       "[game]\nappwidth=320\nappheight=240\nfullscreen=0\nwindowsdelay=0\ncheckcpu=0\n"
                       "allowwebupdater=0\nusedebugvar=1\n");
    Fixture::WriteFile("cfg/vendordetails.cfg", "[vendor]\nname=" + Debug::WS2S(Fixture::kVendor) + "\n");
    Fixture::WriteFile("cfg/vendor.cfg", "[vendor]\nname=Shop\n");
    // With it, a define is written <NAME>.
    Fixture::WriteFile("cfg/globals.cfg", "[globals]\n");
    fs::create_directories("fonts");
    fs::copy_file(kFontPath, "fonts/body.ttf");
    Fixture::WriteFile("cfg/fonts.cfg",
                       "[font]\nname=fonts/body.ttf\nsize=16\nsmallsize=12\ndialogsize=16\n"
                       "[registeredfonts]\na=title\n[title]\nfont=fonts/body.ttf\nfontsize=20\n");
    WritePng("images/fish.png", {"RRGG", "RRGG"});
    WritePng("images/button.png", {"RGBY"});
    Fixture::WriteFile("cfg/images.cfg", "[images]\nfish=images/fish.png,2,1\n");
    Fixture::WriteFile("cfg/fish.cfg",
                       "[Init]\nImage=fish\nMove=10,10\n"
                       "[State0]\nMoveTo=100,10\nMoveToTime=50\nChangeState=1,60\n"
                       "[State1]\nMoveTo=10,10\nMoveToTime=50\n");
    WriteWav("sfx/pop.wav", 50);
    WriteOgg("music/tune.ogg");
    Fixture::WriteFile("cfg/sounds.cfg", "[sounds]\nPOP=sfx/pop.wav\n");
    Fixture::WriteFile("cfg/skin.cfg", "[controllabel]\nfont=fonts/body.ttf\nfontsize=14\n");
    Fixture::WriteFile("cfg/dialog.cfg",
                       "[controls]\n1=ok\n2=title\n"
                       "[ok]\ntype=button\nimg=images/button.png\npos=10,200\n"
                       "[title]\ntype=label\nstr=Hello\ndim=200,20\npos=10,10\ncol=<FOAM>\nfont=fonts/body.ttf\n"
                       "fontsize=14\n"
                       "[Defines]\nFOAM=0,255,255\n");
}

/// Replaces the first `from` of a file with `to`.
void Change(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = Fixture::ReadFile(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    Fixture::WriteFile(file, text.replace(at, from.size(), to));
}

/// The data folder's copy of game.cfg, which a first run leaves. When the game's own file is the newer, it had
/// "usedebugvar=1" added after that run, which the copy lacks.
void CopyTheSettings(bool gameNewer) {
    std::string copy = Fixture::ReadFile("game.cfg");
    if (gameNewer) copy.erase(copy.find("usedebugvar=1\n"), std::string("usedebugvar=1\n").size());
    Fixture::WriteFile(Fixture::DataDir() / "game.cfg", copy);
    const auto copyTime = fs::last_write_time(Fixture::DataDir() / "game.cfg");
    fs::last_write_time("game.cfg", copyTime + std::chrono::hours(gameNewer ? 1 : -1));
}

/// The decoder's own words for a file that it refused: those of pictures, sounds and fonts all go to SDL's error.
/// Asked while the game has the decoders open.
std::string Refusal(const void* decoded) {
    EXPECT_EQ(decoded, nullptr);
    return SDL_GetError();
}

/// SDL's reason for not starting, as it is now.
std::string SdlReason() {
    EXPECT_NE(SDL_Init(SDL_INIT_VIDEO), 0);
    std::string reason = SDL_GetError();
    SDL_Quit();
    return reason;
}

std::string ProgramName() {
    return fs::read_symlink("/proc/self/exe").filename().string();
}

/// Where a line is written.
enum class To { Log, StandardError };

/// What a row expects, and the game as it should be none of.
struct Line {
    To to;
    std::string text;
    /// Whether it is written once. A font that does not open is named for each font that is made of it, and for each
    /// text that it was to draw.
    bool once = true;
};

struct Mistake {
    const char* name;
    /// Changes one thing of the game, before it starts.
    std::function<void()> make;
    /// The line that names it. Asked while the game runs, or after a start that failed.
    std::function<Line()> line;
};

void PrintTo(const Mistake& mistake, std::ostream* out) {
    *out << mistake.name;
}

std::string Game(const std::string& file) {
    return Fixture::InGame(file);
}

std::string Data(const std::string& file) {
    return (Fixture::DataDir() / file).string();
}

const std::string kPicture = ": the file is there, but could not be read as a picture: ";

const Mistake kMistakes[] = {
    {"TheGameAsItShouldBe", [] {}, [] { return Line{}; }},
    {"DataFolderCopyOfTheSettings", [] { CopyTheSettings(false); },
     [] {
         return Line{To::StandardError, "Korvane: reading the data folder's copy " + Data("game.cfg") +
                                            " in place of " + Game("game.cfg")};
     }},
    {"SettingsEditedAfterTheFirstRun", [] { CopyTheSettings(true); },
     [] {
         return Line{To::StandardError, "Korvane: reading the data folder's copy " + Data("game.cfg") +
                                            " in place of the newer " + Game("game.cfg")};
     }},
    {"MisspeltStateSection", [] { Change("cfg/fish.cfg", "[State0]", "[Stat0]"); },
     [] {
         return Line{To::Log, "Unknown section [Stat0] in cfg/fish.cfg"};
     }},
    {"MisspeltInitSection", [] { Change("cfg/fish.cfg", "[Init]", "[Inti]"); },
     [] {
         return Line{To::Log, "Unknown section [Inti] in cfg/fish.cfg"};
     }},
    {"MisspeltSectionOfTheFonts", [] { Change("cfg/fonts.cfg", "[title]", "[tilte]"); },
     [] {
         return Line{To::Log, "Section [tilte] in cfg/fonts.cfg was never read"};
     }},
    {"MisspeltSectionOfTheSettings", [] { Change("game.cfg", "usedebugvar=1\n", "usedebugvar=1\n[gmae]\nvolume=3\n"); },
     [] {
         return Line{To::Log, "Section [gmae] in game.cfg was never read"};
     }},
    {"TimeThatIsNoNumber", [] { Change("cfg/fish.cfg", "MoveToTime=50", "MoveToTime=abc"); },
     [] {
         return Line{To::Log,
                     R"(Bad value "abc" in cfg/fish.cfg, section [State0], key "MoveToTime": expected a number)"};
     }},
    {"PositionThatIsNoPairOfNumbers", [] { Change("cfg/dialog.cfg", "pos=10,200", "pos=abc,238"); },
     [] {
         return Line{To::Log,
                     R"(Bad value "abc,238" in cfg/dialog.cfg, section [ok], key "pos": expected two numbers x,y)"};
     }},
    {"UnknownDefine", [] { Change("cfg/dialog.cfg", "col=<FOAM>", "col=<FOAMM>"); },
     [] {
         return Line{To::Log, R"(Unknown define "FOAMM" in cfg/dialog.cfg, section [title], key "col")"};
     }},
    {"EmptySpriteFile", [] { Fixture::WriteFile("cfg/fish.cfg", ""); },
     [] {
         return Line{To::Log, "File is empty: cfg/fish.cfg (tried " + Game("cfg/fish.cfg") + ")"};
     }},
    {"EmptySettings", [] { Fixture::WriteFile("game.cfg", ""); },
     [] {
         return Line{To::Log, "File is empty: game.cfg (tried " + Game("game.cfg") + ")"};
     }},
    {"EmptyImageNames", [] { Fixture::WriteFile("cfg/images.cfg", ""); },
     [] {
         return Line{To::Log, "File is empty: cfg/images.cfg (tried " + Game("cfg/images.cfg") + ")"};
     }},
    {"SoundThatNothingRegistered", [] { Change("cfg/sounds.cfg", "POP=", "PLOP="); },
     [] {
         return Line{To::Log, R"(Unknown sound name "POP")"};
     }},
    {"SettingsValueThatIsNoNumber", [] { Change("game.cfg", "appwidth=320", "appwidth=abc"); },
     [] {
         return Line{To::Log, R"(Bad value "abc" in game.cfg, section [game], key "appwidth": expected a number)"};
     }},
    {"SettingsLineWithoutEquals", [] { Change("game.cfg", "appwidth=320\n", "fulscreen 0\nappwidth=320\n"); },
     [] {
         return Line{To::Log, "Bad line: fulscreen 0 in game.cfg, line 2"};
     }},
    {"SpriteLineWithoutEquals", [] { Change("cfg/fish.cfg", "Move=10,10\n", "Move=10,10\nbare\n"); },
     [] {
         return Line{To::Log, "Bad line: bare in cfg/fish.cfg, line 4"};
     }},
    {"SecondCopy", [] { ASSERT_TRUE(Korvane::OkToRun(0, u"", true)); },
     [] {
         return Line{To::StandardError, "Korvane: another copy of " + ProgramName() + " is already running"};
     }},
    {"TextFileNamedPng", [] { Fixture::WriteFile("images/fish.png", "a note, not a picture"); },
     [] {
         return Line{To::Log, "Surface is null!! images/fish.png (tried " + Game("images/fish.png") +
                                  "; named in cfg/images.cfg, section [images], key \"fish\")" + kPicture +
                                  Refusal(IMG_Load("images/fish.png"))};
     }},
    {"EmptyPicture", [] { Fixture::WriteFile("images/fish.png", ""); },
     [] {
         return Line{To::Log, "Surface is null!! images/fish.png (tried " + Game("images/fish.png") +
                                  "; named in cfg/images.cfg, section [images], key \"fish\")" + kPicture +
                                  "it is empty"};
     }},
    {"SoundThatDoesNotDecode", [] { Fixture::WriteFile("sfx/pop.wav", "a note, not a sound"); },
     [] {
         return Line{To::Log, "sound not loaded: sfx/pop.wav (tried " + Game("sfx/pop.wav") +
                                  "; named in cfg/sounds.cfg, section [sounds], key \"POP\")"
                                  ": the file is there, but could not be read as a sound: " +
                                  Refusal(Mix_LoadWAV("sfx/pop.wav"))};
     }},
    {"MusicThatDoesNotDecode", [] { Fixture::WriteFile("music/tune.ogg", "a note, not music"); },
     [] {
         return Line{To::Log, "music not loaded: music/tune.ogg (tried " + Game("music/tune.ogg") +
                                  "): the file is there, but could not be read as music: " +
                                  Refusal(Mix_LoadMUS("music/tune.ogg"))};
     }},
    {"FontThatDoesNotDecode", [] { Fixture::WriteFile("fonts/body.ttf", "a note, not a font"); },
     [] {
         return Line{To::Log,
                     "Cannot create fonts/body.ttf font of size: 16 (tried " + Game("fonts/body.ttf") +
                         "; named in cfg/fonts.cfg, section [font], key \"name\")"
                         ": the file is there, but could not be read as a font: " +
                         Refusal(TTF_OpenFont("fonts/body.ttf", 16)),
                     false};
     }},
    {"MissingKeyOfTheFontsFile", [] { Change("cfg/fonts.cfg", "name=", "nmae="); },
     [] {
         return Line{
             To::Log,
             R"(Cannot create font of size: 16, no file named (key "name" is missing in cfg/fonts.cfg, section [font]))"};
     }},
    {"TextWithoutAFont", [] { Change("cfg/fonts.cfg", "name=fonts/body.ttf", "name=fonts/gone.ttf"); },
     [] {
         return Line{
             To::Log,
             "_textSurfaceOrig or _textSurface is NULL, GetError returns: No font is open: fonts/gone.ttf (tried " +
                 Game("fonts/gone.ttf") + "; named in cfg/fonts.cfg, section [font], key \"name\")",
             false};
     }},
    {"LabelWithoutAFont",
     [] {
         Fixture::WriteFile("cfg/skin.cfg", "[controllabel]\nfontsize=14\n");
         Change("cfg/dialog.cfg", "font=fonts/body.ttf\n", "");
     },
     [] {
         return Line{To::Log,
                     "_textSurfaceOrig or _textSurface is NULL, GetError returns: No font is open: no font named "
                     R"((key "font" is missing in cfg/dialog.cfg, section [title]))"};
     }},
    // A game enciphers its files unless it says otherwise, and reads its players from the twin made of them.
    {"DamagedPlayers", [] { Fixture::WriteFile(Fixture::DataDir() / "players.cfg", "[players]\nAnna=1\nBob\n"); },
     [] {
         return Line{To::Log, "Kept a copy of the damaged players.cfg as " + Data("players.cfge.damaged")};
     }},
    {"SdlCannotStartOnStandardError", [] { setenv("SDL_VIDEODRIVER", "none", 1); },
     [] {
         return Line{To::StandardError, "Korvane: SDL did not start: " + SdlReason()};
     }},
    {"SdlCannotStartInTheLog", [] { setenv("SDL_VIDEODRIVER", "none", 1); },
     [] {
         return Line{To::Log, "Failed to Init SDL: " + SdlReason()};
     }},
};

/// A piece of each line that the rows name, none of which the game as it should be logs.
const char* const kNewLines[] = {
    "reading the data folder's copy",
    "Reading the data folder's copy",
    "Unknown section",
    "was never read",
    "Bad value",
    "Unknown define",
    "File is empty",
    "Unknown sound name",
    "Bad line",
    "another copy",
    "could not be read as",
    "no file named",
    "No font is open",
    "damaged",
    "SDL did not start",
    "Failed to Init SDL",
};

class MistakesTest : public Fixture, public testing::WithParamInterface<Mistake> {
protected:
    /// Runs the game as its `main` would, with a sprite, a text, a dialog, a sound, music and the players' profiles,
    /// for a few frames of the frozen clock. Asks for the row's line while the game runs, or once its start has failed.
    Line Play() {
        Line line;
        if (!Korvane::OkToRun(0, u"", true)) return GetParam().line();

        auto game = std::make_unique<Korvane>();
        char program[] = "game";
        char* arguments[] = {program, nullptr};
        if (!game->OnInit(1, arguments)) {
            game->OnExit();
            return GetParam().line();
        }
        game->GetAnimationManager()->SetMasterInput(true);
        {
            Cast& stage = *game->GetAnimationManager()->GetCast();
            const ConfigFile sounds(u"cfg/sounds.cfg");
            ConfigFile layout(u"cfg/dialog.cfg", false, true);
            ConfigFilePlayers players(u"players.cfg");
            players.GetSortedPlayers();
            const std::unique_ptr<Music> music(Music::LoadMusic(u"music/tune.ogg"));

            // The cast deletes its members.
            (new CastMemberImage(u"cfg/fish.cfg", nullptr, nullptr, nullptr))->StartAnimation(0, false);
            new CastMemberText(&stage, u"Hello!", game->fontNormal, Color::White(), Color::White(), Color::Black(), 200,
                               10, 100, 1);
            auto* dialog = new CastMemberDialogResizable(nullptr, &stage, 1, nullptr, nullptr);
            dialog->AddControlsFromConfig(&layout, u"controls");
            dialog->Show(0, 0, -1, -1, false);
            Sound::Play(u"POP");
            for (int frame = 0; frame < 20; ++frame) {
                Clock::Step(10);
                game->RunPass();
            }
            line = GetParam().line();
            game->OnExit();
            game.reset();
        }
        return line;
    }
};

TEST_P(MistakesTest, IsNamedByItsLine) {
    WriteTheGame();
    GetParam().make();
    testing::internal::CaptureStderr();
    Debug::AllowDebugDotText(true);
    const Line line = Play();
    const std::string standardError = testing::internal::GetCapturedStderr();
    const std::string log = ReadLog();

    if (line.text.empty()) {
        for (const char* part : kNewLines) EXPECT_THAT(log, testing::Not(HasSubstr(part)));
        EXPECT_THAT(log, testing::Not(HasSubstr("***Error***"))) << log;
        EXPECT_EQ(standardError, "Korvane: logging to " + Data("debug.txt") + "\n");
        return;
    }
    const bool toLog = line.to == To::Log;
    const std::string& written = toLog ? log : standardError;
    const int times = Occurrences(written, line.text + (toLog ? "\r\n" : "\n"));
    if (line.once) {
        EXPECT_EQ(times, 1) << line.text << "\nin:\n" << written;
    } else {
        EXPECT_GE(times, 1) << line.text << "\nis not in:\n" << written;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MistakesTest, testing::ValuesIn(kMistakes),
                         [](const testing::TestParamInfo<Mistake>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Kv::Test
