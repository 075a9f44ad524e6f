/*
 * Checks that mistakes in a layout are named in the log with their file, section and key, and that
 * correct layouts are not complained of. The tests write a configuration as one string with
 * semicolons between its lines, build controls or a layout from it and search the log for the
 * expected line. The log can hold lines of earlier cases, so several tests note its length first
 * and look at what was added. The later fixtures vary the theme, whose label defaults stand in for
 * keys that a control's own section leaves out.
 */
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Korvane.h"
#include "audio/Sound.h"
#include "dialogs/DialogItem.h"
#include "dialogs/LayoutFixture.h"
#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlInput.h"
#include "dialogs/controls/ControlLabel.h"
#include "graphics/Font.h"
#include "stock/LoadControl.h"
#include "stock/StockDialog.h"
#include "stock/StockLayout.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// What the log says of the names that resolve to nothing.
constexpr char kUnknown[] = "Unknown ";

/// A control type and a section that holds every key its `Load` reads, with values that load.
struct FullSection {
    std::string type;
    std::string keys;
};

// These strings are built in the order of their definitions, and later ones copy earlier ones:
// kFont has to stay above kLabel, and all of them above kFullSections.
const std::string kFont = std::string("font=") + kFontPath + ";fontsize=14;";
const std::string kCommon =
    "pos=1,1;id=3;pin=0;nomargins=0;visible=1;tooltip=;MouseClickSound=;MouseOverSound=;MouseDownSound=;"
    "MouseUpSound=;";
const std::string kLabel =
    "str=Hi;dim=40,15;justify=2;col=1,2,3;shadowdepth=1;shadowcol=0,0,0;combine=0;"
    "RegisteredFont=;fontstyle=0;" +
    kFont;
const std::string kBox =
    "imgname=;img=box.png;perpixel=0;transparent=0;state=1;indent=8;immediateaction=0;"
    "ytextoffset=0;";

// A key that a control reads but that is absent from this table goes unnoticed by the test that
// walks it, so a new key of a Load has to be added here.
const FullSection kFullSections[] = {
    {"animation",
     "perpixel=0;imgname=;img=box.png;transparent=1;frames=4;rows=1;frame=0;row=0;speed=100;sound=none;"
     "loops=1;direction=1;repeatstart=1;repeatend=1;combine=0"},
    {"background",
     "tilecols=3;tilerows=3;perpixel=0;imgname=;img=tiles.png;tileimage=tiles.png;transparent=0;"
     "fillcolor=1,2,3;shadow=7,7;shadowcol=0,0,0;fadetime=1;fadeintime=1;fadeouttime=1;headerheight=1;"
     "footerheight=0"},
    {"button", "imgname=;img=button.png;perpixel=0;transparent=0;exitcode=1;enabled=1;enter=0;esc=0"},
    {"checkbox", kBox + kLabel},
    {"input", "backcol=0,0,0;limit=12;alphanumeric=1;" + kLabel},
    {"label", kLabel},
    {"radio", "subid=1;" + kBox + kLabel},
    {"radioset", "text1=A;text2=B;setsubid=0;subid=0;" + kBox + kLabel},
    {"slider",
     "perpixel=0;perpixelknob=0;leftimagename=;leftimage=button.png;rightimagename=;rightimage=button.png;"
     "knobimagename=;knobimage=box.png;transparent=0;knoboffset=0;knobleftrightoffset=0;orientation=1"},
    {"textbox", kLabel},
    {"line", "upperleft=0,0;lowerright=10,0;col=1,1,1"},
    {"listbox",
     "backcol=0,0,0;hilightcol=1,1,1;dim=50,50;textcol=2,2,2;buttonwidth=16;RegisteredFont=;fontstyle=0;" + kFont},
};

/// A game's own button, which reads a key of its own after those of the stock one.
class GlowingButton : public ControlButton {
public:
    // The key glow is read after the stock Load has returned. Unknown keys can therefore not be
    // judged inside that Load, or glow would be named although the game reads it a moment later.
    bool Load(ConfigFile* cfg, const std::u16string& section) override {
        const bool loaded = ControlButton::Load(cfg, section);
        glow = cfg->Value(section, u"glow", 0.0).ToInt();
        return loaded;
    }

