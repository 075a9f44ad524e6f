/*
 * Runs the dialogs that choose, name and delete players, and their layouts, with simulated input
 * on a started application. The first tests read layouts and follow when keys that nothing reads
 * are logged. The next ones open the delete and the name dialog directly and record the buttons
 * reported to a listener. The last ones go through a script, where a menu button opens the list,
 * the list opens the other two dialogs, and the outcome lands in players.cfg. Throughout, a layout
 * has to outlive the dialogs built from it.
 */
#include <SDL_mixer.h>

#include "StockFixture.h"
#include "app/AnimationManager.h"
#include "app/ImeHandler.h"
#include "app/InputMethod.h"
#include "audio/Sound.h"
#include "cast/CastMemberText.h"
#include "dialogs/controls/ControlButton.h"
#include "graphics/Image.h"
#include "shell/AppScript.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/DeleteNameDialog.h"
#include "stock/EnterNameDialog.h"
#include "stock/HighDetailDialog.h"
#include "stock/PlayAsDialog.h"
#include "stock/StockLayout.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using Names = std::vector<std::u16string>;

// These are the ids of the buttons as well as the codes that reach a listener: a click on the item
// kOk of dialog 3 is recorded as the pair of 3 and kOk.
constexpr int kOk = CastMemberDialog::kConfirm;
constexpr int kCancel = CastMemberDialog::kCancel;

/// The three layouts. `more` comes last, so that its keys replace the others.
class PlayerDialogsFixture : public StockFixture {
protected:
    void SetUp() override {
        // Has to exist before the application starts. Its text is the refusal that the form with a
        // location shows when the location is missing.
        WriteFile("cfg/strings.cfg", "[CannotBeEmpty2]\ntext=Say where\n");
        StockFixture::SetUp();
    }

    template <typename Layout = ConfigFileEnterNameDialog>
    std::unique_ptr<Layout> EnterNameLayout(const std::string& more = "") {
        return OpenLayout<Layout>(
            "cfg/dentername.cfg",
            DialogSection(260, 210, {"ok", "cancel"}) +
                "[bodytext]\nstr=Name\npos=20,15\ndim=220,20\njustify=1\ncol=255,255,255\nshadowdepth=1\n" +
                FontKeys() + "[textinput]\npos=20,40\ndim=220,24\nlimit=10\ncol=255,255,255\n" + FontKeys() +
                "[bodytextlocation]\nstr=Town\npos=20,70\n" + FontKeys() +
                "[textinputlocation]\npos=20,95\ndim=220,24\n" + FontKeys() +
                "[info]\npos=20,130\nwidth=220\ncol=255,255,0\n" + FontKeys() +
                "[text]\nenter1=Up to\nenter2=letters\ncannotbeempty=Empty\nalreadyinuse=Taken\n" + more);
    }

    std::unique_ptr<ConfigFileDeleteNameDialog> DeleteNameLayout(const std::string& more = "") {
        // [yesbutton] asks for id 7 and exitcode 0, but the tests find the button under kOk and
        // see it close the dialog: the dialog's own values win over the layout's. Return answers
        // yes and Escape answers no.
        return OpenLayout<ConfigFileDeleteNameDialog>(
            "cfg/ddelname.cfg", DialogSection(240, 140) +
                                    "[bodytext]\nstr=Saved games go too.\npos=20,20\ndim=200,20\n"
                                    "[deletetext]\npos=20,50\ndim=200,20\n"
                                    "[yesbutton]\nimg=art/button.png\npos=20,100\nid=7\nexitcode=0\nenter=1\n"
                                    "[nobutton]\nimg=art/button.png\npos=160,100\nesc=1\n" +
                                    more);
    }

    std::unique_ptr<ConfigFilePlayAsDialog> PlayAsLayout(const std::string& more = "") {
        // The list is 96 high and a row takes 17, so 5 whole rows fit: 5 * 17 is 85 and a sixth
        // would need 102.
        return OpenLayout<ConfigFilePlayAsDialog>(
            "cfg/dplayas.cfg", DialogSection(320, 260) +
                                   "[okbutton]\nimg=art/button.png\npos=20,220\n"
                                   "[cancelbutton]\nimg=art/button.png\npos=90,220\n"
                                   "[deletebutton]\nimg=art/button.png\npos=160,220\n"
                                   "[upbutton]\nimg=art/small.png\npos=204,20\n"
                                   "[downbutton]\nimg=art/small.png\npos=204,100\n"
                                   "[playerlist]\npos=20,20\ndim=200,96\ntextcol=255,255,255\nhilightcol=0,128,0\n" +
                                   FontKeys() + "[text]\nwelcome=Hello\nclickhere=New player\n" + more);
    }

    /// Whether `action` starts the sound `name`.
    bool Plays(const std::u16string& name, const std::function<void()>& action) {
        // A wave of a minute is still playing when the last line looks. Mix_Playing(-1) counts the
        // channels in use whatever plays there, so a caller needs silence beforehand, or the
        // result is true for the wrong reason.
        WriteWav("click.wav", 60000);
        WriteFile("sounds.cfg", "[sounds]\n" + Debug::WS2S(name) + "=click.wav\n");
        // Not used by name: reading the file is what ties the sound's name to the wave, so this
        // stands before the action.
        const ConfigFile sounds(u"sounds.cfg");
        action();
        return Mix_Playing(-1) > 0;
    }
};

// The layouts

using PlayerLayoutsTest = PlayerDialogsFixture;

