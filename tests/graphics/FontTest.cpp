#include "graphics/Font.h"

#include "foundation/Clock.h"
#include "foundation/ConfigFile.h"
#include "foundation/RandomSources.h"
#include "foundation/Section.h"
#include "foundation/StringUtils.h"
#include "graphics/Loaders.h"
#include "graphics/TextSurface.h"
#include "support/Fonts.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FontTest : public ScreenFixture {
protected:
    FontTest() {
        TTF_Init();
        font.Init(kFontFile, 24, Font::Plain);
    }
    ~FontTest() override {
        font.Close();
        ConfigFile::DestroyRegisteredFonts();
        TTF_Quit();
    }

    static std::vector<int> Alphas(SDL_Surface* surface) {
        std::vector<int> alphas;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) alphas.push_back(AlphaAt(surface, x, y));
        }
        return alphas;
    }

    Font font;
};
using TextSurfaceTest = FontTest;

TEST_F(FontTest, LinesStackByTheirHeightsOrByTheLineSkip) {
    const int height = font.GetH();
    const int width = font.TextDim(u"bb").w;
    ASSERT_NE(height, font.LineSkip());
    ASSERT_GT(width, font.TextDim(u"a").w);

    EXPECT_EQ(font.TextDim(u""), Dimension(0, height));
    EXPECT_EQ(font.TextDim(u"a\nbb\n"), Dimension(width, 3 * height));

    std::vector<std::u16string> lines{u"an earlier line"};
    Dimension size(99, 99);
    font.ParseStr(u"bb\na", lines, size);
    EXPECT_EQ(size, Dimension(width, height + 2 * font.LineSkip()));
    font.ParseStr(u"c\r\n", lines);
    EXPECT_THAT(lines, ElementsAre(u"an earlier line", u"bb", u"a", u"c\r", u""));
}

TEST_F(FontTest, OnlySetStyleChecksTheRange) {
    for (const auto& [asked, set] : {std::pair{7, 7}, {8, 0}, {2, 2}, {-1, 0}}) {
        font.SetStyle(asked);
        EXPECT_EQ(font.GetStyle(), set) << asked;
    }
    EXPECT_FALSE(font.Monospaced());
    font.Init(kMonoFontFile, 12, 9);
    EXPECT_EQ(font.GetStyle(), 9);
    EXPECT_TRUE(font.Monospaced());
}

TEST_F(FontTest, WordWrapMeasuresInPixels) {
    std::vector<std::u16string> lines;
    StringUtils::WordWrap(u"il il WWWW", lines, font.TextDim(u"WWWW").w + 1, &font);
    EXPECT_THAT(lines, ElementsAre(u"il il ", u"WWWW"));
}

TEST_F(FontTest, AFontThatDidNotOpenMeasuresAndDrawsNothing) {
    OpenLog();
    Canvas& canvas = OpenScreen();
    WriteFile("corrupt.ttf", "not a font");

    for (const std::string file : {"missing.ttf", "corrupt.ttf", "."}) {
        font.Init(Debug::S2WS(file), 11, Font::Bold);
        font.SetStyle(Font::Italic);
        EXPECT_THAT(ReadLog(), HasSubstr("Cannot create " + file + " font of size: 11"));
        EXPECT_EQ(font.TextDim(u"a\nb"), Dimension(0, 0));
        std::vector<std::u16string> lines{u"x"};
        Dimension size(5, 5);
        font.ParseStr(u"a\nb", lines, size);
        EXPECT_EQ(size, Dimension(0, 0));
        EXPECT_EQ(lines.size(), 3u);
        EXPECT_THAT((std::vector{font.Ascent(), font.Descent(), font.GetH(), font.LineSkip(), font.Monospaced()}),
                    testing::Each(0));
    }

    Font good(kFontFile, 12);
    for (const auto& [text, with] : {std::pair<const char16_t*, Font*>{u"a", &font}, {u"a", nullptr}, {u"", &good}}) {
        Color color = Color::Red();
        TextSurface surface(text, with, color, 128, 0);
        surface.SetAlpha(3);
        surface.Blit(&canvas, 0, 0);
        EXPECT_EQ(surface.GetSurface(), nullptr);
        EXPECT_EQ(surface.CreateDropShadow(color, 9), nullptr);
        EXPECT_EQ(surface.GetColorKey(), Color::Black());
        EXPECT_EQ(surface.GetW(), 0);
    }
    EXPECT_THAT(ReadLog(), HasSubstr("_textSurfaceOrig or _textSurface is NULL, GetError returns: No font is open"));
}