    int glow = 0;
};

/// A game's layout, which reads a control of its section [section] as the stock layouts read theirs.
class GameLayout : public StockLayout {
public:
    GameLayout(const std::u16string& path, Control& control, const std::u16string& section)
        : StockLayout(u"Game layout", path, nullptr, false) {
        ReadControl(control, section);
    }
};

class DialogMissesTest : public LayoutFixture {
protected:
    void SetUp() override {
        WriteAssets();
        Start();
        OpenLog();
        dialog = NewDialog();
    }

    void TearDown() override {
        // The layouts go while the rest of the fixture still stands; as members they would
        // otherwise outlive the base class's TearDown.
        layouts.clear();
        LayoutFixture::TearDown();
    }

    /// Adds the control of section [c].
    void AddControl(const std::string& section) {
        dialog->AddControlsFromConfig(Config("[controls];1=c;[c];" + section), u"controls");
    }

    CastMemberDialogResizable* dialog = nullptr;
    std::vector<std::unique_ptr<GameLayout>> layouts;
    /// They outlive the dialogs, whose items show their pictures.
    std::deque<GlowingButton> buttons;
};

TEST_F(DialogMissesTest, AnUnknownControlTypeIsNamedOnceWithItsSection) {
    AddControl("type=chekbox;str=Hi");
    AddControl("type=chekbox;str=Hi");
    const std::string log = ReadLog();
    const std::string line = "Unknown control type \"chekbox\" in layout.cfg, section [c], key \"type\"";
    // Needed beside the next check: if the line were absent, find and rfind would both return npos
    // and agree. Together they prove that the second, identical section added no second line.
    EXPECT_THAT(log, HasSubstr(line));
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(DialogMissesTest, APositionThatIsNoPairOfNumbersIsNamedAndReadsAsBefore) {
    AddControl("type=button;img=button.png;pos=abc,238");
    ASSERT_EQ(dialog->GetItems().size(), 1U);
    const DialogItem& item = *dialog->GetItems().front();
    // The part that is no number reads as 0 and the other part keeps its 238; the button is made
    // all the same.
    EXPECT_EQ(KvPoint(item.GetX(), item.GetY()), KvPoint(0, 238));
    EXPECT_EQ(Occurrences(ReadLog(),
                          R"(Bad value "abc,238" in layout.cfg, section [c], key "pos": expected two numbers x,y)"),
              1);
}

TEST_F(DialogMissesTest, AControlWithoutATypeIsNamedByTheEntryThatListsIt) {
    // The setting is shared by all configurations, so it is turned off again right after the one
    // call that needs it.
    ConfigFile::SetFastFailure(true);
    dialog->AddControlsFromConfig(Config("[controls];1=gone;2=c;[c];str=Hi"), u"controls");
    ConfigFile::SetFastFailure(false);

    const std::string log = ReadLog();
    // Neither section has a type: [gone] does not exist and [c] leaves it out. Both read as "0",
    // and the log points to the entries 1 and 2 of [controls] because there is no type key to
    // point to.
    EXPECT_EQ(Occurrences(log, "Unknown control type \"0\" in layout.cfg, section [controls], key \"1\""), 1) << log;
    EXPECT_EQ(Occurrences(log, "Unknown control type \"0\" in layout.cfg, section [controls], key \"2\""), 1);
    EXPECT_EQ(Occurrences(log, "Missing Value for layout.cfg::[gone]type"), 1);
    EXPECT_EQ(Occurrences(log, "Missing Value for layout.cfg::[c]type"), 1);
    EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(DialogMissesTest, AKeyThatNoReaderReadsIsNamedWithItsSection) {
    const struct {
        std::string section;
        std::string key;
    } cases[] = {
        {"type=slider;leftimage=button.png;knobimage=box.png;knobimagname=BOX", "knobimagname"},
        {"type=animation;Imgae=box.png", "Imgae"},
        {"type=button;img=button.png;exit=2", "exit"},
        {"type=label;str=Hi;colour=1,2,3", "colour"},
        {"type=radioset;text1=A;txt2=B", "txt2"},
        {"type=listbox;dim=40,40;" + kFontKeys + "fontsise=12", "fontsise"},
    };
    for (const auto& [section, key] : cases) {
        OpenLog();
        AddControl(section);
        EXPECT_THAT(ReadLog(), HasSubstr("Unknown key \"" + key + "\" in layout.cfg, section [c]")) << section;
    }
}

TEST_F(DialogMissesTest, EveryKeyThatAControlReadsIsKnown) {
    for (const FullSection& full : kFullSections) {
        OpenLog();
        // Joins the type, the shared keys and those of the type. The values have to be readable as
        // well, because a bad one would be logged and fail the second check.
        AddControl("type=" + full.type + ";" + kCommon + full.keys);
        EXPECT_THAT(ReadLog(), Not(HasSubstr(kUnknown))) << full.type;
        EXPECT_THAT(ReadLog(), Not(HasSubstr("Bad value "))) << full.type;
    }
}

TEST_F(DialogMissesTest, AGamesOwnControlReadsItsOwnKeysWithoutComplaint) {
    const std::string keys = "img=button.png;glow=1;exitcod=2";
    // Each reads its control from a section of its own, so that the lines differ.
    const struct {
        const char* loader;
        std::string section;
        std::function<void(Control&)> load;
    } cases[] = {
        {"as its dialog is built", "built",
         [&](Control& control) {
             // Judged as the dialog goes, unshown.
             StockDialog built(nullptr, &Stage(), 1, nullptr, nullptr);
             LoadControl(built, control, Config("[built];" + keys), u"built");
         }},
        {"by its layout", "read",
         [&](Control& control) {
             WriteConfig("layout.cfg", "[read];" + keys);
             layouts.push_back(std::make_unique<GameLayout>(u"layout.cfg", control, u"read"));
             // Built and let go at once: nothing else is asked of it, and the log is read after it
             // has gone.
             const StockDialog made(layouts.back().get(), &Stage(), 1, nullptr, nullptr);
         }},
    };
    for (const auto& [loader, section, load] : cases) {
        const size_t before = ReadLog().size();
        // A deque does not move its elements when it grows at the end, so the button of the first
        // case stays where it is when the second is added.
        GlowingButton& button = buttons.emplace_back();
        load(button);
        button.AddTo(dialog);

        const std::string log = ReadLog().substr(before);
        EXPECT_THAT(log, Not(HasSubstr("\"glow\""))) << loader;
        EXPECT_THAT(log, HasSubstr("Unknown key \"exitcod\" in layout.cfg, section [" + section + "]")) << loader;
        EXPECT_EQ(button.glow, 1) << loader;
        EXPECT_TRUE(button.GetItem()) << loader;
    }
}

TEST_F(DialogMissesTest, AKeyThatTheGameReadsOfALibrarysSectionIsKnown) {
    const struct {
        std::string lines;
        std::string section;  ///< What the game reads "glow" of, beside a misspelt key.
        std::string misspelt;
        std::function<void(CastMemberDialogResizable&, ConfigFile*)> build;
    } cases[] = {
        {"[controls];1=c;[c];type=button;img=button.png;glow=1;exitcod=2", "c", "exitcod",
         [](CastMemberDialogResizable& built, ConfigFile* config) {
             built.AddControlsFromConfig(config, u"controls");
         }},
        {"[dialog];controls=controls;glow=1;margn=3;[controls];1=bg;[bg];type=background;img=tiles.png;tilecols=3;"
         "tilerows=3",
         "dialog", "margn",
         [](CastMemberDialogResizable& built, ConfigFile* config) { built.Init(config, u"dialog"); }},
    };
    for (const auto& [lines, section, misspelt, build] : cases) {
        const size_t before = ReadLog().size();
        ConfigFile* config = Config(lines);
        // Has to come before the build. When that returns, the misspelt key has been named
        // already, so a later read of glow would come too late to count.
        EXPECT_EQ(config->Value(FromUtf8(section), u"glow", 0.0).ToInt(), 1);
        build(*NewDialog(), config);

        const std::string log = ReadLog().substr(before);
        EXPECT_THAT(log, Not(HasSubstr("\"glow\""))) << lines;
        EXPECT_THAT(log, HasSubstr(Cat("Unknown key \"", misspelt, "\" in layout.cfg, section [", section, "]")))
            << lines;
    }
}

TEST_F(DialogMissesTest, AKnownSoundIsNotNamedAndAnUnknownOneIs) {
    WriteWav("tap.wav", 10);
    Sound tap(u"tap.wav", false);
    Sound::RegisterSounds({{u"TAP", &tap}});
    AddControl("type=button;img=button.png;MouseClickSound=TAP;MouseOverSound=TPA");
    AddControl("type=animation;img=box.png;sound=BEEP;MouseDownSound=TAP");
    AddControl("type=animation;img=box.png;sound=none");
    // The registry was given the address of a local, so the name has to be taken out again before
    // `tap` goes out of scope.
    Sound::UnRegisterSounds({{u"TAP", &tap}});

    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("Unknown sound name \"TPA\" in layout.cfg, section [c], key \"MouseOverSound\""));
    EXPECT_THAT(log, HasSubstr("Unknown sound name \"BEEP\" in layout.cfg, section [c], key \"sound\""));
    EXPECT_THAT(log, Not(HasSubstr("\"TAP\"")));
    EXPECT_THAT(log, Not(HasSubstr("\"none\"")));
}

TEST_F(DialogMissesTest, AMisspeltLayoutKeyIsNamedInEachSectionThatHoldsIt) {
    // One wrong key stands in the general section and the other in the one being laid out, so each
    // line must name the section that really holds the key.
    auto* own = LayOut("[dialog];margn=3;" + kFontKeys +
                           "[controls];1=bg;[bg];type=background;img=tiles.png;tilecols=3;"
                           "tilerows=3;[mine];controls=controls;textofset=1,1;text=Hello",
                       u"mine");
    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("Unknown key \"margn\" in layout.cfg, section [dialog]"));
    EXPECT_THAT(log, HasSubstr("Unknown key \"textofset\" in layout.cfg, section [mine]"));
    EXPECT_TRUE(own->GetBackgroundControl());
}

