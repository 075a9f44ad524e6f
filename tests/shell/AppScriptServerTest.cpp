/*
 * Runs the shell against a small local web server whose reply the test picks, and checks what the
 * menu, its dialogs and the started programs make of that reply. The usual path is to set the
 * reply, launch, wait until the web updater is idle and only then open the menu, because the reply
 * decides what the menu brings up. The same server also receives the tracking requests, so one
 * reply can serve both kinds of request. The last tests stop earlier, at the step where a
 * multiplayer game must reach its server before the menu or the game may follow.
 */
#include <set>

#include "ShellFixture.h"
#include "foundation/Clock.h"
#include "shell/AutoUpdater.h"
#include "shell/ServerReply.h"
#include "shell/Tracker.h"
#include "shell/WebUpdater.h"
#include "support/HttpServer.h"

namespace Kv::Test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

TEST(ServerReplyTest, OffersAreTakenApart) {
    using enum ReplyKind;
    // A promotion carries its text first and its address second, an update the other way round. An
    // unclosed text still counts for a promotion but is dropped for an update. Markers are also
    // found inside words: "So good*" holds "ood*" and "Foolproof*" holds "oof*", so the order in
    // which they are looked for decides the kind.
    const struct {
        std::u16string reply;
        ReplyKind kind;
        std::u16string address, text;
    } cases[] = {
        {u"promo*Sale*http://a*", Promotion, u"http://a", u"Sale"},
        {u"promo*So good*http://a", Promotion, u"http://a", u"So good"},
        {u"promo*Foolproof*http://a*", Promotion, u"http://a", u"Foolproof"},
        {u"promo*Only text", Promotion, u"", u"Only text"},
        {u"", Promotion, u"", u""},
        {u"ood*http://a*Newer*", OptionalUpdate, u"http://a", u"Newer"},
        {u"ood*http://a*Not closed", OptionalUpdate, u"http://a", u""},
        {u"ood*http://a*Foolproof*", RequiredUpdate, u"http://a", u"Foolproof"},
        {u"oof*", RequiredUpdate, u"", u""},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(Debug::WS2S(expected.reply));
        const Offer offer = OfferOfReply(expected.reply);
        EXPECT_EQ(offer.kind, expected.kind);
        EXPECT_EQ(offer.address, expected.address);
        EXPECT_EQ(offer.text, expected.text);
    }

    // Together with the table these fix the precedence: "promo*" beats "news*", "news*" beats
    // "oof*", and "oof*" beats "ood*".
    EXPECT_EQ(KindOfReply(u"news*a promo*"), Promotion);
    EXPECT_EQ(KindOfReply(u"news*Foolproof*"), News);
    EXPECT_EQ(KindOfReply(u"hello"), None);
    EXPECT_EQ(NewsOfReply(u"news*Closed*rest"), u"Closed");
    EXPECT_EQ(NewsOfReply(u"news*Open"), u"Open");
}

class AppScriptServerTest : public ShellFixture {
protected:
    // The version has dots and a space on purpose of the checks below: it becomes "201 b" in the
    // updater's file name and "2.0.1%20b" in a tracking request.
    AppScriptServerTest() {
        settings["allowwebupdater"] = 1;
        WebUpdater::SetUpdateServer(server.Address());
        WebUpdater::SetTrackingServer(server.Address());
        Debug::SetProductVersion(u"2.0.1 b");
    }

    // Puts the leading "ZRQ*" before the text, so tests write just the part that follows it.
    void Reply(const std::string& text) { server.SetReply({HttpServer::Ok("ZRQ*" + text)}); }

    // Needs a game that has a web updater, as the pointer is not checked. A failed ASSERT here
    // leaves this helper, not the test that called it.
    void AwaitRequest() {
        ASSERT_TRUE(WaitUntil([&] { return !game->GetWebUpdater()->IsRunning(); }));
    }

    // The reply has to be set before the launch, which sends the request, and the request has to
    // be over before the menu opens, or the menu could come up without the offer.
    void OpenMenuWith(const std::string& reply) {
        Reply(reply);
        Launch();
        AwaitRequest();
        OpenMenu();
    }

    // Joins the texts of all items without a separator, so comparing it with one sentence also
    // proves that no other item shows text. A dialog must be up.
    std::u16string DialogText() {
        std::u16string text;
        for (DialogItem* item : Stage().GetDialog()->GetItems()) text += item->GetText();
        return text;
    }

