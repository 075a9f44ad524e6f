#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "stock/FormLayout.h"
#include "stock/LoginDialog.h"
#include "stock/StockFixture.h"
#include "stock/TellAFriendDialog.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class FormDialogsTest : public StockFixture {
protected:
    static constexpr int kFirst = 10, kSecond = 11;

    std::unique_ptr<ConfigFileTellAFriendDialog> MailLayout(const std::string& info = {}) {
        return OpenLayout<ConfigFileTellAFriendDialog>(
            "cfg/dtellfriend.cfg",
            DialogSection(350, 170, {"send", "cancel"}) + FormSections(FontKeys(), info) + "from=From\nto=To\n");
    }

    std::unique_ptr<ConfigFileLoginDialog> LoginLayout(const std::string& font = FontKeys()) {
        return OpenLayout<ConfigFileLoginDialog>(
            "cfg/dlogin.cfg",
            DialogSection(350, 170, {"ok", "cancel"}) + FormSections(font) + "username=Name\npassword=Password\n");
    }

    static DialogItem& Showing(CastMemberDialog& dialog, const std::u16string& text) {
        for (DialogItem* item : dialog.GetItems()) {
            if (item->GetText() == text) return *item;
        }
        throw std::runtime_error("no item shows that text");
    }

    /// Whether anything darkens the blue frame around a white label.
    bool HasShadow(const DialogItem& label) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) {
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

    EXPECT_EQ(dialog.GetFrom(), u"me@here.org");
    EXPECT_EQ(dialog.GetTo(), u"you+1@there.org");
    EXPECT_TRUE(dialog.CheckEMail());
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(FormDialogsTest, OnlyTheRecipientIsCheckedAndARefusalStays) {
    const auto layout = MailLayout();
    TellAFriendDialog dialog(layout.get(), &Stage(), 7, nullptr);
    Open(dialog, layout.get());
    const DialogItem& label = Showing(dialog, u"To");

    const std::pair<const char16_t*, bool> cases[] = {
        {u"a@b.c", true}, {u"a.b@c", true},  {u"", false},     {u"@b.c", false}, {u" @b.c", false},
        {u"a@b", false},  {u"a.b.c", false}, {u"a@@b.", true}, {u"@a@.", true},
    };
    bool refused = false;
    for (const auto& [address, passes] : cases) {
        SCOPED_TRACE(Debug::WS2S(address));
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
    for (const Case& look : {Case{"", false, true}, Case{"justify=3\nshadowcol=-1,-1,-1\n", true, false}}) {
        SCOPED_TRACE(look.info);
        const auto layout = MailLayout(look.info);
        TellAFriendDialog dialog(layout.get(), &Stage(), 7, nullptr);
        Open(dialog, layout.get());

        for (const char16_t* text : {u"From", u"To"}) {
            const DialogItem& label = Showing(dialog, text);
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
    EXPECT_EQ(mailLayout.toText, u"0");

    TellAFriendDialog mail(&mailLayout, &Stage(), 7, nullptr);
    LoginDialog login(&loginLayout, &Stage(), 9, nullptr);
    Open(mail, &mailLayout);
    Open(login, &loginLayout);

    EXPECT_EQ(Stage().GetDialog(), nullptr);
    EXPECT_FALSE(mail.CheckEMail());
    EXPECT_FALSE(login.CheckLoginInfo());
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
    TapKey(SDLK_c, 3, KMOD_LCTRL);
    EXPECT_EQ(DialogItem::GetClipboardText(), u"A!");
    EXPECT_FALSE(dialog.CheckLoginInfo());
    Frame();
    SaveScreen("stock-login");

    EXPECT_EQ(dialog.GetUsername(), u"A!");
    EXPECT_EQ(dialog.GetPassword(), u"s3 cr&t");
    EXPECT_EQ(dialog.GetItemByID(kFirst)->GetMaskChar(), 0);
    EXPECT_EQ(dialog.GetItemByID(kSecond)->GetMaskChar(), u'*');
    for (const char16_t* text : {u"Title", u"Name", u"Password", u"Not valid"}) {
        EXPECT_GT(Showing(dialog, text).GetOffsetX(), 25) << Debug::WS2S(text);
    }

    TapKey(SDLK_RETURN);
    Settle();
    EXPECT_THAT(recorder.clicks, ElementsAre(ClickRecorder::Click(9, 1)));
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

TEST_F(FormDialogsTest, LoginEntriesAreCheckedForTheirForm) {
    const auto layout = LoginLayout();
    LoginDialog dialog(layout.get(), &Stage(), 9, nullptr);
    Open(dialog, layout.get());
    dialog.ShowLoginError(u"Refused");
    const DialogItem& message = Showing(dialog, u"Refused");

    struct Case {
        const char16_t* name;
        const char16_t* password;
        bool passes;
    };
    const Case cases[] = {
        {u"aZ9", u"xyz", true},          {u"0123456789", u"xyz", true}, {u" abc ", u"? !", true},
        {u"ab", u"xyz", false},          {u"a_b", u"xyz", false},       {u"a b", u"xyz", false},
        {u"01234567890", u"xyz", false}, {u"Zo\u00EB", u"xyz", false},  {u"abc", u" xy ", false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(Debug::WS2S(entry.name) + "/" + Debug::WS2S(entry.password));
        dialog.ShowLoginError(u"Refused");
        dialog.GetItemByID(kFirst)->SetText(entry.name);
        dialog.GetItemByID(kSecond)->SetText(entry.password);
        EXPECT_EQ(dialog.CheckLoginInfo(), entry.passes);
        EXPECT_EQ(message.GetText(), entry.passes ? u"Refused" : u"Not valid");
    }
}

TEST_F(FormDialogsTest, ALoginWithoutFontsCanStillBeCancelled) {
    const auto layout = LoginLayout("");
    LoginDialog dialog(layout.get(), &Stage(), 9, nullptr);
    Open(dialog, layout.get());
    ASSERT_EQ(Stage().GetDialog(), &dialog);

    Type(u"abc");
    EXPECT_FALSE(dialog.CheckLoginInfo());
    TapKey(SDLK_ESCAPE);
    Settle();
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

}  // namespace
}  // namespace Kv::Test
