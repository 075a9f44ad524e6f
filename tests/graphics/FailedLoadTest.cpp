/*
 * Checks the lines that the log gets when a picture, sheet or font does not load, or when a name
 * is missing from its registry, whether it was asked for directly or through a configuration. The
 * tests write small files, trigger loads and compare what Misses() finds in the log since its last
 * call, so the order of loads and of calls to Misses() matters. A line about a file gives its
 * name, then the full path tried, then the configuration file, section and key if one named it,
 * and last the reason if the file exists but does not decode.
 */
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "graphics/Loaders.h"
#include "support/Fonts.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What the log says of pictures and fonts that did not load, and of names that no registry holds.
class FailedLoadTest : public ScreenFixture {
protected:
    FailedLoadTest() {
        OpenLog();
        TTF_Init();
        WritePng("a.png", SolidPicture(4, 4, 'R'));
    }
    // Configurations and registered fonts are held statically and would outlive the test. They go
    // before TTF_Quit(), as SDL_ttf fonts must be closed while the library is up.
    ~FailedLoadTest() override {
        ConfigFile::DeleteGlobalConfigs();
        ConfigFile::DestroyRegisteredFonts();
        TTF_Quit();
    }

    /// The full path of a file of the game folder.
    std::string Game(const std::string& file) const { return (GameDir() / file).string(); }

    /// The decoders' own words for a file that they refuse, taken now, for each version has its own.
    static std::string PictureRefusal(const std::string& path) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        EXPECT_EQ(surface, nullptr);
        // Read at once, since a later SDL call may replace the message. The surface is expected to
        // be null, so there is nothing to free.
        return IMG_GetError();
    }
    static std::string FontRefusal(const std::string& path) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 9);
        EXPECT_EQ(font, nullptr);
        return TTF_GetError();
    }

    /// The log's lines about misses since the last call, from their first word on.
    std::vector<std::string> Misses() {
        // A line counts if it holds one of these; a line with two of them would be listed twice.
        constexpr const char* kMarkers[] = {"Surface is null!!", "Image Init Failed", "Cannot create", "Unknown "};
        const std::string log = ReadLog();
        // exchange() moves the mark to the end of the log and gives the old one: with 120
        // characters seen and 200 there now, characters 120 to 199 are read.
        std::istringstream lines(log.substr(std::exchange(_seen, log.size())));
        std::vector<std::string> misses;
        for (std::string line; std::getline(lines, line);) {
            if (line.ends_with('\r')) line.pop_back();
            for (const char* marker : kMarkers) {
                if (const size_t at = line.find(marker); at != std::string::npos) misses.push_back(line.substr(at));
            }
        }
        return misses;
    }

private:
    // Offset in the whole log text where the next Misses() starts; substr() throws if the log is
    // ever shorter than this.
    size_t _seen = 0;
};