    /// A program that writes its arguments, a line each, to its own name followed by ".ran".
    static void WriteProgram(const std::string& name) {
        // The output goes to a ".part" file that is renamed when complete, so whoever waits for
        // ".ran" cannot read half of it.
        WriteFile(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.ran\"\n");
        std::filesystem::permissions(name, std::filesystem::perms::owner_all);
    }

    static std::string ArgumentsOf(const std::string& name) {
        // The program runs in a process of its own, so its output may appear some time after the
        // click that started it.
        WaitUntil([&] { return std::filesystem::exists(name + ".ran"); });
        return ReadFile(name + ".ran");
    }

    // As a member it exists before the constructor's body asks for its address. Its first reply
    // holds none of the markers for news or offers.
    HttpServer server{{HttpServer::Ok("ZRQ*ok")}};
};

TEST_F(AppScriptServerTest, NewsShowsOnTheMenuOnceAlsoAfterAGameThatWasTracked) {
    settings["betatracker"] = 1;
    OpenMenuWith("news*Twelve new levels are waiting for you*");
    SaveScreen("shell-news");
    const std::vector<CastMember*> lines = Members(u"newsCastMember");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(static_cast<CastMemberText*>(lines[0])->GetText().find(u"Twelve new"), 0u);
    EXPECT_EQ(lines[1]->GetName(), u"newsCastMember 1");
    // The news is broken into lines, each a cast member placed one line height below the last:
    // with a height of 20 the second stands at 520.
    EXPECT_EQ(lines[1]->GetY(), 500 + lines[0]->GetH());

    // The tracking request now gets a reply that would be a required update. It must neither raise
    // a dialog nor add the news lines a second time.
    Reply("oof*http://forged/*From the tracking server*");
    script->GetTracker()->TrackerStartGame(u"1");
    AwaitRequest();
    PlayAndReturn();
    EXPECT_THAT(Members(u"newsCastMember"), SizeIs(lines.size()));
    EXPECT_EQ(DialogUp(), 0);
}

TEST_F(AppScriptServerTest, APromotionIsOfferedOnceAndOpensInTheBrowser) {
    WriteProgram("bin/xdg-open");
    setenv("PATH", (GameDir().string() + "/bin:" + getenv("PATH")).c_str(), 1);
    OpenMenuWith("promo*Our sequel is good* HTTPS://shop/?a=1&b=$(c) *");
    script->reallyOpens = true;
    ASSERT_EQ(DialogUp(), ShellDialogId::PromotionOffer);
    EXPECT_EQ(DialogText(), u"Our sequel is good");

    Answer(kYes);
    // The spaces around the address are gone, the capital scheme is accepted, and "&" and "$(c)"
    // arrive unchanged in a single argument, which shows that no command shell has interpreted
    // them.
    EXPECT_EQ(ArgumentsOf("bin/xdg-open"), "HTTPS://shop/?a=1&b=$(c)\n");
    PlayAndReturn();
    EXPECT_EQ(DialogUp(), 0);
}

TEST_F(AppScriptServerTest, AnOptionalUpdateWaitsBehindItsButtonAndThenStartsTheUpdater) {
    OpenLog();
    WriteProgram("WebUpdater.exe");
    OpenMenuWith("ood*http://updates/*Four*");
    ASSERT_EQ(DialogUp(), ShellDialogId::UpdateOffer);
    // The text "Four" of the reply is not shown; an optional update has a fixed sentence, unlike a
    // required one that brings its own text.
    EXPECT_EQ(DialogText(), u"A newer version of the game is available.");
    RunFor(100);
    SaveScreen("shell-update");

    // Declining leaves the menu usable, and the update button must then be able to raise the same
    // offer again.
    Answer(kNo);
    RunFor(100);
    EXPECT_EQ(script->GetState(), ShellState::MenuIdle);
    ClickOn(u"UpdateButton");
    Answer(kYes);
    EXPECT_TRUE(Application::quit);
    // The argument is the address, "updater", the version without its dots and ".ini", so "2.0.1
    // b" gives "updater201 b.ini". It is one line in the output, so its space has not split it.
    EXPECT_EQ(ArgumentsOf("WebUpdater.exe"), "http://updates/updater201 b.ini\n");
    EXPECT_THAT(script->opened, IsEmpty());

    // The second offer has released the fonts of the first.
    script.reset();
    Shutdown();
    game = nullptr;
    // The checks write leftover objects to the log, so they have to follow the shutdown and come
    // before the log is read.
    Korvane::ExitChecks();
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Object Not Cleaned UP")));
}

