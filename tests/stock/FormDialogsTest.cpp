/*
 * Drives the stock dialogs that take typed text, above all the login and the tell-a-friend form,
 * and checks the layouts they are built from. A test writes a layout as configuration text, reads
 * it into a layout object, hands that object to a dialog on the stage and then types, sets texts
 * or presses keys. The outcome is judged by the getters, the items' texts, the pixels and the log.
 * A dialog is given a plain pointer to its layout, so the layout is declared first and outlives
 * it. Log checks take only the text added since a remembered length.
 */
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "shell/ShellIds.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "stock/EnterNameDialog.h"
#include "stock/FormLayout.h"
#include "stock/LoginDialog.h"
#include "stock/PlayAsDialog.h"
#include "stock/RulesDialog.h"
#include "stock/StockFixture.h"
#include "stock/TellAFriendDialog.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

/// The sections and keys of the required values that are missing from `log`, in logging order.
std::vector<std::string> MissingKeys(const std::string& log) {
    // The group keeps the section and key after the first double colon, such as "[text]title". The
    // expression is static, so it is compiled only once.
    static const std::regex missing(R"(Missing Value for [^:]*::(\[\w+\]\w+))");
    std::vector<std::string> keys;
    // A default-made iterator marks the end. The matches point into the log text, so each one is
    // copied into the list as a string.
    for (std::sregex_iterator it(log.begin(), log.end(), missing), end; it != end; ++it) keys.push_back((*it)[1]);
    return keys;
}

class FormDialogsTest : public StockFixture {
protected:
    // The item ids of the two entries: sender and recipient in the mail form, name and password in
    // the login.
    static constexpr int kFirst = 10, kSecond = 11;

    // The closing keys carry no section header, so they fall into the section that FormSections
    // leaves open. Whatever is appended to that text later belongs to that section too.
    std::unique_ptr<ConfigFileTellAFriendDialog> MailLayout(const std::string& info = {}) {
        return OpenLayout<ConfigFileTellAFriendDialog>(
            "cfg/dtellfriend.cfg",
            DialogSection(350, 170, {"send", "cancel"}) + FormSections(FontKeys(), info) + "from=From\nto=To\n");
    }

    // An empty font text gives a login whose sections name no font, which the last two tests need.
    std::unique_ptr<ConfigFileLoginDialog> LoginLayout(const std::string& font = FontKeys()) {
        return OpenLayout<ConfigFileLoginDialog>(
            "cfg/dlogin.cfg",
            DialogSection(350, 170, {"ok", "cancel"}) + FormSections(font) + "username=Name\npassword=Password\n");
    }

    // Finds an item by its exact text and returns the first match. The reference stays with the
    // item when its text changes later, and some tests rely on this to watch a label. It throws
    // when nothing matches, so a test fails there instead of using a null item.
    static DialogItem& Showing(CastMemberDialog& dialog, const std::u16string& text) {
        for (DialogItem* item : dialog.GetItems()) {
            if (item->GetText() == text) return *item;
        }
        throw std::runtime_error("no item shows that text");
    }

    /// Whether anything darkens the blue frame around a white label.
    bool HasShadow(const DialogItem& label) {
        // Searches an area of 100 by 20 pixels from the label's top left corner.
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Blue and white both have a full blue channel, so a low value can come only from
                // something darker, which here is the shadow.
                if ((Pixel(label.GetScreenX() + x, label.GetScreenY() + y) & kBlue) < 200) return true;
            }
        }
        return false;
    }
};