TEST_F(PlayerLayoutsTest, PlayAsHasAnOptionalAddButtonAndPerPixelButtons) {
    const auto empty = OpenLayout<ConfigFilePlayAsDialog>("cfg/dplayas.cfg", "");
    EXPECT_EQ(empty->okImage, nullptr);
    EXPECT_EQ(empty->listFont, nullptr);
    EXPECT_EQ(empty->welcomeText, u"0");
    EXPECT_EQ(empty->openSound, u"none");
    EXPECT_EQ(empty->namePlacement, 1);
    EXPECT_EQ(empty->highlightColor, Color::Black());
    // The position is not read as long as the add button has no image, so it stays at 0,0 and does
    // not become 5,6.
    EXPECT_EQ(PlayAsLayout("[addbutton]\npos=5,6\n")->addPos, KvPoint(0, 0));

    WritePng("art/glass.png", {"R..R"});
    const auto layout = PlayAsLayout(
        "[addbutton]\nimg=art/glass.png\npos=5,6\nperpixel=0.5\n[okbutton]\nimg=art/glass.png\n"
        "[upbutton]\nimg=art/glass.png\nperpixel=1\n");
    const auto hasAlpha = [](Image* image) { return image->GetCanvas()->GetSurface()->format->Amask != 0; };
    // perpixel=0.5 counts as set for the add button, which keeps its alpha channel. The up button
    // has none despite perpixel=1, and the OK button does not ask for one.
    EXPECT_EQ(layout->addPos, KvPoint(5, 6));
    EXPECT_TRUE(hasAlpha(layout->addImage));
    EXPECT_FALSE(hasAlpha(layout->okImage));
    EXPECT_FALSE(hasAlpha(layout->upImage));
}

TEST_F(PlayerLayoutsTest, TheKeysOfTheirSectionsThatNothingReadsAreNamed) {
    OpenLog();
    const auto unknown = [](const std::string& key, const std::string& section) {
        return HasSubstr("Unknown key \"" + key + "\" in " + section + "]");
    };
    // Each layout is a temporary that goes at the end of its line. No dialog is made from it, so
    // its keys are checked at that moment, and the log can be read afterwards.
    EnterNameLayout("[textinput]\nlimt=4\n[sound]\nplayclick=1\n");
    PlayAsLayout("[okbutton]\nperpixel=1\n[playerlist]\nbuttonwidth=20\nhilitecol=1,1,1\n");
    DeleteNameLayout("[deletetext2]\nbeforename=Drop \naftername=?\nbefore=x\n");
    const std::string log = ReadLog();
    EXPECT_THAT(log, unknown("limt", "cfg/dentername.cfg, section [textinput"));
    EXPECT_THAT(log, unknown("hilitecol", "cfg/dplayas.cfg, section [playerlist"));
    EXPECT_THAT(log, unknown("before", "cfg/ddelname.cfg, section [deletetext2"));
    for (const char* known : {"\"playclick\"", "\"perpixel\"", "\"buttonwidth\"", "\"beforename\""}) {
        EXPECT_THAT(log, testing::Not(HasSubstr(known)));
    }
}

// The list of controls reads [okbutton] and [info] as plain items, and the name dialog reads them
// for itself. A key is unknown when neither reader asks for it. One that a single reader leaves
// alone, such as type, must not be logged, or the count would rise above 1; exitcod is left over
// by both.
TEST_F(PlayerLayoutsTest, ASectionThatTheControlsAlsoListIsCheckedOnceAgainstBothReaders) {
    OpenLog();
    const auto layout = OpenLayout<ConfigFileEnterNameDialog>(
        "cfg/dentername.cfg",
        DialogSection(260, 210, {"okbutton", "info"}) +
            "[okbutton]\ntype=button\nimg=art/button.png\npos=20,170\nid=1\nexitcode=1\nesc=1\nexitcod=2\n"
            "[info]\ntype=label\nstr=Hint\npos=20,130\nwidth=220\njustify=1\ncol=255,255,0\n" +
            FontKeys() + "[text]\nenter1=Up to\nenter2=letters\ncannotbeempty=Empty\nalreadyinuse=Taken\n");
    EnterNameDialog dialog(layout.get(), &Stage(), 2, u"", {}, nullptr);
    Open(dialog, layout.get());

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown key"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Unknown key \"exitcod\" in cfg/dentername.cfg, section [okbutton]"), 1);
}

/// A game's layout, which reads keys of its own: in [text], which the library reads too, and in [badge], which only it
/// reads. [later] is read once it is asked to.
class GameNameLayout : public ConfigFileEnterNameDialog {
public:
    // Runs after the library's constructor has read its own keys, so the keys cannot be judged in
    // that constructor: these reads have to count as well.
    GameNameLayout(const std::u16string& path, ConfigFile* theme, bool pause)
        : ConfigFileEnterNameDialog(path, theme, pause) {
        title = ReadRequired(u"text", u"title").Text();
        motto = Value(u"text", u"motto", u"").Text();
        badgePos = ReadPos(u"badge");
        badgeColor = ReadColor(u"badge", u"col");
    }

    void ReadLater() { laterPos = ReadPos(u"later"); }

    std::u16string title;
    std::u16string motto;
    KvPoint badgePos;
    Color badgeColor;
    KvPoint laterPos;
};

TEST_F(PlayerLayoutsTest, WhatAGamesOwnLayoutReadsIsKnownAndWhatItLeavesIsNamed) {
    OpenLog();
    const struct {
        std::string keys;
        std::string line;
    } cases[] = {
        {"[text]\ntitle=Name\nmotto=Go on\ntitel=Name\n",
         "Unknown key \"titel\" in cfg/dentername.cfg, section [text]"},
        {"[badge]\npos=1,2\ncol=3,4,5\ncolour=3,4,5\n",
         "Unknown key \"colour\" in cfg/dentername.cfg, section [badge]"},
    };
    for (const auto& [keys, line] : cases) {
        const size_t before = ReadLog().size();
        const auto layout = EnterNameLayout<GameNameLayout>(keys);
        { const EnterNameDialog dialog(layout.get(), &Stage(), 2, u"", {}, nullptr); }
        const std::string log = ReadLog().substr(before);
        EXPECT_EQ(Occurrences(log, line), 1) << log;
        EXPECT_EQ(Occurrences(log, "Unknown "), 1) << log;
    }
}

/// A game's layout, which reads a key of its own of a section that the library reads as a control.
class GameDeleteLayout : public ConfigFileDeleteNameDialog {
public:
    GameDeleteLayout(const std::u16string& path, ConfigFile* theme, bool pause)
        : ConfigFileDeleteNameDialog(path, theme, pause) {
        glow = Value(u"yesbutton", u"glow", 0.0).ToInt();
    }

    int glow = 0;
};