// No WebUpdater.exe is written here, so accepting opens the address and the game keeps running.
// Unlike a promotion, the offer returns after a game, and declining it leads to the exit.
TEST_F(AppScriptServerTest, ARequiredUpdateOpensItsAddressWithoutAnUpdaterAndQuitsWhenDeclined) {
    OpenMenuWith("oof*http://updates/*Please update*");
    EXPECT_EQ(DialogText(), u"Please update");
    Answer(kYes);
    EXPECT_THAT(script->opened, ElementsAre(u"http://updates/"));
    EXPECT_FALSE(Application::quit);

    PlayAndReturn();
    Answer(kNo);
    EXPECT_TRUE(Reaches(ShellState::Exit));
}

// The file is present but cannot be run. The quit is already decided by the time the start fails,
// and the address is opened in place of the updater.
TEST_F(AppScriptServerTest, TheQuitStandsWhenTheUpdaterCannotStart) {
    WriteFile("WebUpdater.exe", "not a program");
    OpenMenuWith("ood*http://updates/");
    Answer(kYes);
    EXPECT_TRUE(Application::quit);
    EXPECT_THAT(script->opened, ElementsAre(u"http://updates/"));
}

TEST_F(AppScriptServerTest, AHostileReplyOpensAndStartsNothing) {
    OpenLog();
    WriteProgram("WebUpdater.exe");
    OpenMenuWith("oof*/bin/sh*Trust this update*");
    Answer(kYes);
    for (const std::u16string address : {u"file:///etc/passwd", u"--help http://a/", u"httpx://a/", u"./http://a"}) {
        for (const std::u16string& reply : {u"ood*" + address + u"*", u"promo*Look*" + address}) {
            // Gives the dialog answered last time to go away before the next one is asked for.
            RunFor(100);
            script->ShowUpdaterDialog(reply);
            Answer(kYes);
        }
    }
    EXPECT_THAT(script->opened, IsEmpty());
    // The refused address is written to the log, which tells a refusal from a reply that was never
    // looked at.
    EXPECT_THAT(ReadLog(), HasSubstr("/bin/sh"));

    // These are web addresses, but would add arguments to the updater's.
    for (const std::u16string address : {u"http://a/ --run", u"http://a/\"b", u"http://a/\tb"}) {
        RunFor(100);
        script->ShowUpdaterDialog(u"ood*" + address + u"*");
        Answer(kYes);
    }
    EXPECT_FALSE(Application::quit) << "the game quits before it starts the updater";
}