TEST_F(FontTest, TextWithoutAnOpenFontNamesTheFontsFileAndWhereItWasNamed) {
    OpenLog();
    WriteFile("fonts.cfg", "[title]\nfont=gone.ttf\n");
    ConfigFile config(u"fonts.cfg");
    const std::unique_ptr<Font> named(config.GetFont(u"title"));
    Font missing(u"missing.ttf", 12);
    const std::unique_ptr<Font> unnamed = LoadFont({u"", {u"cfg/fonts.cfg", u"font", u"name"}}, 12, Font::Plain);
    const std::unique_ptr<Font> keyless = LoadFont({u"", {u"cfg/fonts.cfg", u"title", u"font", true}}, 12, Font::Plain);
    Font unopened;

    const std::string prefix = "_textSurfaceOrig or _textSurface is NULL, GetError returns: No font is open: ";
    const std::pair<Font*, std::string> cases[] = {
        {&missing, "missing.ttf (tried " + InGame("missing.ttf") + ")"},
        {named.get(), "gone.ttf (tried " + InGame("gone.ttf") + "; named in fonts.cfg, section [title], key \"font\")"},
        {unnamed.get(), "the font was given no file by cfg/fonts.cfg, section [font], key \"name\""},
        {keyless.get(), "no file named (key \"font\" is missing in cfg/fonts.cfg, section [title])"},
        {&unopened, "the font was given no file"},
        {nullptr, "the text was given no font"},
    };
    for (const auto& [font, description] : cases) {
        const TextSurface surface(u"a", font, Color::Red(), 255, 0);
        EXPECT_EQ(Occurrences(ReadLog(), prefix + description + "\r\n"), 1) << ReadLog();
    }
}