TEST_F(PlayerLayoutsTest, WhatAGamesOwnLayoutReadsOfAControlsSectionIsKnown) {
    OpenLog();
    const auto layout = OpenLayout<GameDeleteLayout>(
        "cfg/ddelname.cfg", DialogSection(240, 140) +
                                "[bodytext]\nstr=Saved games go too.\npos=20,20\ndim=200,20\n"
                                "[deletetext]\npos=20,50\ndim=200,20\n"
                                "[yesbutton]\nimg=art/button.png\npos=20,100\nglow=3\nexitcod=1\n"
                                "[nobutton]\nimg=art/button.png\npos=160,100\nesc=1\n");
    { const DeleteNameDialog dialog(layout.get(), &Stage(), 3, nullptr, u"Anna", nullptr); }

    EXPECT_EQ(layout->glow, 3);
    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown key \"exitcod\" in cfg/ddelname.cfg, section [yesbutton]"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Unknown "), 1) << log;
}

/// A game's dialogs, each of which reads a key of its own of a section that its stock dialog reads: one of its layout's
/// own sections, or the section of a control that the stock dialog loads itself.
class GameNameDialog : public EnterNameDialog {
public:
    // The layout is read after the base class has been built. A check at the end of the base
    // constructor would name slogan as unknown, which is why it waits until the dialog is shown or
    // gone.
    GameNameDialog(ConfigFileEnterNameDialog* layout, Cast& cast)
        : EnterNameDialog(layout, &cast, 2, u"", {}, nullptr), slogan(layout->Value(u"text", u"slogan", u"").Text()) {}

    const std::u16string slogan;
};

class GameDetailDialog : public HighDetailDialog {
public:
    GameDetailDialog(ConfigFileHighDetailDialog* layout, Cast& cast)
        : HighDetailDialog(layout, &cast, 4, nullptr, nullptr),
          slogan(layout->Value(u"okbutton", u"slogan", u"").Text()) {}

    const std::u16string slogan;
};

TEST_F(PlayerLayoutsTest, WhatAGamesOwnDialogReadsOfItsLayoutIsKnownOnceTheDialogIsShownOrGone) {
    OpenLog();
    struct Made {
        // Declared before the dialog, so it is destroyed after it.
        std::unique_ptr<ConfigFile> layout;
        std::unique_ptr<StockDialog> dialog;
        std::u16string slogan;
    };
    const auto name = [this](const std::string& keys) {
        auto layout = EnterNameLayout(keys);
        auto dialog = std::make_unique<GameNameDialog>(layout.get(), Stage());
        std::u16string slogan = dialog->slogan;
        return Made{std::move(layout), std::move(dialog), slogan};
    };
    const auto detail = [this](const std::string& keys) {
        auto layout = OpenLayout<ConfigFileHighDetailDialog>("cfg/dhighdetail.cfg",
                                                             DialogSection(200, 120) +
                                                                 "[bodytext]\nstr=Detail\npos=20,20\ndim=160,50\n"
                                                                 "[okbutton]\nimg=art/button.png\npos=70,80\n" +
                                                                 keys);
        auto dialog = std::make_unique<GameDetailDialog>(layout.get(), Stage());
        std::u16string slogan = dialog->slogan;
        return Made{std::move(layout), std::move(dialog), slogan};
    };
    const struct {
        std::function<Made(const std::string&)> make;
        bool shown;
        std::string misspelt;  ///< Each case its own, for a line is logged once in a run.
        std::string where;
    } cases[] = {
        {name, true, "sloagn", "cfg/dentername.cfg, section [text]"},
        {name, false, "slgoan", "cfg/dentername.cfg, section [text]"},
        {detail, true, "sloagn", "cfg/dhighdetail.cfg, section [okbutton]"},
        {detail, false, "slgoan", "cfg/dhighdetail.cfg, section [okbutton]"},
    };
    for (const auto& [make, shown, misspelt, where] : cases) {
        const size_t before = ReadLog().size();
        Made made = make(Cat("slogan=Go on\n", misspelt, "=Go on\n"));
        EXPECT_EQ(made.slogan, u"Go on") << where;
        // Both ways to the check: a dialog that opens is judged at that point, and one that is
        // destroyed unshown is judged as it goes. The layout is alive in both cases, so the line
        // cannot come from its end.
        if (shown) {
            Open(*made.dialog, made.layout.get());
        } else {
            made.dialog.reset();
        }
        const std::string log = ReadLog().substr(before);
        EXPECT_EQ(Occurrences(log, Cat("Unknown key \"", misspelt, "\" in ", where)), 1) << log;
        EXPECT_EQ(Occurrences(log, "Unknown "), 1) << log;
    }
}

/// A game's layout of one button, which falls back on the theme.
class ButtonLayout : public StockLayout {
public:
    ButtonLayout(const std::u16string& path, ConfigFile* theme) : StockLayout(u"Game layout", path, theme, false) {
        ReadControl(button, u"okbutton");
    }

    ControlButton button;
};

TEST_F(PlayerLayoutsTest, ADialogThatTheApplicationEndsUnshownIsJudgedAfterTheThemeIsGone) {
    OpenLog();
    // The application closes the theme before its members, and the layout outlives both.
    WriteFile("cfg/button.cfg", "[dialog]\nwidth=200\n[okbutton]\nimg=art/button.png\npos=70,80\nexitcod=1\n");
    ButtonLayout layout(u"cfg/button.cfg", App().GetThemeConfig());
    // The test keeps no pointer: the dialog ends with the application. It was not shown, so its
    // keys are checked as it goes, when the theme is closed already. The layout still exists when
    // the log is read, so the line comes from the dialog's end.
    new StockDialog(&layout, &Stage(), 4, nullptr, nullptr);
    Shutdown();
    EXPECT_EQ(Occurrences(ReadLog(), "Unknown key \"exitcod\" in cfg/button.cfg, section [okbutton]"), 1);
}

TEST_F(PlayerLayoutsTest, ASectionFirstReadAfterTheFirstDialogIsCheckedWhenTheLayoutGoes) {
    OpenLog();
    auto layout = EnterNameLayout<GameNameLayout>("[later]\npos=5,6\nposition=5,6\n");
    { const EnterNameDialog dialog(layout.get(), &Stage(), 2, u"", {}, nullptr); }
    layout->ReadLater();
    EXPECT_EQ(layout->laterPos, KvPoint(5, 6));
    // The check at the dialog's end passed over [later], which nobody had read by then, and
    // reading it logs nothing by itself. The end of the layout brings the second check, which
    // names position but not pos.
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Unknown ")));

    layout.reset();
    EXPECT_EQ(Occurrences(ReadLog(), "Unknown key \"position\" in cfg/dentername.cfg, section [later]"), 1);
    EXPECT_EQ(Occurrences(ReadLog(), "Unknown "), 1);
}