TEST_F(DialogMissesTest, AControlsPictureThatDoesNotLoadIsNamedOnceAndTheControlStaysSafe) {
    const struct {
        std::string section;
        std::string file;
        std::string key;
    } cases[] = {
        {"type=slider;leftimage=button.png;knobimage=knob-gone.png", "knob-gone.png", "knobimage"},
        {"type=background;img=tiles-gone.png;tilecols=3;tilerows=3", "tiles-gone.png", "img"},
        {"type=checkbox;str=Hi;img=box-gone.png", "box-gone.png", "img"},
        {"type=button;img=button-gone.png", "button-gone.png", "img"},
        {"type=animation;img=frames-gone.png", "frames-gone.png", "img"},
    };
    for (const auto& [section, file, key] : cases) {
        const size_t before = ReadLog().size();
        AddControl(section);
        const std::string log = ReadLog().substr(before);
        // The first count covers the file in any wording, the second the full line with section
        // and key. Both being 1 means that the sole mention is the full one.
        EXPECT_EQ(Occurrences(log, "(tried " + InGame(file)), 1) << log;
        EXPECT_EQ(Occurrences(log, Cat(file, " (tried ", InGame(file), "; named in layout.cfg, section [c], key \"",
                                       key, "\")")),
                  1)
            << log;
    }
    // Nothing is checked after this: showing the dialog and letting it run puts the controls that
    // have no picture to use, and coming through is the test.
    dialog->Show(0, 0, -1, -1, false);
    RunFor(kSettleMs);
}