TEST_F(AppScriptServerTest, NoTextOfAReplyCanJamTheMenu) {
    // Repeats the piece until there are at least 1000 characters, so a 14-character piece ends at
    // 1008. The piece must not be empty, or the loop would not end.
    const auto repeated = [](const std::u16string& piece) {
        std::u16string text;
        while (text.size() < 1000) text += piece;
        return text;
    };
    std::u16string everyByte;
    // The asterisk would close the text early, so a space takes its place. The 16-bit counter can
    // pass 0xFF, where an 8-bit one would wrap round and loop for ever.
    for (char16_t byte = 1; byte <= 0xFF; ++byte) everyByte += byte == u'*' ? u' ' : byte;

    OpenMenu();
    for (const std::u16string& text : {repeated(u"W"), repeated(u" "), repeated(u"\n"), repeated(u"x<BR>"),
                                       repeated(u"%s%n"), repeated(u"</B><H><B></H>"), everyByte}) {
        SCOPED_TRACE(Debug::WS2S(text.substr(0, 16)));
        // Placing the reply in the script and entering the step directly avoids a request to the
        // server for each text.
        script->serverReply = u"news*" + text + u"*";
        script->ChangeState(ShellState::ServerReply);
        ASSERT_TRUE(Reaches(ShellState::MenuIdle));

        // The text serves as the promotion's address too. None of the texts is a web address, so
        // accepting must open nothing, yet still close the dialog.
        std::u16string promotion = u"promo*";
        promotion += text;
        promotion += u'*';
        promotion += text;
        script->ShowUpdaterDialog(promotion);
        ASSERT_EQ(DialogUp(), ShellDialogId::PromotionOffer);
        Answer(kYes);
        RunFor(100);
        ASSERT_EQ(DialogUp(), 0);
    }
    EXPECT_THAT(script->opened, IsEmpty());
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(AppScriptServerTest, AnOfferTakesThePlaceOfADialogThatWasQuicker) {
    WriteFile("cfg/doptions.cfg", DialogLayout());
    Reply("promo*Sale*http://shop/*");
    Launch();
    AwaitRequest();
    // At this step the menu can be clicked but the offer has not come up yet, which leaves just
    // enough room for the options dialog to be first.
    ASSERT_TRUE(Reaches(ShellState::MenuShown));
    ClickOn(u"OptionsButton");
    ASSERT_EQ(DialogUp(), ShellDialogId::Options);

    OpenMenu();
    ASSERT_EQ(DialogUp(), ShellDialogId::PromotionOffer);
    Answer(kNo);
    RunFor(100);
    // The menu's blue background shows that neither the offer nor the options dialog beneath it is
    // left.
    EXPECT_EQ(Pixel(400, 300), kBlue);
}

TEST_F(AppScriptServerTest, AStoredUpdateMakesItsButtonBlink) {
    // Below its top row the picture is red for 40 columns and green for the other 120, so a button
    // that changes its look shows both colours at one and the same point.
    Picture looks(20, std::string(40, 'R') + std::string(120, 'G'));
    looks[0] = std::string(160, 'M');
    WritePng("looks.png", looks);
    // This update comes from the menu file while the server offers nothing. It makes the button
    // blink without raising a dialog by itself.
    Append("cfg/menu.cfg", "[promolink]\nurl=ood*http://updates/*\n[update]\nimg=looks.png\n");
    OpenMenuWith("ok");
    EXPECT_EQ(DialogUp(), 0);

    const CastMember& button = *Members(u"UpdateButton").at(0);
    std::set<uint32_t> colors;
    // Samples one point for 30 frames. The set drops repeats and sorts by value, so the expected
    // colours below are in numeric order, not in the order seen.
    for (int i = 0; i < 30; ++i, Frame()) colors.insert(Pixel(button.GetX() + 10, button.GetY() + 10));
    EXPECT_THAT(colors, ElementsAre(kGreen, kRed));
}

TEST_F(AppScriptServerTest, AGameCanTakeAnUpdateOverAndStartItsOwnUpdater) {
    WriteProgram("WebUpdateSvc.exe");
    Reply("oof*http://updates/");
    Launch();
    // Has to be set before the reply is handled; the script then keeps the address in updateURL
    // and no dialog appears.
    script->takesUpdate = true;
    AwaitRequest();
    OpenMenu();
    EXPECT_EQ(DialogUp(), 0);
    EXPECT_EQ(script->updateURL, u"http://updates/");

    EXPECT_FALSE(AutoUpdater::HandleUpdateNew(u"a"));
    // Runs of spaces separate the arguments, and quotes group and vanish, giving "/q", "in=a b"
    // and an empty third one, which accounts for the blank line at the end of the output.
    EXPECT_TRUE(AutoUpdater::HandleUpdate(u" /q  in=\"a b\" \"\""));
    EXPECT_EQ(ArgumentsOf("WebUpdateSvc.exe"), "/q\nin=a b\n\n");
}

TEST_F(AppScriptServerTest, TrackingReportsStartsAndLevelsWithoutTheirPauses) {
    // Without the update check the server sees the tracking requests alone, so the list below can
    // be compared exactly.
    settings["allowwebupdater"] = 0;
    settings["betatracker"] = 1;
    Debug::SetProductName(u"Gems & Co");
    OpenMenu();
    Tracker& tracker = *script->GetTracker();
    const std::string ids = "&id=77&session=" + std::to_string(game->GetSessionId());

    // Times are sent in whole seconds, rounded down, so 100900 ms becomes 100. The steps add 5 + 4
    // + 5 + 3 = 17 seconds, which gives an end time of 117, a pause time of 7 and 10 seconds of
    // play.
    Clock::Freeze(100'900);
    tracker.TrackerStartGame(u"a=b\r\n");
    tracker.TrackerLevelStart(10, 3);
    for (const uint32_t pauseMs : {4000, 3000}) {
        Clock::Step(5000);
        game->PauseGame(false, true);
        Clock::Step(pauseMs);
        game->UnPauseGame(false);
    }
    // True ends a pause and false begins one. No pause is open here, so this call must not change
    // the 10 seconds.
    tracker.TrackerLevelPaused(true);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 10);
    tracker.TrackerLevelEnd(4, 50, 2, -1, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20);
    AwaitRequest();

    // The " HTTP" that ends each prefix proves that no further parameter follows. Reserved
    // characters in names and values are percent-encoded, down to the line break.
    EXPECT_THAT(server.Requests(),
                ElementsAre(StartsWith("GET /gametrack/Track?cmd=startgame" + ids +
                                       "&time=100&name=Gems%20%26%20Co&var=a%3Db%0D%0A&ver=2.0.1%20b&api=1 HTTP"),
                            StartsWith("GET /gametrack/Track?cmd=endlevel" + ids +
                                       "&level=4&btime=100&etime=117&bscore=10&escore=50&blives=3&elives=2&endcause=-1"
                                       "&prevtime=9&pausetime=7&misc1=11&misc2=12&misc3=13&misc4=14&misc5=15&misc6=16"
                                       "&misc7=17&misc8=18&misc9=19&misc10=20 HTTP")));

    // Of a pause that spans a level's start only the rest counts, and a pause reported twice counts once.
    tracker.TrackerLevelPaused(false);
    Clock::Step(2000);
    // The pause began 2 seconds before this level and lasts 3 seconds into it, so 3 count. With
    // the second that follows, the level is 4 seconds old and 4 - 3 = 1 remains. Had the repeated
    // begin restarted the pause, nothing would have been taken off.
    tracker.TrackerLevelStart(0, 1);
    Clock::Step(3000);
    tracker.TrackerLevelPaused(false);
    tracker.TrackerLevelPaused(true);
    tracker.TrackerLevelPaused(true);
    Clock::Step(1000);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 1);
}