TEST_F(FontTest, AFontMayOutliveSdlTtf) {
    // In a child that skips the leak check: nothing can free what SDL_ttf leaves behind.
    EXPECT_EXIT(
        {
            TTF_Quit();
            const int width = font.TextDim(u"a").w;
            font.Close();
            std::_Exit(width);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FontTest, ASectionGivesItsRegisteredFontOrANewOne) {
    const std::string file = std::string("font=") + kFontPath + "\n";
    WriteFile("fonts.cfg", "[shared]\nRegisteredFont=title\n" + file + "[own]\nRegisteredFont=unknown\n" + file +
                               "[styled]\nfontsize=24.9\nfontstyle=3\n" + file + "[none]\nfontsize=9\n");
    ConfigFile config(u"fonts.cfg", true);
    auto* title = new Font(kFontFile, 30);
    ConfigFile::RegisterFont(title, u"title");
    const uint32_t start = Clock::Ticks();

    const std::unique_ptr<Font> own(config.GetFont(u"own"));
    const std::unique_ptr<Font> styled(config.GetFont(u"styled"));

    EXPECT_EQ(config.GetFont(u"shared"), title);
    EXPECT_EQ(config.GetFont(u"none"), nullptr);
    EXPECT_EQ(own->GetH(), Font(kFontFile, 16).GetH());
    EXPECT_EQ(styled->GetH(), font.GetH());
    EXPECT_EQ(styled->GetStyle(), Font::Bold | Font::Italic);
    EXPECT_EQ(Clock::Ticks() - start, 2u);
}

TEST_F(FontTest, ASectionWithoutAFontSaysWhichKeyShouldHaveNamedOne) {
    WriteFile("fonts.cfg", std::string("[own]\nfont=") + kFontPath +
                               "\n[unknown]\nRegisteredFont=Nope\n[empty]\nRegisteredFont=\nfont=\n[none]\nfontsize=9\n"
                               "[ranged]\nRegisteredFont=F[[1/3]]\n");
    ConfigFile config(u"fonts.cfg");
    const struct {
        const char16_t* section;
        Origin noneFrom;
    } cases[] = {
        {u"own", {}},
        {u"unknown", {u"fonts.cfg", u"unknown", u"RegisteredFont"}},
        {u"empty", {u"fonts.cfg", u"empty", u"font"}},
        {u"none", {u"fonts.cfg", u"none", u"font", true}},
        {u"ranged", {u"fonts.cfg", u"ranged", u"RegisteredFont"}},
    };
    for (const auto& [section, expected] : cases) {
        Weak<Font> font;
        Origin noneFrom{u"stale", u"", u"", false};
        EXPECT_EQ(Section(config, section).ReadFont(font, noneFrom), expected.key.empty()) << Debug::WS2S(section);
        EXPECT_EQ(noneFrom.file, expected.file) << Debug::WS2S(section);
        EXPECT_EQ(noneFrom.section, expected.section);
        EXPECT_EQ(noneFrom.key, expected.key);
        EXPECT_EQ(noneFrom.missing, expected.missing);
        ConfigFile::SafeFontDelete(font);
    }

    // Saying so reads no value again, so a range in it is drawn no more often than the font's reader draws it.
    const auto nextDraw = [&config](bool saying) {
        Random::SetSeed(5);
        Weak<Font> font;
        Origin noneFrom;
        const Section ranged(config, u"ranged");
        if (saying) {
            ranged.ReadFont(font, noneFrom);
        } else {
            ranged.ReadFont(font);
        }
        return Random::Next();
    };
    EXPECT_EQ(nextDraw(true), nextDraw(false));
}

TEST_F(FontTest, TheRegistryDeletesEachOfItsFontsOnceAndNoOthers) {
    const Weak<Font> replaced = new Font;
    const Weak<Font> twice = new Font;
    const Weak<Font> removed = new Font;
    ConfigFile::RegisterFont(replaced, u"a");
    ConfigFile::RegisterFont(twice, u"a");
    ConfigFile::RegisterFont(twice, u"b");
    ConfigFile::RegisterFont(removed, u"c");
    ConfigFile::RemoveRegisteredFont(u"c");

    EXPECT_FALSE(ConfigFile::SafeFontDelete(twice));
    ASSERT_TRUE(twice);
    ConfigFile::DestroyRegisteredFonts();
    EXPECT_FALSE(twice);
    EXPECT_EQ(ConfigFile::GetRegisteredFont(u"a"), nullptr);

    ASSERT_TRUE(replaced && removed);
    EXPECT_TRUE(ConfigFile::SafeFontDelete(replaced) && ConfigFile::SafeFontDelete(removed));
    EXPECT_FALSE(replaced || removed);
    EXPECT_TRUE(ConfigFile::SafeFontDelete(nullptr));
}

TEST_F(TextSurfaceTest, DrawsAtItsBasePositionPlusTheOneGiven) {
    for (const int depth : {32, 16}) {
        Canvas& canvas = OpenScreen(depth);
        canvas.Clear(Color::Blue());
        TextSurface block(u"\u2588 ", &font, Color::Red(), 255, 0);
        EXPECT_EQ(Dimension(block.GetW(), block.GetH()), font.TextDim(u"\u2588 "));
        block.DstRect().Move(100, 0);

        block.Blit(&canvas, 10, 50);
        block.Blit(&canvas, 10, 150);

        EXPECT_EQ(RgbAt(canvas, 115, 60), kRed);
        EXPECT_EQ(RgbAt(canvas, 115, 160), kRed);
        EXPECT_EQ(RgbAt(canvas, 108, 60), kBlue);
        EXPECT_EQ(RgbAt(canvas, 108 + block.GetW(), 60), kBlue);

        // What is drawn is the faded text, half red over the blue.
        block.SetAlpha(128);
        block.Blit(&canvas, 10, 100);
        const uint32_t blend = RgbAt(canvas, 115, 110);
        EXPECT_NEAR(blend >> 16, 0x80, 8) << depth;
        EXPECT_EQ(blend >> 8 & 0xFF, 0u) << depth;
        EXPECT_NEAR(blend & 0xFF, 0x7F, 8) << depth;
    }
}

TEST_F(TextSurfaceTest, FadesAlwaysStartFromTheRender) {
    const std::vector<int> rendered = Alphas(TextSurface(u"Sag", &font, Color::Red(), 255, 0).GetSurface());
    std::vector<int> half;
    half.reserve(rendered.size());
    for (const int alpha : rendered) half.push_back(alpha * 128 / 255);
    ASSERT_NE(half, rendered);

    TextSurface text(u"Sag", &font, Color::Red(), 128, 0);
    EXPECT_EQ(Alphas(text.GetSurface()), half);
    text.SetAlpha(0);
    text.SetAlpha(255);
    EXPECT_EQ(Alphas(text.GetSurface()), rendered);
}

TEST_F(TextSurfaceTest, TheShadowIsAFlatSilhouetteThatFadesUnlessWhite) {
    TextSurface text(u"Sag", &font, Color::Red(), 255, 0);
    const auto silhouette = [rendered = Alphas(text.GetSurface())](int level) {
        std::vector<int> alphas;
        alphas.reserve(rendered.size());
        for (const int alpha : rendered) alphas.push_back(alpha > 0 ? level : 0);
        return alphas;
    };
    Color black = Color::Black();
    Color white = Color::White();

    EXPECT_EQ(Alphas(text.CreateDropShadow(black, 200)), silhouette(200));
    EXPECT_EQ(black.GetA(), 200);
    text.SetAlpha(0);
    text.SetAlpha(51);
    EXPECT_EQ(Alphas(text.GetDropShadow()), silhouette(40));

    text.CreateDropShadow(white, 90);
    text.SetAlpha(10);
    EXPECT_EQ(Alphas(text.GetDropShadow()), silhouette(90));

    host.dropShadows = false;
    EXPECT_EQ(text.CreateDropShadow(black, 200), nullptr);
    EXPECT_EQ(text.GetDropShadow(), nullptr);
}

}  // namespace
}  // namespace Kv::Test