TEST_F(FormDialogsTest, TypedAddressesAreLimitedAndTrimmed) {
    const auto layout = MailLayout();
    TellAFriendDialog dialog(layout.get(), &Stage(), 7, nullptr);
    Open(dialog, layout.get());

    Type(u" me@here.org.uk");
    TapKey(SDLK_TAB);
    Type(u"  you+1@there.org ");
    SaveScreen("stock-tell-a-friend");

    // The ending ".uk" goes beyond the entry's limit and is lost, and the leading space is trimmed
    // away.
    EXPECT_EQ(dialog.GetFrom(), u"me@here.org");
    // These 15 characters are more than the first entry kept, so the second entry has a limit of
    // its own.
    EXPECT_EQ(dialog.GetTo(), u"you+1@there.org");
    EXPECT_TRUE(dialog.CheckEMail());
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(FormDialogsTest, OnlyTheRecipientIsCheckedAndARefusalStays) {
    const auto layout = MailLayout();
    TellAFriendDialog dialog(layout.get(), &Stage(), 7, nullptr);
    Open(dialog, layout.get());
    // Found while it still reads "To", because a refusal replaces the text.
    const DialogItem& label = Showing(dialog, u"To");

    // An address passes if it has a dot anywhere and an "@" that is not its first character once
    // spaces are trimmed. So "a.b@c" passes with the dot in front and "@a@." passes by its second
    // "@", but " @b.c" fails.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"a@b.c", true}, {u"a.b@c", true},  {u"", false},     {u"@b.c", false}, {u" @b.c", false},
        {u"a@b", false},  {u"a.b.c", false}, {u"a@@b.", true}, {u"@a@.", true},
    };
    // Once an address has been refused, the label keeps saying "Not valid". The later "a@@b."
    // passes the check and still does not bring "To" back.
    bool refused = false;
    for (const auto& [address, passes] : cases) {
        SCOPED_TRACE(Debug::WS2S(address));
        // Only the recipient is ever filled in. The sender stays empty, which shows that it is not
        // checked.
        dialog.GetItemByID(kSecond)->SetText(address);
        EXPECT_EQ(dialog.CheckEMail(), passes);
        refused |= !passes;
        EXPECT_EQ(label.GetText(), refused ? u"Not valid" : u"To");
    }
}

TEST_F(FormDialogsTest, BothMailLabelsTakeJustificationAndShadowFromTheFirst) {
    struct Case {
        const char* info;
        bool right;
        bool shadow;
    };
    // The keys are given for the first label alone, yet both labels must follow them.
    // Justification 3 moves the text to the right, and a shadow colour of -1,-1,-1 turns the
    // shadow off.
    for (const Case& look : {Case{"", false, true}, Case{"justify=3\nshadowcol=-1,-1,-1\n", true, false}}) {
        SCOPED_TRACE(look.info);
        const auto layout = MailLayout(look.info);
        TellAFriendDialog dialog(layout.get(), &Stage(), 7, nullptr);
        Open(dialog, layout.get());

        for (const char16_t* text : {u"From", u"To"}) {
            const DialogItem& label = Showing(dialog, text);
            // The two matchers differ in type, so one is named as Matcher<int> to give both
            // branches a common type.
            EXPECT_THAT(label.GetOffsetX(), look.right ? testing::Matcher<int>(testing::Gt(50)) : testing::Eq(0));
            EXPECT_EQ(HasShadow(label), look.shadow);
        }
    }
}

TEST_F(FormDialogsTest, MissingLayoutsShowNothingAndOnlyTheLoginFileIsMissed) {
    OpenLog();
    ConfigFileTellAFriendDialog mailLayout(u"cfg/dtellfriend.cfg", nullptr, false);
    ConfigFileLoginDialog loginLayout(u"cfg/dlogin.cfg", nullptr, false);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("dtellfriend.cfg")));
    EXPECT_THAT(ReadLog(), HasSubstr("dlogin.cfg"));
    // A text that could not be read is "0", not empty.
    EXPECT_EQ(mailLayout.toText, u"0");

    TellAFriendDialog mail(&mailLayout, &Stage(), 7, nullptr);
    LoginDialog login(&loginLayout, &Stage(), 9, nullptr);
    // Opening a dialog whose layout is missing does nothing, so the stage stays without one.
    Open(mail, &mailLayout);
    Open(login, &loginLayout);

    EXPECT_EQ(Stage().GetDialog(), nullptr);
    // The checks must also cope with a dialog that has no entries, and they answer false.
    EXPECT_FALSE(mail.CheckEMail());
    EXPECT_FALSE(login.CheckLoginInfo());
}