TEST_F(DialogMissesTest, AKeyThatAnotherOneMadeNeedlessIsNotNamed) {
    // The registered font makes font and fontsize needless, so they may go unread, but they must
    // not be called unknown for that.
    ConfigFile::RegisterFont(new Font(Debug::S2WS(kFontPath), 12), u"Body");
    const std::string cases[] = {
        "type=label;str=Hi;RegisteredFont=Body;" + kFont,
        "type=listbox;dim=50,50;RegisteredFont=Body;" + kFont,
    };
    for (const std::string& section : cases) {
        OpenLog();
        AddControl(section);
        EXPECT_THAT(ReadLog(), Not(HasSubstr(kUnknown))) << section;
    }
    // Registered names are shared by all configurations, so Body must not stay for later tests.
    ConfigFile::RemoveRegisteredFont(u"Body");
}

TEST_F(DialogMissesTest, WithoutTheDebugVarFlagNothingIsNamed) {
    OpenLog(false);
    // The dialog from SetUp was made while the flag was on, so a new one is made under this log.
    dialog = NewDialog();
    AddControl("type=chekbox");
    AddControl("type=slider;knobimagname=BOX;MouseClickSound=TPA");
    LayOut("[dialog];margn=3");
    EXPECT_THAT(ReadLog(), Not(HasSubstr(kUnknown)));
}