TEST_F(AppScriptServerTest, ThereIsNoTrackerUnlessItIsSwitchedOn) {
    Launch();
    // Pausing reports to the tracker when there is one, so it must also work when there is none.
    game->PauseGame(false, true);
    EXPECT_EQ(script->GetTracker(), nullptr);
}

// An offer whose dialog cannot be built must count as dealt with, or the menu would wait for an
// answer that nobody can give.
TEST_F(AppScriptServerTest, AnOfferWithoutALayoutDoesNotBlockTheMenu) {
    WriteFile("cfg/menu.cfg", "");
    OpenMenuWith("oof*http://updates/");
    EXPECT_EQ(DialogUp(), 0);
}

TEST_F(AppScriptServerTest, AConnectionProblemThatCannotBeShownEndsTheGame) {
    WriteFile("cfg/menu.cfg", "");
    WebUpdater::SetUpdateServer("");
    // A multiplayer game may not go on without its check, and with no dialog to offer a retry the
    // only way left is out.
    multiplayer = true;
    Launch();
    EXPECT_TRUE(Reaches(ShellState::Exit));
}

TEST_F(AppScriptServerTest, AStartBeforeTheMenuHasFadedInStillLoadsTheGame) {
    settings["allowloadingthread"] = 1;
    multiplayer = true;
    WebUpdater::SetUpdateServer("");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return DialogUp() == ShellDialogId::ConnectionProblem; }));
    // The working address must be in place before the answer, because Yes starts the next check at
    // once.
    WebUpdater::SetUpdateServer(server.Address());
    Answer(kYes);

    ASSERT_TRUE(Reaches(ShellState::Menu));
    ClickOn(u"startButton 0");
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    // Proves that the click came before the menu had finished appearing, which is the case under
    // test.
    ASSERT_THAT(script->states, Not(Contains(ShellState::MenuShown)));
    // The game may be loading on another thread, so its count is final only after this wait.
    script->WaitOnThreads();
    EXPECT_EQ(game->gameLoads, 1);
}