TEST_F(FormDialogsTest, LayoutsReadTheirKeysInFileOrderAndKeepTheButtonsForTheGame) {
    OpenLog();
    // With this on, each required key that a file lacks is logged when it is asked for. Read from
    // empty files, the log then lists the required keys in reading order.
    ConfigFile::SetFastFailure(true);
    WriteFile("cfg/dtellfriend.cfg", "");
    WriteFile("cfg/dlogin.cfg", "");
    { const ConfigFileTellAFriendDialog mail{u"cfg/dtellfriend.cfg", nullptr, false}; }
    // Kept before the login layout is read, so that its length marks where the login's part of the
    // log begins.
    const std::string mailLog = ReadLog();
    { const ConfigFileLoginDialog login{u"cfg/dlogin.cfg", nullptr, false}; }
    const std::vector<std::string> mailKeys = MissingKeys(mailLog);
    const std::vector<std::string> loginKeys = MissingKeys(ReadLog().substr(mailLog.size()));
    // The setting is static and would otherwise carry over to the layouts read below and to other
    // tests.
    ConfigFile::SetFastFailure(false);

    // Both forms start with the same keys. The lists compared below are ordered, so moving a read
    // in either layout fails the test.
    const std::vector<std::string> shared = {"[bodytext]justify", "[bodytext]shadowdepth", "[textinput]limit",
                                             "[textinput2]limit", "[info]width",           "[info2]width"};
    std::vector<std::string> mail = shared;
    std::vector<std::string> login = shared;
    mail.insert(mail.end(), {"[text]title", "[text]notvalid", "[text]to", "[text]from"});
    // The login has a third label, whose width is read before any of the texts.
    login.insert(login.end(), {"[info3]width", "[text]title", "[text]notvalid", "[text]username", "[text]password"});
    EXPECT_THAT(mailKeys, ElementsAreArray(mail));
    EXPECT_THAT(loginKeys, ElementsAreArray(login));

    // Every value is different, so a field filled from the wrong section or key shows up.
    const auto layout = OpenLayout<ConfigFileLoginDialog>(
        "cfg/dlogin.cfg",
        "[bodytext]\nshadowcol=1,2,3\n[okbutton]\nimg=art/button.png\npos=5,6\n[cancelbutton]\nimg=art/small.png\n"
        "pos=7,8\n[info2]\nshadowcol=9,10,11\n[info3]\npos=12,13\nwidth=140\ncol=15,16,17\nshadowcol=18,19,20\n" +
            FontKeys() + "[text]\nusername=Name\npassword=Password\n");
    // Stops the test here if an image is missing, since the next lines use both pointers.
    ASSERT_NE(layout->okImage, nullptr);
    ASSERT_NE(layout->cancelImage, nullptr);
    EXPECT_EQ(layout->okImage->GetW(), 240);  // The whole sheet is one frame.
    EXPECT_EQ(layout->cancelImage->GetW(), 64);
    EXPECT_EQ(layout->okPos, KvPoint(5, 6));
    EXPECT_EQ(layout->cancelPos, KvPoint(7, 8));
    EXPECT_EQ(layout->bodyShadowColor, Color(1, 2, 3));
    EXPECT_EQ(layout->info2ShadowColor, Color(9, 10, 11));
    EXPECT_EQ(layout->info3Pos, KvPoint(12, 13));
    EXPECT_EQ(layout->info3Width, 140);
    EXPECT_EQ(layout->info3Color, Color(15, 16, 17));
    EXPECT_EQ(layout->info3ShadowColor, Color(18, 19, 20));
    // The font keys directly follow the keys of [info3] with no new header, so they belong to that
    // section.
    EXPECT_NE(layout->info3Font, nullptr);
    EXPECT_EQ(layout->userNameText, u"Name");
    EXPECT_EQ(layout->passwordText, u"Password");
}