/// The theme's label defaults hold a misspelt key, and one that the game reads itself.
class ThemeMissesTest : public DialogMissesTest {
protected:
    void SetUp() override {
        WriteAssets();
        // Written after WriteAssets and before Start, so that the application begins with this
        // theme. That is why the steps of the base SetUp are repeated here; calling it would run
        // Start first.
        WriteConfig("cfg/skin.cfg", "[controllabel];" + kFont + "shadowcolour=1,1,1;glow=1");
        Start();
        OpenLog();
        dialog = NewDialog();
    }
};

TEST_F(ThemeMissesTest, AKeyOfTheLabelDefaultsThatNoLabelReadsIsNamed) {
    // The label's own section is faultless; the wrong key is in the defaults that it falls back
    // on, so the line has to name the theme's file and section.
    AddControl("type=label;str=Hi");
    EXPECT_THAT(ReadLog(), HasSubstr("Unknown key \"shadowcolour\" in cfg/skin.cfg, section [controllabel]"));
}

/// The theme's label defaults name no font.
class FontlessThemeTest : public DialogMissesTest {
protected:
    void SetUp() override {
        WriteAssets();
        // With no font here, a control whose section gives none has nothing to fall back on. Under
        // the usual theme it would get one, as the test that takes a label's font away shows.
        WriteConfig("cfg/skin.cfg", "[controllabel];col=1,2,3");
        Start();
        OpenLog();
        dialog = NewDialog();
    }
};

/// The start of the line of a text that has no font to be drawn in.
const std::string kNoFont = "_textSurfaceOrig or _textSurface is NULL, GetError returns: No font is open: ";

/// What has been logged since `before` characters were.
std::string LoggedSince(size_t before) {
    return Fixture::ReadLog().substr(before);
}

TEST_F(FontlessThemeTest, ATextWithoutAFontNamesTheSectionThatShouldHaveGivenIt) {
    const std::string missing = R"(no font named (key "font" is missing in layout.cfg, section [c]))";
    // Where the font key is absent, the line says so. Where a key is there but yields no font, as
    // with RegisteredFont=Nope, the line names that key instead.
    const struct {
        std::string section;
        std::string names;
    } cases[] = {
        {"type=label;str=Hi", missing},
        {"type=checkbox;str=Hi;img=box.png", missing},
        {"type=radio;str=Hi;img=box.png", missing},
        {"type=radioset;text1=A;text2=B;img=box.png", missing},
        {"type=textbox;str=Hi", missing},
        {"type=input;str=Hi", missing},
        {"type=listbox;dim=40,40", missing},
        {"type=label;str=Hi;font=", R"(the text was given no font by layout.cfg, section [c], key "font")"},
        {"type=label;str=Hi;RegisteredFont=Nope",
         R"(the text was given no font by layout.cfg, section [c], key "RegisteredFont")"},
    };
    for (const auto& [section, names] : cases) {
        const size_t before = ReadLog().size();
        AddControl(section);
        const std::string logged = LoggedSince(before);
        // The line end is part of the match, so nothing may follow the explanation; the next check
        // rules out an extra line without a section.
        EXPECT_THAT(logged, HasSubstr(kNoFont + names + "\r\n")) << section;
        EXPECT_THAT(logged, Not(HasSubstr("the text was given no font\r\n"))) << section;
    }
}