TEST_F(AppScriptServerTest, AStartRightAfterTheConnectingDialogIsNotLost) {
    multiplayer = true;
    // The reply is held back until the connecting dialog is up.
    server.FallSilent();
    // The deadline is far longer than the test needs, so the silence cannot turn into a connection
    // problem first.
    WebUpdater::SetDeadline(60'000);
    Launch();
    ASSERT_TRUE(RunUntil([&] { return DialogUp() == ShellDialogId::Connecting; }));
    server.Speak();
    AwaitRequest();

    ASSERT_TRUE(Reaches(ShellState::Menu));
    // The connecting dialog must be gone by now, or it would take the click meant for the start
    // button.
    EXPECT_EQ(script->connectDialog.Get(), nullptr);
    ClickOn(u"startButton 0");
    EXPECT_TRUE(Reaches(ShellState::FirstGameState));
}

/// The parameters allow loading threads, and set "nomenu". The splash is bypassed, so the screen is black.
class ConnectTest : public AppScriptServerTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    void SetUp() override {
        AppScriptServerTest::SetUp();
        const auto [threads, noMenu] = GetParam();
        multiplayer = true;
        settings["splashbypass"] = 1;
        settings["allowloadingthread"] = threads;
        if (noMenu) Append("cfg/splash.cfg", "nomenu=1\n");
        // With "nomenu" the connection step leads straight into the game, so the tests ask for
        // this state instead of naming one.
        destination = noMenu ? ShellState::FirstGameState : ShellState::MenuIdle;
    }

    ::testing::AssertionResult Shows(int dialogId) {
        // Returns a result instead of asserting, so that the calling test can stop. A dialog may
        // be up and yet be hidden, so after 50 ms a point 5 pixels inside its corner is probed,
        // where white stands out from the black screen.
        if (!RunUntil([&] { return DialogUp() == dialogId; })) return ::testing::AssertionFailure() << DialogUp();
        RunFor(50);
        CastMemberDialog& dialog = *Stage().GetDialog();
        if (Pixel(dialog.GetX() + 5, dialog.GetY() + 5) == kWhite) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the dialog cannot be seen";
    }

    int destination = 0;
};

INSTANTIATE_TEST_SUITE_P(Modes, ConnectTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_P(ConnectTest, AFailedCheckIsRetriedUntilItSucceeds) {
    WebUpdater::SetUpdateServer("");
    Launch();
    AwaitRequest();
    ASSERT_TRUE(Shows(ShellDialogId::ConnectionProblem));
    Answer(kYes);
    AwaitRequest();
    // Leaves time for the answered dialog to go, so that the next check sees the second one and
    // not the first.
    RunFor(200);
    ASSERT_TRUE(Shows(ShellDialogId::ConnectionProblem));
    EXPECT_THAT(Members(u"connect"), SizeIs(1));
    EXPECT_TRUE(Stage().GetDialog()->AllowDragging());

    WebUpdater::SetUpdateServer(server.Address());
    Answer(kYes);
    ASSERT_TRUE(Reaches(destination));
    EXPECT_THAT(script->hooks, Contains("dialog 63").Times(2));
    EXPECT_EQ(script->connectProblemDialog.Get(), nullptr);
    EXPECT_EQ(script->connectDialog.Get(), nullptr);
    // At most one load, not exactly one, because the runs with "nomenu" need no menu.
    EXPECT_LE(game->menuLoads, 1);
}

TEST_P(ConnectTest, DecliningARetryQuitsWithoutAnotherCheck) {
    WebUpdater::SetUpdateServer("");
    Launch();
    AwaitRequest();
    ASSERT_TRUE(Shows(ShellDialogId::ConnectionProblem));
    Answer(kNo);
    EXPECT_TRUE(Reaches(ShellState::Exit));
    // A further check would have left a web updater behind, so its absence shows that none was
    // started.
    EXPECT_EQ(game->GetWebUpdater(), nullptr);
    EXPECT_THAT(script->hooks, Contains("dialog 63").Times(1));
}

TEST_P(ConnectTest, ThePlayerCanGiveUpWaiting) {
    HttpServer silent;  // Goes before the application, which waits for its request.
    silent.FallSilent();
    WebUpdater::SetUpdateServer(silent.Address());
    // Two minutes, so that only the player's answer can end the wait.
    WebUpdater::SetDeadline(120'000);
    Launch();
    ASSERT_TRUE(Shows(ShellDialogId::Connecting));
    EXPECT_FALSE(Stage().GetDialog()->AllowDragging());
    Answer(kYes);
    EXPECT_TRUE(Reaches(ShellState::Exit));
    EXPECT_THAT(script->hooks, Contains("dialog 62").Times(1));
}

TEST_P(ConnectTest, AnEarlyUpdateHoldsTheStepUntilItIsAnswered) {
    Reply("oof*http://updates/");
    Launch();
    // Moves the offer forward into the connection step, before any menu exists, so it must be set
    // before the reply is handled.
    script->SetEarlyUpdate(true);
    ASSERT_TRUE(Shows(ShellDialogId::UpdateOffer));
    EXPECT_EQ(DialogText(), u"The latest version of the game is required.");
    // A full second without an answer must not let the step move on, with the connecting dialog
    // already removed.
    RunFor(1000);
    EXPECT_EQ(script->GetState(), ShellState::Connect);
    EXPECT_THAT(Members(u"connect"), IsEmpty());

    Answer(kYes);
    EXPECT_TRUE(Reaches(destination));
}

}  // namespace
}  // namespace Kv::Test