TEST_F(FailedLoadTest, EachWayToLoadAPictureLogsOneLineWithThePathTried) {
    const struct {
        std::function<bool(const std::u16string&)> load;
        // Whether this way strips blanks at both ends of the name before it builds the path.
        bool trims;
    } loads[] = {
        {[](const std::u16string& file) { return Canvas(file, nullptr).IsValid(); }, true},
        {[](const std::u16string& file) { return Canvas(file, Canvas::kPerPixelFormat).IsValid(); }, true},
        {[](const std::u16string& file) { return ImageResource(file, 2, 1, nullptr, true, false).IsValid(); }, true},
        {[](const std::u16string& file) {
             return std::unique_ptr<Canvas>(Canvas::LoadImgCompatible(file, Canvas::kPerPixelFormat)) != nullptr;
         },
         true},
        {[](const std::u16string& file) { return std::unique_ptr<Canvas>(Canvas::LoadImg(file)) != nullptr; }, false},
    };
    // Only the scrambled twin exists, not twin.png. The reason taken from note.png is expected for
    // it too.
    WriteFile("twin.pnge", "not a picture");
    WriteFile("note.png", "not a picture");
    const std::string refusal = PictureRefusal(Game("note.png"));

    // Before and after the screen gives the default format, which takes another road.
    for (const bool withScreen : {false, true}) {
        if (withScreen) OpenScreen();
        for (const std::string file : {"missing.png", " sp ace.png "}) {
            for (const auto& [load, trims] : loads) {
                EXPECT_FALSE(load(Debug::S2WS(file)));
                // For " sp ace.png " a trimming way tries "sp ace.png", keeping the inner blank,
                // while LoadImg() tries the name with all its blanks. The line opens with the name
                // as given in both cases.
                const std::string tried = trims ? std::string(Debug::WS2S(StringUtils::Trim(Debug::S2WS(file)))) : file;
                EXPECT_THAT(Misses(), ElementsAre("Surface is null!! " + file + " (tried " + Game(tried) + ")"));
            }
        }
        EXPECT_FALSE(Canvas(u"twin.png", nullptr).IsValid());
        // The twin is there, so the line says why it gave nothing.
        EXPECT_THAT(Misses(), ElementsAre("Surface is null!! twin.png (tried " + Game("twin.pnge") + ")" +
                                          ": the file is there, but could not be read as a picture: " + refusal));
    }
    // Its callers log.
    EXPECT_EQ(Canvas::LoadImgToSurface(u"missing.png"), nullptr);
    EXPECT_THAT(Misses(), IsEmpty());
}

TEST_F(FailedLoadTest, AnImageLogsItsOwnLineInPlaceOfItsSheets) {
    // A failed load is an error, logged without the debug-var flag too.
    OpenLog(false);
    EXPECT_EQ(Image(u"missing.png", nullptr).GetW(), 0);
    EXPECT_EQ(Image(u"missing.png", Canvas::kPerPixelFormat).GetW(), 0);
    const std::string line = "Image Init Failed - missing.png (tried " + Game("missing.png") + ")";
    // One line for each Image: a "Surface is null!!" line from the sheet beneath would be caught
    // by Misses() too and break the match.
    EXPECT_THAT(Misses(), ElementsAre(line, line));
}

TEST_F(FailedLoadTest, ASheetWhoseFileDidNotLoadIsMadeBeforeItsLine) {
    const std::function<std::unique_ptr<ImageResource>()> loads[] = {
        [] { return std::make_unique<ImageResource>(u"missing.png", 2, 1, nullptr, true, false); },
        [] {
            return LoadSheet({u"missing.png", {u"cfg/images.cfg", u"images", u"sea"}}, 2, 1, nullptr, true, false);
        },
    };
    // Gives the number behind the last colon of the full name, which goes up by one with each
    // object made.
    const auto idOf = [](const Debug& object) {
        const std::string name = ToUtf8(object.GetFullName());
        return std::stoi(name.substr(name.rfind(':') + 1));
    };
    for (const auto& load : loads) {
        // Takes the number just before the sheet's. If the failed load made another Debug object
        // first, that object would take both the next number and the forced switch.
        const Debug before;
        Debug::ForceDebugOn();
        const std::unique_ptr<ImageResource> sheet = load();

        // The sheet takes the next number, and the switch that the game meant for it.
        EXPECT_EQ(idOf(*sheet), idOf(before) + 1);
        // The number in the text differs in each round, so the line of the first round cannot pass
        // for that of the second.
        sheet->DebugVar2(5, u"forced detail %d", idOf(before));
        EXPECT_THAT(ReadLog(), testing::HasSubstr("forced detail " + std::to_string(idOf(before))));
        EXPECT_THAT(Misses(), ElementsAre(testing::StartsWith("Surface is null!! missing.png")));
    }
}