TEST_F(PlayerLayoutsTest, EnterNameLimitsTheNameButNotTheLocation) {
    // The name's limit is kept between 1 and 12: -3 and an empty value give 1, 12 stays and 40
    // becomes 12. The location's limit is taken as written, so 40 stays 40, and it is 14 when the
    // key is missing.
    for (const auto& [written, limit] : {std::pair{"-3", 1}, {"", 1}, {"12", 12}, {"40", 12}}) {
        const std::string key = std::string("limit=") + written + "\n";
        EXPECT_EQ(EnterNameLayout("[textinput]\n" + key)->inputLimit, limit) << written;
    }
    EXPECT_EQ(EnterNameLayout("[textinputlocation]\nlimit=40\n")->locationInputLimit, 40);

    const auto empty = OpenLayout<ConfigFileEnterNameDialog>("cfg/dentername.cfg", "");
    EXPECT_EQ(empty->locationInputLimit, 14);
    EXPECT_EQ(empty->locationColor, Color::White());
    EXPECT_EQ(empty->locationInputColor, Color::White());
    EXPECT_EQ(empty->inputColor, Color::Black());
}

// Delete name

using DeleteNameTest = PlayerDialogsFixture;

TEST_F(DeleteNameTest, NamesThePlayerAndReportsTheAnswerEachTimeItIsOpened) {
    const auto layout = DeleteNameLayout();
    ClickRecorder listener;
    for (const auto& [name, answer] : {std::pair{u"Anna", kOk}, {u"Bob", kCancel}}) {
        DeleteNameDialog dialog(layout.get(), &Stage(), 3, nullptr, name, &listener);
        Open(dialog, layout.get());
        EXPECT_THAT(Texts(dialog), ElementsAre(u"Saved games go too.", u"Delete " + std::u16string(name) + u"?"));
        SaveScreen("delete-name");

        ClickItem(dialog, answer);
        Settle();
        EXPECT_FALSE(dialog.IsShown());
    }
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(3, kOk), Pair(3, kCancel)));
}

TEST_F(DeleteNameTest, TheWordsAroundTheNameAreConfiguredAndBothTextsAlwaysCombine) {
    // An empty beforename replaces the default word instead of falling back on it, so the text
    // begins with the name. combine=0 is overruled for both texts.
    const auto layout = DeleteNameLayout(
        "[deletetext2]\nbeforename=\naftername=, really?\n[bodytext]\ncombine=0\n[deletetext]\ncombine=0\n");
    EXPECT_TRUE(layout->bodyTextControl.combine);
    EXPECT_TRUE(layout->deleteTextControl.combine);

    DeleteNameDialog dialog(layout.get(), &Stage(), 3, nullptr, u"Anna", nullptr);
    Open(dialog, layout.get());
    EXPECT_THAT(Texts(dialog), ElementsAre(u"Saved games go too.", u"Anna, really?"));
}

// Enter name

class EnterNameTest : public PlayerDialogsFixture {
protected:
    // The dialog goes first, as it uses the layout and the input method. The input method goes
    // before the application that was told of it.
    void TearDown() override {
        dialog.reset();
        layout.reset();
        ime.reset();
        Shutdown();
    }

    void Ask(int type, const std::string& more = "") {
        dialog.reset();
        layout = EnterNameLayout(more);
        const Names taken = {u"Anna", u"bob", u"Ärn"};
        // The constructor picks the form: with a location argument the dialog has the second
        // field. Oslo does not count as an entry there, for the untouched form is refused for want
        // of a location.
        dialog = type == EnterNameDialog::kNameOnly
                     ? std::make_unique<EnterNameDialog>(layout.get(), &Stage(), 2, u"", taken, &listener)
                     : std::make_unique<EnterNameDialog>(layout.get(), &Stage(), 2, u"", taken, u"Oslo", &listener);
        Open(*dialog, layout.get());
    }

    // Relies on the order in which the dialog makes its items, with the message in third place. It
    // is of no use when the layout leaves a text out.
    std::u16string Info() const { return dialog->GetItems()[2]->GetText(); }

    void InstallIme() {
        ime = std::make_unique<ImeHandler>();
        Application::SetIme(ime.get());
    }

    void Post(int message, const std::u16string& text = u"") {
        // The length is in bytes, two to a char16_t: na is 4. The 50 ms afterwards let the posted
        // event reach the dialog.
        InputMethod_PostEvent(message, text.c_str(), static_cast<int>(text.size() * 2));
        RunFor(50);
    }

    // Looks at the rectangle of [textinput], which is 220 by 24 at 20,40. A pixel counts when
    // green and blue are 0 and red is at least 0xA0: 0xB00000 counts, while white text at 0xFFFFFF
    // and a faint edge at 0x900000 do not.
    int RedPixelsInNameInput() {
        int count = 0;
        for (int y = 40; y < 64; ++y) {
            for (int x = 20; x < 240; ++x) {
                const uint32_t rgb = Pixel(dialog->GetX() + x, dialog->GetY() + y);
                count += rgb >= 0xA00000 && (rgb & 0xFFFF) == 0;
            }
        }
        return count;
    }

    std::unique_ptr<ImeHandler> ime;
    std::unique_ptr<ConfigFileEnterNameDialog> layout;
    std::unique_ptr<EnterNameDialog> dialog;
    ClickRecorder listener;
};

TEST_F(EnterNameTest, RefusesEmptyTakenAndUnstorableNames) {
    Ask(EnterNameDialog::kNameOnly);
    // Blanks around a name are cut and case is ignored, so anna between blanks meets Anna, and
    // blanks alone are empty. ../x cannot be stored and gets the hint as its message.
    const std::pair<const char16_t*, const char16_t*> refusals[] = {
        {u"", u"Empty"}, {u" anna ", u"Taken"}, {u"  ", u"Empty"}, {u"BOB", u"Taken"}, {u"../x", u"Up to 10 letters"},
    };
    for (const auto& [name, message] : refusals) {
        dialog->SetTextInputString(name);
        TapKey(SDLK_RETURN);
        EXPECT_EQ(Info(), message);
    }
    EXPECT_THAT(listener.clicks, IsEmpty());

    // ärn passes although Ärn is taken: the comparison ignores the case of plain Latin letters, as
    // with BOB, but not that of ä. The name is returned without its blanks.
    dialog->SetTextInputString(u" ärn ");
    ClickItem(*dialog, kOk);
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kOk)));
    EXPECT_EQ(dialog->GetTextInputString(), u"ärn");
}