TEST_F(FormDialogsTest, AMisspeltKeyOfAStockLayoutIsNamedWithItsSection) {
    OpenLog();
    const struct {
        // Put off until the loop calls it, so that the length of the log can be taken just before
        // the layout is read.
        std::function<void()> read;
        std::string line;
    } cases[] = {
        {[&] { OpenLayout<ConfigFileRulesDialog>("cfg/drules.cfg", "[background]\npages=1\n[page1]\ntitel=A\n"); },
         "Unknown key \"titel\" in cfg/drules.cfg, section [page1]"},
        {[&] { OpenLayout<ConfigFileLoginDialog>("cfg/dlogin.cfg", "[info3]\nwdth=100\n"); },
         "Unknown key \"wdth\" in cfg/dlogin.cfg, section [info3]"},
        {[&] { OpenLayout<ConfigFileLoginDialog>("cfg/dlogin.cfg", "[info]\njustify=3\n"); },
         "Unknown key \"justify\" in cfg/dlogin.cfg, section [info]"},
        {[&] {
             // In this layout "justify" is a known key of [info], so only "frmo" may be named. The
             // login layout in the case above does not know it there.
             OpenLayout<ConfigFileTellAFriendDialog>("cfg/dtellfriend.cfg", "[info]\njustify=3\n[text]\nfrmo=From\n");
         },
         "Unknown key \"frmo\" in cfg/dtellfriend.cfg, section [text]"},
    };
    for (const auto& [read, line] : cases) {
        const size_t before = ReadLog().size();
        read();
        const std::string log = ReadLog().substr(before);
        EXPECT_EQ(Occurrences(log, line), 1) << log;
        // The wider count shows that the correct keys of the same file are not reported.
        EXPECT_EQ(Occurrences(log, "Unknown "), 1) << log;
    }
}

TEST_F(FormDialogsTest, ChecksAskTheEntriesThroughTheVirtualGetters) {
    // Neither of these dialogs is opened or typed into. The answers can therefore come only from
    // the overridden getters, which proves that the checks call them and do not go to the items
    // directly.
    struct Login : LoginDialog {
        using LoginDialog::LoginDialog;
        std::u16string GetUsername() override { return name; }
        std::u16string GetPassword() override {
            ++passwordReads;
            return u"pwd";
        }
        std::u16string name;
        // Counts the reads, to show whether the check went on to the password.
        int passwordReads = 0;
    };
    struct Mail : TellAFriendDialog {
        using TellAFriendDialog::TellAFriendDialog;
        std::u16string GetTo() override { return u"a@b.c"; }
    };

    const auto loginLayout = LoginLayout();
    Login login(loginLayout.get(), &Stage(), 9, nullptr);
    login.name = u"ab";
    EXPECT_FALSE(login.CheckLoginInfo());
    // The name "ab" is too short, and the check ends there without asking for the password.
    EXPECT_EQ(login.passwordReads, 0);
    login.name = u"abc";
    EXPECT_TRUE(login.CheckLoginInfo());
    EXPECT_EQ(login.passwordReads, 1);
    // An empty message falls back on the layout's own "Not valid".
    login.ShowLoginError(u"");
    EXPECT_THAT(Texts(login), ElementsAre(u"Title", u"Name", u"Password", u"Not valid"));

    const auto mailLayout = MailLayout();
    Mail mail(mailLayout.get(), &Stage(), 7, nullptr);
    // Passes on the overridden recipient alone, while the sender below is still empty.
    EXPECT_TRUE(mail.CheckEMail());
    EXPECT_EQ(mail.GetFrom(), u"");
}