TEST_F(FontlessThemeTest, AFontlessInputNamesItsSectionAgainWhenItsTextChanges) {
    ControlInput input;
    input.Load(Config("[c];type=input;str=Hi"), u"c");
    input.AddTo(dialog);
    // The input is made even though its text cannot be drawn, and it must go on knowing its
    // section, since both changes below log the missing font anew.
    ASSERT_NE(input.GetItem(), nullptr);
    DialogItem& item = *input.GetItem();

    const std::function<void()> changes[] = {
        [&item] { item.SetText(u"Later"); },
        [&item] { item.SetTextProperties(u"Again", nullptr, Color::Red(), 0); },
    };
    for (const std::function<void()>& change : changes) {
        const size_t before = ReadLog().size();
        change();
        EXPECT_THAT(
            LoggedSince(before),
            HasSubstr(kNoFont + R"(no font named (key "font" is missing in layout.cfg, section [c]))" + "\r\n"));
    }
}

TEST_F(FontlessThemeTest, AnItemThatTheGamesOwnAddMakesFirstLeavesTheTextItsSection) {
    // A game's dialog that rules a line under every text.
    struct RuledDialog : CastMemberDialogResizable {
        using CastMemberDialogResizable::AddText;
        using CastMemberDialogResizable::CastMemberDialogResizable;
        DialogItem* AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font,
                            int justify, int width) override {
            // This item is made first. What the control handed to the dialog about its section
            // must wait for the text and not be used up by the line.
            AddLine(x, y + 20, width, 0);
            return CastMemberDialogResizable::AddText(text, x, y, id, color, font, justify, width);
        }
    };
    dialog = NewDialog<RuledDialog>();
    const size_t before = ReadLog().size();
    AddControl("type=label;str=Hi");
    EXPECT_THAT(LoggedSince(before),
                HasSubstr(kNoFont + R"(no font named (key "font" is missing in layout.cfg, section [c]))" + "\r\n"));
}

TEST_F(FontlessThemeTest, TheGamesOwnTextWithoutAFontNamesNothingThoughAControlsTextCameFirst) {
    // The text box makes no item of its empty text, so what it handed the dialog is left over.
    for (const char* control : {"type=label;str=Hi", "type=textbox;str="}) {
        AddControl(control);
        const size_t before = ReadLog().size();
        // This text comes from the game, so blaming section [c] would be wrong. The label's text
        // has used what was handed over and the text box has left it behind, and in neither case
        // may it stick to this text.
        EXPECT_EQ(dialog->AddText(u"Hi", 0, 0, 0, Color::Red(), nullptr), nullptr);
        EXPECT_EQ(Occurrences(LoggedSince(before), kNoFont + "the text was given no font\r\n"), 1) << control;
    }
}

TEST_F(DialogMissesTest, ALabelWhoseFontTheGameTookAwayNamesNoSection) {
    // The theme gives the font that the section does not.
    ControlLabel label;
    label.Load(Config("[c];type=label;str=Hi"), u"c");
    ASSERT_NE(label.font, nullptr);
    // The label's pointer is cleared before the font is deleted, so AddTo finds null and not a
    // deleted font. Loading did provide a font, which is why no section is blamed.
    ConfigFile::SafeFontDelete(std::exchange(label.font, nullptr));

    const size_t before = ReadLog().size();
    label.AddTo(dialog);
    EXPECT_EQ(Occurrences(LoggedSince(before), kNoFont + "the text was given no font\r\n"), 1) << ReadLog();
}

TEST_F(ThemeMissesTest, AKeyOfTheLabelDefaultsThatTheGameReadsIsNotNamed) {
    // The read itself makes the key known, so it has to come before the label is loaded and the
    // defaults are judged.
    EXPECT_EQ(App().GetThemeConfig()->Value(u"controllabel", u"glow", 0.0).ToInt(), 1);
    AddControl("type=label;str=Hi");
    EXPECT_THAT(ReadLog(), Not(HasSubstr("\"glow\"")));
}

}  // namespace
}  // namespace Kv::Test