TEST_F(EnterNameTest, ARefusalGivesWayToTheHintAfterTwoSeconds) {
    for (const auto& [type, hint] :
         {std::pair{EnterNameDialog::kNameOnly, u"Up to 10 letters"}, {EnterNameDialog::kNameAndLocation, u" "}}) {
        Ask(type);
        EXPECT_EQ(Info(), u"");

        // The second refusal comes 1500 ms after the first and starts the two seconds anew: the
        // message is still there 1980 ms later and gone at 2020. Counted from the first refusal,
        // it would have gone after another 500.
        TapKey(SDLK_RETURN);
        RunFor(1500);
        TapKey(SDLK_RETURN);
        RunFor(1980);
        EXPECT_EQ(Info(), u"Empty");
        RunFor(40);
        EXPECT_EQ(Info(), hint);
        EXPECT_TRUE(MatchesFullRepaint());
    }

    TapKey(SDLK_ESCAPE);
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kCancel)));
    EXPECT_EQ(Info(), u" ");
}

TEST_F(EnterNameTest, TheSecondFormNeedsALocationAndCapitalisesOnlyTheName) {
    Ask(EnterNameDialog::kNameAndLocation);
    dialog->SetUppercaseOnly(true);
    // The letters turn into capitals, the hyphen is dropped, and the limit of 10 cuts off the
    // rest: EVELINE, a blank and TH.
    Type(u"eve-line the 2nd");
    EXPECT_EQ(dialog->GetTextInputString(), u"EVELINE TH");

    TapKey(SDLK_RETURN);
    EXPECT_EQ(Info(), u"Say where");
    TapKey(SDLK_TAB);
    Type(u" Rome");
    SaveScreen("enter-name");
    TapKey(SDLK_RETURN);
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kOk)));
    EXPECT_EQ(dialog->GetLocationInputString(), u"Rome");
}

// The check lets blanks pass and the getter cuts them, so a caller can be told kOk and still get
// an empty location.
TEST_F(EnterNameTest, ALocationOfBlanksPassesAndReadsAsEmpty) {
    Ask(EnterNameDialog::kNameAndLocation);
    Type(u"Eve");
    TapKey(SDLK_TAB);
    Type(u"   ");
    TapKey(SDLK_RETURN);
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kOk)));
    EXPECT_EQ(dialog->GetLocationInputString(), u"");
}

TEST_F(EnterNameTest, ClicksOnKeysOnlyWhenAskedTo) {
    Ask(EnterNameDialog::kNameOnly);
    EXPECT_FALSE(Plays(u"AU_KEY_CLICK", [&] { Type(u"a"); }));
    for (const SDLKey key : {SDLK_a, SDLK_RETURN, SDLK_ESCAPE}) {
        Ask(EnterNameDialog::kNameOnly, "[sound]\nplayclick=0.5\n");
        // The sound of the round before lasts a minute and would make Plays true, so it is stopped
        // first.
        Mix_HaltChannel(-1);
        EXPECT_TRUE(Plays(u"AU_KEY_CLICK", [&] { TapKey(key); })) << key;
    }
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kCancel)));
}

TEST_F(EnterNameTest, SkipsWhatItDoesNotHave) {
    // A text without a font is left out. The dialog is built for a name alone and then told to ask
    // for a location, so it has neither that field nor a message to show. The refusal, the change
    // to the hint after two seconds and the acceptance all have to manage without them.
    Ask(EnterNameDialog::kNameOnly, "[info]\nfont=\n[bodytext]\nfont=\n");
    dialog->SetType(EnterNameDialog::kNameAndLocation);
    TapKey(SDLK_RETURN);
    RunFor(2100);
    Type(u"Eve");
    TapKey(SDLK_RETURN);
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kOk)));
}

TEST_F(EnterNameTest, APostedCompositionShowsInRedAndCommitsIntoTheName) {
    InstallIme();
    Ask(EnterNameDialog::kNameOnly);
    Type(u"Mr ");
    Post(ImeMessage::On);
    // Leaves room for a red caret of 3 by 18 pixels, 54 in all. More than twice that number later
    // means that the letters themselves are red.
    constexpr int kCaretPixels = 3 * 18;
    EXPECT_LE(RedPixelsInNameInput(), kCaretPixels);

    Post(ImeMessage::Change, u"ЖЖЖЖ");
    SaveScreen("enter-name-composition");
    EXPECT_GT(RedPixelsInNameInput(), 2 * kCaretPixels);
    // The composition is not part of the name yet. The blank at the end is cut from what the
    // getter returns but stays in the field, for the committed word follows after it.
    EXPECT_EQ(dialog->GetTextInputString(), u"Mr");
    EXPECT_TRUE(MatchesFullRepaint());

    Post(ImeMessage::Commit, u"Жук");
    EXPECT_EQ(dialog->GetTextInputString(), u"Mr Жук");
    EXPECT_LE(RedPixelsInNameInput(), kCaretPixels);

    TapKey(SDLK_RETURN);
    EXPECT_THAT(listener.clicks, ElementsAre(Pair(2, kOk)));
    // The closed dialog must have let go of the input method, which would otherwise keep pointing
    // to a text of that dialog.
    EXPECT_EQ(ime->GetCastMemberText(), nullptr);
}

TEST_F(EnterNameTest, AnUnfinishedCompositionIsCheckedWithTheName) {
    InstallIme();
    Ask(EnterNameDialog::kNameOnly);
    Type(u"An");
    Post(ImeMessage::Change, u"na");
    ClickItem(*dialog, kOk);
    EXPECT_EQ(Info(), u"Taken");
    EXPECT_THAT(listener.clicks, IsEmpty());

    RunFor(50);
    // An and the composed na were refused as Anna, and the refusal kept the composed letters in
    // the text, so An, na and bel now add up to Annabel.
    Post(ImeMessage::Commit, u"bel");
    EXPECT_EQ(dialog->GetTextInputString(), u"Annabel");
    TapKey(SDLK_ESCAPE);
    EXPECT_EQ(ime->GetCastMemberText(), nullptr);
}