TEST_F(FormDialogsTest, ThePasswordIsMaskedAndTheLoginAlwaysCloses) {
    const auto layout = LoginLayout();
    ClickRecorder recorder;
    LoginDialog dialog(layout.get(), &Stage(), 9, &recorder);
    Open(dialog, layout.get());

    Type(u"A!");
    TapKey(SDLK_c, 3, KMOD_LCTRL);
    TapKey(SDLK_TAB);
    Type(u" s3 cr&t ");
    // Copying from the masked entry must leave the clipboard as it was, so the next line still
    // finds the user name copied above.
    TapKey(SDLK_c, 3, KMOD_LCTRL);
    EXPECT_EQ(DialogItem::GetClipboardText(), u"A!");
    // The name "A!" is short and holds a character that is not allowed, so the login is invalid
    // before Return is pressed.
    EXPECT_FALSE(dialog.CheckLoginInfo());
    // Draws the changed message, so that the saved picture shows it.
    Frame();
    SaveScreen("stock-login");

    EXPECT_EQ(dialog.GetUsername(), u"A!");
    // The spaces around the password are trimmed and the one inside is kept.
    EXPECT_EQ(dialog.GetPassword(), u"s3 cr&t");
    EXPECT_EQ(dialog.GetItemByID(kFirst)->GetMaskChar(), 0);
    EXPECT_EQ(dialog.GetItemByID(kSecond)->GetMaskChar(), u'*');
    for (const char16_t* text : {u"Title", u"Name", u"Password", u"Not valid"}) {
        EXPECT_GT(Showing(dialog, text).GetOffsetX(), 25) << Debug::WS2S(text);
    }

    // Return closes the dialog although the entries were refused: the check informs the caller and
    // does not hold the dialog open.
    TapKey(SDLK_RETURN);
    Settle();
    // The 9 is the id given to the dialog's constructor.
    EXPECT_THAT(recorder.clicks, ElementsAre(ClickRecorder::Click(9, 1)));
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

TEST_F(FormDialogsTest, LoginEntriesAreCheckedForTheirForm) {
    const auto layout = LoginLayout();
    LoginDialog dialog(layout.get(), &Stage(), 9, nullptr);
    Open(dialog, layout.get());
    // Gives the message a text of its own, by which its item can be found on the next line.
    dialog.ShowLoginError(u"Refused");
    const DialogItem& message = Showing(dialog, u"Refused");

    struct Case {
        const char16_t* name;
        const char16_t* password;
        bool passes;
    };
    // A name needs 3 to 10 plain letters or digits after trimming, so the ten digits pass and the
    // eleven fail. A password needs at least three characters of any kind after trimming: "? !"
    // passes, while " xy " is cut to two and fails.
    const Case cases[] = {
        {u"aZ9", u"xyz", true},          {u"0123456789", u"xyz", true}, {u" abc ", u"? !", true},
        {u"ab", u"xyz", false},          {u"a_b", u"xyz", false},       {u"a b", u"xyz", false},
        {u"01234567890", u"xyz", false}, {u"Zo\u00EB", u"xyz", false},  {u"abc", u" xy ", false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(Debug::WS2S(entry.name) + "/" + Debug::WS2S(entry.password));
        // Set again in every round, because a failed check overwrites the message. That makes it
        // visible below that a passing check leaves the message alone.
        dialog.ShowLoginError(u"Refused");
        dialog.GetItemByID(kFirst)->SetText(entry.name);
        dialog.GetItemByID(kSecond)->SetText(entry.password);
        EXPECT_EQ(dialog.CheckLoginInfo(), entry.passes);
        EXPECT_EQ(message.GetText(), entry.passes ? u"Refused" : u"Not valid");
    }
}

TEST_F(FormDialogsTest, ATextOfALayoutWithoutFontsNamesItsSection) {
    OpenLog();
    const auto login = LoginLayout("");
    const auto name = OpenLayout<ConfigFileEnterNameDialog>(
        "cfg/dentername.cfg",
        "[bodytext]\nstr=Name\n[textinput]\ndim=200,20\nlimit=10\n[info]\nwidth=200\n[bodytextlocation]\nstr=Town\n"
        "[text]\nenter1=Up to\nenter2=letters\ncannotbeempty=Empty\nalreadyinuse=Taken\n");
    // The player list and the layouts are made outside the functions, which refer to them, so
    // anything logged while reading them falls before the measured part of the log.
    ConfigFilePlayers players(u"players.cfg");
    const auto list = OpenLayout<ConfigFilePlayAsDialog>(
        "cfg/dplayas.cfg", "[playerlist]\npos=20,20\ndim=200,96\n[text]\nwelcome=Hello\nclickhere=New player\n");
    const auto book =
        OpenLayout<ConfigFileRulesDialog>("cfg/drules.cfg", "[background]\npages=1\n[page1]\ntitle=One\nrule=Rule\n");
    const struct {
        // Builds the dialog and destroys it again on return. Only what is logged during that time
        // is counted.
        std::function<void()> make;
        std::string file;
        std::vector<std::string> sections;
        // The play-as case alone sets this, to 2. The other cases keep the default.
        int times = 1;  ///< That each section is named.
    } cases[] = {
        {[&] { const LoginDialog dialog(login.get(), &Stage(), 9, nullptr); },
         "cfg/dlogin.cfg",
         {"bodytext", "info", "info2", "info3"}},
        // A name to show makes the input draw a text.
        {[&] { const EnterNameDialog dialog(name.get(), &Stage(), 9, u"Ann", {}, u"", nullptr); },
         "cfg/dentername.cfg",
         {"textinput", "bodytext", "info", "bodytextlocation"}},
        {[&] {
             const PlayAsDialog dialog(&players, list.get(), nullptr, &Stage(), ShellDialogId::PlayAs, nullptr, &App(),
                                       nullptr);
         },
         "cfg/dplayas.cfg",
         {"playerlist"},
         // Once as the list is made, and once as it measures its lines.
         2},
        {[&] {
             RulesDialog dialog(book.get(), &Stage(), 5, nullptr, nullptr);
             Open(dialog, book.get());
         },
         "cfg/drules.cfg",
         {"title", "text"}},
    };
    for (const auto& [make, file, sections, times] : cases) {
        const size_t before = ReadLog().size();
        make();
        const std::string log = ReadLog().substr(before);
        for (const std::string& section : sections) {
            // The line end is part of the expected text, so nothing may follow the section's name.
            std::string line =
                "_textSurfaceOrig or _textSurface is NULL, GetError returns: No font is open: no font "
                "named (key \"font\" is missing in ";
            line.append(file).append(", section [").append(section).append("])\r\n");
            EXPECT_EQ(Occurrences(log, line), times) << log;
        }
        // The general wording names no section, so finding it would mean that a text was made
        // without knowing where its font should have come from.
        EXPECT_THAT(log, Not(HasSubstr("the text was given no font"))) << file;
    }
}

TEST_F(FormDialogsTest, ALoginWithoutFontsCanStillBeCancelled) {
    const auto layout = LoginLayout("");
    LoginDialog dialog(layout.get(), &Stage(), 9, nullptr);
    Open(dialog, layout.get());
    // The dialog must be on the stage even though none of its texts has a font. Otherwise the last
    // check would pass without Escape doing anything.
    ASSERT_EQ(Stage().GetDialog(), &dialog);

    Type(u"abc");
    // The name "abc" is valid, but the password was never typed.
    EXPECT_FALSE(dialog.CheckLoginInfo());
    // Typing without a font must leave the dialog able to take keys, so that Escape still closes
    // it.
    TapKey(SDLK_ESCAPE);
    Settle();
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

}  // namespace
}  // namespace Kv::Test