TEST_F(FailedLoadTest, TheFactoriesOfAConfigurationNameItsFileSectionAndKey) {
    OpenScreen();
    // State1 has no key "shared", so the lookup further down ends in these globals, which must be
    // loaded first, and the log line names their file and section instead of fish.cfg.
    WriteFile("cfg/globals.cfg", "[globals]\nshared=gone.png\n");
    ConfigFile::LoadGlobals();
    WriteFile("cfg/fish.cfg", "[State1]\nImage=missing.png,2\nfile=missing.png\n");
    ConfigFile config(u"cfg/fish.cfg");
    const std::string tried = " (tried " + Game("missing.png") + "; named in cfg/fish.cfg, section [State1], key ";

    EXPECT_FALSE(std::unique_ptr<ImageResource>(config.NewImageResource(u"State1", u"Image"))->IsValid());
    EXPECT_EQ(std::unique_ptr<Image>(config.NewImage(u"State1", u"file", false, 1, 1))->GetW(), 0);
    EXPECT_EQ(std::unique_ptr<Image>(config.NewImage(u"State1", u"file", true, 2, 1))->GetW(), 0);
    // The key "none" is absent, so the file key is used and is the one named.
    EXPECT_EQ(std::unique_ptr<Image>(config.SmartNewImage(u"State1", u"none", u"file"))->GetW(), 0);
    EXPECT_EQ(std::unique_ptr<Image>(config.NewImage(u"State1", u"shared", false, 1, 1))->GetW(), 0);
    EXPECT_THAT(Misses(), ElementsAre("Surface is null!! missing.png" + tried + "\"Image\")",
                                      "Image Init Failed - missing.png" + tried + "\"file\")",
                                      "Image Init Failed - missing.png" + tried + "\"file\")",
                                      "Image Init Failed - missing.png" + tried + "\"file\")",
                                      "Image Init Failed - gone.png (tried " + Game("gone.png") +
                                          "; named in cfg/globals.cfg, section [globals], key \"shared\")"));
}

TEST_F(FailedLoadTest, ARegistryEntryWhoseFileIsMissingIsNamedInTheRegistry) {
    OpenScreen();
    WriteFile("cfg/images.cfg", "[images]\nsea=images/sea.jpg\n[menu]\nbg=images/bg.png,2\n");
    const ImageResources cache(u"cfg/images.cfg", u"images", true);
    WriteFile("cfg/fish.cfg", "[State1]\nimgname=sea\n");

    // The name sea is resolved in the registry, so the line points at images.cfg and not at
    // fish.cfg, which only holds the name.
    EXPECT_EQ(std::unique_ptr<Image>(ConfigFile(u"cfg/fish.cfg").SmartNewImage(u"State1", u"imgname", u""))->GetW(), 0);
    // A second image of the same sheet adds no line, for the failed load is logged once.
    EXPECT_EQ(Image(u"sea", false).GetW(), 0);
    ImageResources::Load(u"menu");
    EXPECT_THAT(Misses(), ElementsAre("Surface is null!! images/sea.jpg (tried " + Game("images/sea.jpg") +
                                          "; named in cfg/images.cfg, section [images], key \"sea\")",
                                      "Surface is null!! images/bg.png (tried " + Game("images/bg.png") +
                                          "; named in cfg/images.cfg, section [menu], key \"bg\")"));
}