TEST_F(EnterNameTest, TheCompositionFollowsTheFocus) {
    InstallIme();
    Ask(EnterNameDialog::kNameAndLocation);
    Post(ImeMessage::Commit, u"Ж");
    // This point lies in the location field, which is 220 by 24 at 20,95. Tab then leads back to
    // the name, where the last letters follow the first one.
    Click(dialog->GetX() + 30, dialog->GetY() + 100);
    RunFor(50);
    Post(ImeMessage::Commit, u"Омск");
    TapKey(SDLK_TAB);
    RunFor(50);
    Post(ImeMessage::Commit, u"ук");

    EXPECT_EQ(dialog->GetTextInputString(), u"Жук");
    EXPECT_EQ(dialog->GetLocationInputString(), u"Омск");
}

// Play as

/// A shell whose states never run: the test gives it its files and its label.
struct MenuScript : AppScript {
    using AppScript::AppScript;

    // Notes who the current player is when a game would start. Returning true reports the start as
    // dealt with, so no game runs.
    bool HandleOptionalStartButtonBehavior() override {
        started.push_back(playersConfig->currentPlayer);
        return true;
    }
    void DeletedPlayer(const std::u16string& name) override { deleted.push_back(name); }

    Names started, deleted;
};

class PlayAsTest : public PlayerDialogsFixture {
protected:
    static constexpr int kVisibleRows = 5;
    // With this section the list holds players alone, so the first player is in row 0. Without it
    // row 0 is New player and the players follow from row 1.
    static constexpr char kAddButton[] = "[addbutton]\nimg=art/button.png\npos=230,220\n";

    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        Image* background = Stage().GetBackground();
        script = std::make_unique<MenuScript>(&App(), Manager().GetGameTime());
        Frame();
        Stage().SetBackground(background);

        script->playersConfig = std::make_unique<ConfigFilePlayers>(u"players.cfg");
        script->enterNameConfig = EnterNameLayout();
        script->deleteNameConfig = DeleteNameLayout();
        script->welcomePhrase = u"Hello";
        script->playerNameText = NewText(u"Hello");
        script->playerRatingText = NewText(u"");
    }

    void TearDown() override {
        script.reset();
        Shutdown();
    }

    CastMemberText* NewText(const std::u16string& text) {
        return new CastMemberText(&Stage(), text, nullptr, Color(), Color(), Color(), 200, 0, 0, 10);
    }

    /// Opens the dialog with a menu button, on these players.
    void Show(const Names& players, const std::string& more = "", int button = ShellButtonId::PlayAs) {
        // Adds to the store and does not clear it, so a later Show({}) opens the list on the
        // players of the one before.
        for (const std::u16string& name : players) Store().AddPlayer(name);
        script->playAsDialog.Destroy();
        script->playAsConfig = PlayAsLayout(more);
        // A number such as 3 is a game variant that waits for a player. The default is the plain
        // menu button, after which accepting a player starts nothing.
        script->ButtonClicked(button, SDL_BUTTON_LEFT);
        // Settles twice, because a list without players opens the entry of a name by itself once
        // it is up.
        Settle();
        Settle();
    }

    ConfigFilePlayers& Store() { return *script->playersConfig; }
    // Read from the disk at each call, so the tests see what has been saved and not what the
    // script holds.
    static ConfigFilePlayers Stored() { return ConfigFilePlayers(u"players.cfg"); }
    PlayAsDialog& Dialog() { return *script->playAsDialog; }
    DialogItem& List() { return *Dialog().GetListboxItem(); }
    bool CanDelete() { return !Dialog().GetItemByID(PlayAsDialog::kDeleteId)->GetInactive(); }
    /// The id of the dialog that has the input, or 0.
    int Uppermost() { return Stage().GetDialog() ? Stage().GetDialog()->GetID() : 0; }

    // A row is 17 high and the click goes to its middle: row 2 is hit 42 pixels below the top.
    // Rows count from the first visible one, not from the start of the list.
    void ClickRow(int row) { Click(List().GetScreenX() + 20, List().GetScreenY() + row * 17 + 8); }
    void Key(SDLKey key) {
        TapKey(key);
        Settle();
    }
    void Enter(const std::u16string& name, const std::u16string& location = u"") {
        // A failed ASSERT leaves this method but not the test that called it.
        ASSERT_EQ(Uppermost(), ShellDialogId::EnterName);
        Type(name);
        if (!location.empty()) TapKey(SDLK_TAB);
        Type(location);
        Key(SDLK_RETURN);
    }
    void Add(const std::u16string& name, const std::u16string& location = u"") {
        ClickItem(Dialog(), PlayAsDialog::kAddId);
        Settle();
        Enter(name, location);
    }
    void DeleteSelected() {
        // The key works without the delete button, and Return then answers yes because of enter=1
        // in [yesbutton].
        Key(SDLK_DELETE);
        ASSERT_EQ(Uppermost(), ShellDialogId::DeleteName);
        Key(SDLK_RETURN);
    }

    std::unique_ptr<MenuScript> script;
};

TEST_F(PlayAsTest, TheFirstNameIsAskedForAndStartsTheWaitingGame) {
    Show({}, "", 3);
    EXPECT_FALSE(CanDelete());
    SaveScreen("play-as-first-name");

    // Equals the row New player but for its case, and is refused like a name in use. ResetName
    // then clears the field, since Enter types into what is there.
    Type(u"new PLAYER");
    Key(SDLK_RETURN);
    EXPECT_THAT(Texts(*script->enterNameDialog), Contains(u"Taken"));
    script->enterNameDialog->ResetName();
    Enter(u"Anna");

    EXPECT_THAT(script->started, ElementsAre(u"Anna"));
    EXPECT_EQ(script->GetGameVariant(), 3);
    EXPECT_EQ(Stored().currentPlayer, u"Anna");
    EXPECT_EQ(Uppermost(), 0);
    EXPECT_FALSE(Dialog().IsShown());
    EXPECT_FALSE(script->enterNameDialog->IsShown());
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(PlayAsTest, AsksByItselfOnceAndAgainOnOk) {
    for (const char* form : {"", kAddButton}) {
        Show({}, form, 3);
        EXPECT_EQ(Uppermost(), ShellDialogId::EnterName);
        // The list asks by itself once per opening: after Escape it stays on top and waits. OK
        // with no player to accept asks again, and Escape in the list closes it and drops the
        // waiting variant.
        Key(SDLK_ESCAPE);
        EXPECT_EQ(Uppermost(), ShellDialogId::PlayAs);
        // Compares addresses, which works because kAddButton is one array.
        EXPECT_EQ(CanDelete(), form != kAddButton);
        Key(SDLK_DELETE);
        EXPECT_EQ(Uppermost(), ShellDialogId::PlayAs);

        Key(SDLK_RETURN);
        EXPECT_EQ(Uppermost(), ShellDialogId::EnterName);
        Key(SDLK_ESCAPE);
        Key(SDLK_ESCAPE);
        EXPECT_EQ(Uppermost(), 0);
        EXPECT_EQ(script->GetGameVariant(), AppScript::kNoVariant);
    }
    EXPECT_THAT(script->started, IsEmpty());
}

TEST_F(PlayAsTest, ANewPlayerIsSelectedAtTheEndOfTheList) {
    Show({u"Zoe", u"Al", u"Bo", u"Cy", u"Di"});
    Dialog().SetUppercaseOnly(true);
    ClickRow(0);
    Settle();
    Type(u"eve");
    // The second one arrives while the entry fades out.
    TapKey(SDLK_RETURN);
    // The fading entry must swallow this key: it may neither add EVE twice nor accept her in the
    // list below.
    Key(SDLK_RETURN);

    EXPECT_THAT(Dialog().GetNameList(), ElementsAre(u"New player", u"Zoe", u"Al", u"Bo", u"Cy", u"Di", u"EVE"));
    EXPECT_EQ(Uppermost(), ShellDialogId::PlayAs);
    EXPECT_EQ(List().GetListBoxSelectedText(), u"EVE");
    // New player, the five stored players and EVE make 7 rows, of which 5 are visible, so the end
    // of the list is in view at position 2.
    EXPECT_EQ(List().GetListBoxScrollPos(), 7 - kVisibleRows);
    EXPECT_TRUE(CanDelete());
    EXPECT_EQ(Stored().GetSortedPlayers().back(), u"EVE");
    EXPECT_TRUE(MatchesFullRepaint());

    EXPECT_TRUE(Plays(u"AU_DIALOG_SELECT", [&] { ClickItem(Dialog(), kOk); }));
    EXPECT_EQ(script->playerNameText->GetText(), u"Hello EVE");
    EXPECT_THAT(script->started, IsEmpty());
}

TEST_F(PlayAsTest, TwoClicksWithinHalfASecondAcceptAPlayer) {
    Show({u"Al", u"Bo"}, "", 1);
    // A click itself takes 2 ms of the test's clock, so 498 ms of waiting put two clicks 500
    // apart, which is too late, and 497 put them 499 apart, which counts.
    constexpr int kClickMs = 2;
    ClickRow(1);
    // Follows at once but hits another row, so it does not complete a double click.
    ClickRow(2);
    RunFor(500 - kClickMs);
    ClickRow(2);
    EXPECT_THAT(script->started, IsEmpty());

    RunFor(499 - kClickMs);
    ClickRow(2);
    Settle();
    EXPECT_THAT(script->started, ElementsAre(u"Bo"));
    EXPECT_EQ(Uppermost(), 0);
}

TEST_F(PlayAsTest, ScrollsByKeysArrowsAndSlider) {
    Names players;
    // Twelve players from AAA to LLL with 5 visible rows: the index ends at 11 and the scroll
    // position at 7.
    for (char16_t letter = u'A'; letter <= u'L'; ++letter) players.emplace_back(3, letter);
    Show(players, std::string(kAddButton) +
                      "[slider]\nleftimage=art/vtrack.png\nrightimage=art/vtrack.png\nknobimage=art/knob.png\n"
                      "pos=207,38\n");
    ASSERT_EQ(List().GetListBoxNumLines(), kVisibleRows);
    ClickItem(Dialog(), PlayAsDialog::kDownId);
    EXPECT_EQ(List().GetListBoxScrollPos(), 1);
    ClickItem(Dialog(), PlayAsDialog::kUpId);

    const auto after = [&](SDLKey key, int times) {
        for (int i = 0; i < times; ++i) TapKey(key);
        return std::pair(List().GetListBoxIndex(), List().GetListBoxScrollPos());
    };
    // Pairs of the selected index and the top row. The list scrolls just as far as it takes to
    // show the selection: index 5 moves the top to 5 - 4 = 1, nine more steps stop at 11, and on
    // the way up the top stays at 7 until the selection passes it.
    EXPECT_THAT(after(SDLK_UP, 1), Pair(0, 0));
    EXPECT_THAT(after(SDLK_DOWN, 4), Pair(4, 0));
    EXPECT_THAT(after(SDLK_DOWN, 1), Pair(5, 1));
    EXPECT_THAT(after(SDLK_DOWN, 9), Pair(11, 7));
    EXPECT_THAT(after(SDLK_UP, 4), Pair(7, 7));
    EXPECT_THAT(after(SDLK_UP, 1), Pair(6, 6));
    EXPECT_THAT(after(SDLK_LEFT, 1), Pair(6, 6));

    const DialogItem* slider = Dialog().GetItemByID(PlayAsDialog::kSliderId);
    ASSERT_NE(slider, nullptr);
    // Heights on the track against the top row: 2 gives the first position, 58 the last, and 30
    // lies halfway, where 3.5 becomes 3.
    for (const auto& [y, top] : {std::pair{2, 0}, {58, 7}, {30, 3}}) {
        Click(slider->GetScreenX() + 5, slider->GetScreenY() + y);
        EXPECT_EQ(List().GetListBoxScrollPos(), top) << y;
    }
    SaveScreen("play-as");
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(PlayAsTest, DeletesOnlyAfterAYesAndForgetsTheCurrentPlayer) {
    script->showPlayerRating = true;
    Show({u"Al", u"Bo", u"Cy"});
    // Makes Bo the current player while the list stays open, as if he had been accepted earlier.
    script->PlayAsDialogClosed(true, u"Bo");
    script->SetPlayAsNames();
    script->playerRatingText->SetText(u"1500");

    ClickRow(3);
    ClickItem(Dialog(), PlayAsDialog::kDeleteId);
    Settle();
    EXPECT_THAT(Texts(*script->deleteNameDialog), Contains(u"Delete Cy?"));
    Key(SDLK_ESCAPE);
    EXPECT_THAT(script->deleted, IsEmpty());

    // Cy goes and the selection falls back on the row above. Bo is still the current player, so
    // the label and the rating stay.
    DeleteSelected();
    EXPECT_EQ(List().GetListBoxSelectedText(), u"Bo");
    EXPECT_EQ(script->playerNameText->GetText(), u"Hello Bo");
    EXPECT_EQ(script->playerRatingText->GetText(), u"1500");

    // This deletes the current player, so the label goes back to the plain welcome and the rating
    // is cleared. Al is left and can still be deleted.
    DeleteSelected();
    EXPECT_EQ(script->playerNameText->GetText(), u"Hello");
    EXPECT_EQ(script->playerRatingText->GetText(), u"");
    EXPECT_TRUE(CanDelete());

    DeleteSelected();
    EXPECT_THAT(script->deleted, ElementsAre(u"Cy", u"Bo", u"Al"));
    EXPECT_THAT(Stored().GetSortedPlayers(), IsEmpty());
    EXPECT_EQ(App().GetPlayerName(), u"");
    EXPECT_FALSE(CanDelete());
    EXPECT_EQ(Uppermost(), ShellDialogId::PlayAs);
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(PlayAsTest, OnlyAPlayerAddedHereStartsAfresh) {
    script->showPlayerLocation = script->showPlayerRating = true;
    // A rating left in the store for an Eve who is not among the players. Adding and accepting her
    // must replace 1900 with 1500.
    Store().AddRating(u"Eve", 1900);
    Show({u"Al"}, kAddButton);
    Add(u"Eve", u"Rome");
    Key(SDLK_RETURN);
    EXPECT_EQ(Stored().currentPlayerRating, u"1500");
    EXPECT_EQ(Stored().currentPlayerLocation, u"Rome");

    // This time Eve is chosen and not added, so her rating of 1650 has to stay. Down leads from Al
    // to her.
    Store().AddRating(u"Eve", 1650);
    Show({}, kAddButton);
    Key(SDLK_DOWN);
    Key(SDLK_RETURN);
    EXPECT_EQ(Stored().currentPlayerRating, u"1650");

    Show({}, kAddButton);
    Key(SDLK_RETURN);
    EXPECT_EQ(Stored().GetLocation(u"Al", u""), u"????");
    EXPECT_EQ(Stored().GetRating(u"Al", 0), 1500);
}

TEST_F(PlayAsTest, APlayerWhoIsNotAcceptedLeavesTheCurrentLocationAlone) {
    script->showPlayerLocation = true;
    Store().AddLocation(u"Al", u"Oslo");
    Show({u"Al"}, kAddButton);
    Add(u"Eve", u"Rome");
    // A new player's location is stored with the name, but the current location changes when a
    // player is accepted, and Escape closes the list without that.
    Key(SDLK_ESCAPE);

    EXPECT_EQ(Stored().currentPlayerLocation, u"Oslo");
    EXPECT_EQ(Stored().GetLocation(u"Eve", u""), u"Rome");
}

TEST_F(PlayAsTest, RatesThePlayerOfTheRowWhenTheStoreHasAnotherOrder) {
    script->showPlayerRating = true;
    // Al's number 5 makes the store sort Eve before him, while the list puts her after him. A
    // lookup by row number would find Al and his 1800.
    WriteFile("players.cfg", "[players]\nAl=5\n[playerrating]\nAl=1800\n");
    script->playersConfig = std::make_unique<ConfigFilePlayers>(u"players.cfg");
    Show({}, kAddButton);
    Add(u"Eve");
    Key(SDLK_RETURN);

    EXPECT_THAT(Stored().GetSortedPlayers(), ElementsAre(u"Eve", u"Al"));
    EXPECT_EQ(Stored().currentPlayer, u"Eve");
    EXPECT_EQ(Stored().currentPlayerRating, u"1500");
}

TEST_F(PlayAsTest, WorksWithoutItsFontItsLabelAndMostButtons) {
    delete script->playerNameText.Get();
    delete script->playerRatingText.Get();
    script->showPlayerRating = true;
    // With these buttons gone, the keys still have to move the selection and delete.
    Show({}, "[playerlist]\nfont=\n[cancelbutton]\nimg=\n[deletebutton]\nimg=\n[upbutton]\nimg=\n[downbutton]\nimg=\n");
    Enter(u"Al");
    Key(SDLK_UP);
    Key(SDLK_DOWN);
    DeleteSelected();
    EXPECT_THAT(script->deleted, ElementsAre(u"Al"));
}

TEST_F(PlayAsTest, ADialogWithoutALayoutDoesNotOpen) {
    // Layouts of a file that does not exist. The add button and the Delete key then open nothing,
    // and Al stays in the list.
    script->enterNameConfig = std::make_unique<ConfigFileEnterNameDialog>(u"missing.cfg", nullptr, false);
    script->deleteNameConfig = std::make_unique<ConfigFileDeleteNameDialog>(u"missing.cfg", nullptr, false);
    Show({u"Al"}, kAddButton);
    ClickItem(Dialog(), PlayAsDialog::kAddId);
    Key(SDLK_DELETE);
    EXPECT_EQ(Uppermost(), ShellDialogId::PlayAs);
    EXPECT_TRUE(CanDelete());
    Key(SDLK_ESCAPE);

    // The list itself gets a missing layout here. It goes before the layout it was built from, and
    // asking for it again opens nothing.
    script->playAsDialog.Destroy();
    script->playAsConfig = std::make_unique<ConfigFilePlayAsDialog>(u"missing.cfg", nullptr, false);
    script->ShowPlayAsDialog(AppScript::kNoVariant);
    Settle();
    EXPECT_EQ(Uppermost(), 0);
    EXPECT_TRUE(MatchesFullRepaint());
}

}  // namespace
}  // namespace Kv::Test