TEST_F(FailedLoadTest, AFileThatIsThereButDoesNotDecodeSaysSoWithTheDecodersReason) {
    OpenScreen();
    WriteFile("note.png", "a note, not a picture");
    // An empty file gets the fixed words "it is empty" in place of a decoder's message.
    WriteFile("empty.jpg", "");
    WriteFile("note.ttf", "a note, not a font");
    WriteFile("empty.ttf", "");
    WriteFile("cfg/fish.cfg", "[State1]\nfile=empty.jpg\nsheet=note.png,2\nfont=note.ttf\nfontsize=9\n");
    ConfigFile config(u"cfg/fish.cfg");
    const std::string named = "; named in cfg/fish.cfg, section [State1], key ";
    const std::string picture = ": the file is there, but could not be read as a picture: ";
    const std::string font = ": the file is there, but could not be read as a font: ";
    const std::string refusal = PictureRefusal(Game("note.png"));

    const struct {
        std::function<bool()> load;
        std::string line;
    } cases[] = {
        {[] { return Canvas(u"note.png", nullptr).IsValid(); },
         "Surface is null!! note.png (tried " + Game("note.png") + ")" + picture + refusal},
        {[] { return std::unique_ptr<Canvas>(Canvas::LoadImg(u"empty.jpg")) != nullptr; },
         "Surface is null!! empty.jpg (tried " + Game("empty.jpg") + ")" + picture + "it is empty"},
        {[&] { return std::unique_ptr<Image>(config.NewImage(u"State1", u"file", false, 1, 1))->GetW() != 0; },
         "Image Init Failed - empty.jpg (tried " + Game("empty.jpg") + named + "\"file\")" + picture + "it is empty"},
        {[&] { return std::unique_ptr<ImageResource>(config.NewImageResource(u"State1", u"sheet"))->IsValid(); },
         "Surface is null!! note.png (tried " + Game("note.png") + named + "\"sheet\")" + picture + refusal},
        {[&] { return std::unique_ptr<Font>(config.GetFont(u"State1"))->GetRawFont() != nullptr; },
         "Cannot create note.ttf font of size: 9 (tried " + Game("note.ttf") + named + "\"font\")" + font +
             FontRefusal(Game("note.ttf"))},
        {[] { return Font(u"empty.ttf", 12).GetRawFont() != nullptr; },
         "Cannot create empty.ttf font of size: 12 (tried " + Game("empty.ttf") + ")" + font + "it is empty"},
        {[] {
             // With SDL_ttf shut down a good font file fails to open too. The result is taken
             // before TTF_Init(), which brings the library back for the fixture's own TTF_Quit().
             TTF_Quit();
             const bool opened = Font(kFontFile, 12).GetRawFont() != nullptr;
             TTF_Init();
             return opened;
         },
         // Without SDL_ttf nothing was read, so nothing is said of the file.
         Cat("Cannot create ", kFontPath, " font of size: 12 (tried ", kFontPath, ")")},
    };
    for (const auto& [load, line] : cases) {
        EXPECT_FALSE(load());
        EXPECT_THAT(Misses(), ElementsAre(line));
    }
}

TEST_F(FailedLoadTest, AnImageNameThatNoRegistryHoldsIsReportedOnceWithTheDebugVarFlag) {
    WriteFile("cfg/images.cfg", "[images]\nfish=a.png\n");
    const ImageResources cache(u"cfg/images.cfg", u"images", true);
    WriteFile("cfg/fish.cfg", "[State1]\nimgname=sae\n[State2]\nimgname=fish\n");
    const auto smart = [](const char16_t* section) {
        const std::unique_ptr<Image> image(ConfigFile(u"cfg/fish.cfg").SmartNewImage(section, u"imgname", u""));
        // Tells no image at all, -1, from an image whose sheet did not load, which has width 0.
        return image ? image->GetW() : -1;
    };

    OpenLog(false);
    // This silent miss must not count as the one report: the same name is still logged once the
    // flag is on, and then a repeat adds nothing.
    EXPECT_EQ(smart(u"State1"), -1);
    EXPECT_THAT(Misses(), IsEmpty());

    OpenLog(true);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(smart(u"State1"), -1);
    // The registry entry gives no column count, so the image is the whole of a.png, 4 pixels wide.
    EXPECT_EQ(smart(u"State2"), 4);
    EXPECT_THAT(Misses(), ElementsAre("Unknown image name \"sae\" in cfg/fish.cfg, section [State1], key \"imgname\""));
}

TEST_F(FailedLoadTest, AFontFileThatDoesNotOpenIsNamedWhereAConfigurationNamedIt) {
    WriteFile("fonts.cfg", "[own]\nfont=fonts/missing.ttf\nfontsize=9\n[sized]\nTitleFont=fonts/t.ttf\n");
    // A font that does not open is an error, so its line appears without the debug-var flag.
    OpenLog(false);
    ConfigFile config(u"fonts.cfg");

    const std::unique_ptr<Font> own(config.GetFont(u"own"));
    // The section has no size key, so the line shows the default of 16.
    const std::unique_ptr<Font> sized(config.NewFont(u"sized", u"TitleFont", u"size", u"style"));
    { const Font mine(u"fonts/mine.ttf", 12); }
    EXPECT_THAT(Misses(),
                ElementsAre("Cannot create fonts/missing.ttf font of size: 9 (tried " + Game("fonts/missing.ttf") +
                                "; named in fonts.cfg, section [own], key \"font\")",
                            "Cannot create fonts/t.ttf font of size: 16 (tried " + Game("fonts/t.ttf") +
                                "; named in fonts.cfg, section [sized], key \"TitleFont\")",
                            "Cannot create fonts/mine.ttf font of size: 12 (tried " + Game("fonts/mine.ttf") + ")"));
}

TEST_F(FailedLoadTest, AFontNameThatIsNotRegisteredIsReportedButAnAbsentOneIsNot) {
    const std::string file = std::string("font=") + kFontPath + "\n";
    WriteFile("fonts.cfg", "[named]\nRegisteredFont=title\n[typo]\nRegisteredFont=titel\n" + file +
                               "[blank]\nRegisteredFont=\n" + file + "[own]\n" + file);
    // Not deleted here: the registry holds the font until the fixture destroys the registered
    // ones.
    ConfigFile::RegisterFont(new Font(kFontFile, 30), u"title");

    OpenLog(false);
    EXPECT_EQ(ConfigFile(u"fonts.cfg").RegisteredFont(u"typo"), nullptr);
    EXPECT_THAT(Misses(), IsEmpty());

    OpenLog(true);
    ConfigFile config(u"fonts.cfg");
    EXPECT_EQ(config.RegisteredFont(u"named"), ConfigFile::GetRegisteredFont(u"title"));
    // An empty value and a missing section both give null without a line, as no name was asked
    // for.
    EXPECT_EQ(config.RegisteredFont(u"blank"), nullptr);
    EXPECT_EQ(config.RegisteredFont(u"absent"), nullptr);
    // GetFont() tries the registered name first, which gives the one line below, and then opens
    // the file under the font key of the same section.
    EXPECT_NE(std::unique_ptr<Font>(config.GetFont(u"typo")), nullptr);
    EXPECT_THAT(Misses(),
                ElementsAre("Unknown font name \"titel\" in fonts.cfg, section [typo], key \"RegisteredFont\""));
}

TEST_F(FailedLoadTest, WhenEveryFileIsThereNothingIsSaidOfMisses) {
    OpenScreen();
    WriteFile("cfg/images.cfg", "[images]\nfish=a.png,2\n[menu]\nbg=a.png\n");
    const ImageResources cache(u"cfg/images.cfg", u"images", true);
    const std::string font = std::string("font=") + kFontPath + "\n";
    WriteFile("cfg/fish.cfg", "[State1]\nimgname=fish\nfile=a.png\n" + font + "[State2]\nRegisteredFont=title\n");
    ConfigFile::RegisterFont(new Font(kFontFile, 30), u"title");
    ConfigFile config(u"cfg/fish.cfg");

    // The entry fish splits the 4-pixel picture into 2 columns, so one image is 2 wide.
    EXPECT_EQ(std::unique_ptr<Image>(config.SmartNewImage(u"State1", u"imgname", u""))->GetW(), 2);
    EXPECT_EQ(std::unique_ptr<Image>(config.SmartNewImage(u"State1", u"imgname", u"file", false, 2, 1))->GetW(), 2);
    EXPECT_EQ(std::unique_ptr<Image>(config.NewImage(u"State1", u"file", true, 1, 1))->GetW(), 4);
    EXPECT_TRUE(std::unique_ptr<ImageResource>(config.NewImageResource(u"State1", u"file"))->IsValid());
    EXPECT_NE(std::unique_ptr<Font>(config.GetFont(u"State1"))->GetRawFont(), nullptr);
    // This font comes from the registry, which still holds it, so unlike the one from State1 it is
    // not put in a unique_ptr.
    EXPECT_NE(config.GetFont(u"State2"), nullptr);
    ImageResources::Load(u"menu");
    EXPECT_NE(std::unique_ptr<Canvas>(Canvas::LoadImg(u"a.png")), nullptr);
    EXPECT_THAT(Misses(), IsEmpty());
}

}  // namespace
}  // namespace Kv::Test
