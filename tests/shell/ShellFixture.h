/*
 * Provides the fixture for shell tests: a game and a script that record what the shell does, and
 * helpers that write its files, run frames and click. SetUp writes a default set of files, a test
 * changes files or `settings`, and Launch then starts the application and attaches the script.
 * From there the helpers run frames until the script has recorded a wanted state, and find members
 * or dialog items to click on the current stage. The loader may work on a thread of its own, so
 * TearDown first lets it finish and then takes the script and the application down.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/CastMemberButton.h"
#include "cast/CastMemberText.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "foundation/ConfigFile.h"
#include "shell/AppScript.h"
#include "support/Fonts.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {

/// Counts its loads, and can hold the menu's back.
class ShellGame : public Korvane {
public:
    bool MultiplayerGame() override { return multiplayer; }

    int LoadMenuResources(bool threaded) override {
        // Counted before the wait, so a test can see that a load has begun while it is still held
        // back.
        ++menuLoads;
        menuLoadedOnThread = std::this_thread::get_id() != _mainThread;
        // Holds up whichever thread does the loading. Without a loading thread that is the one
        // running the frames, so hold the menu only with allowloadingthread set.
        Fixture::WaitUntil([&] { return !holdMenu; });
        return Korvane::LoadMenuResources(threaded);
    }
    int LoadGameResources(bool /*threaded*/) override {
        // Loads nothing and reports 1, so a test can enter the game without any game files.
        ++gameLoads;
        return 1;
    }

    // A plain bool, unlike the atomics below: set it before a loading thread may be running.
    bool multiplayer = false;
    std::atomic<bool> holdMenu = false;
    std::atomic<bool> menuLoadedOnThread = false;
    std::atomic<int> menuLoads = 0;
    std::atomic<int> gameLoads = 0;

private:
    // Taken when the game is constructed, so the thread that creates the application counts as the
    // main one.
    std::thread::id _mainThread = std::this_thread::get_id();
};

/// Ends the splash at once, and records the states and the hooks that ran.
class ShellScript : public AppScript {
public:
    using AppScript::AppScript;
    using AppScript::connectDialog, AppScript::connectProblemDialog, AppScript::updateDialog;
    using AppScript::menuAnimations, AppScript::menuExtraControls, AppScript::serverReply, AppScript::updateURL;
    using AppScript::splashConfig, AppScript::splashPageImage;

    void DoState(int newState) override {
        // Folds repeats in a row into one entry, as a state may run for many frames: 5, 5, 6, 5 is
        // kept as 5, 6, 5. Reaches relies on this list.
        if (states.empty() || states.back() != newState) states.push_back(newState);
        AppScript::DoState(newState);
        // Applies only if the base class has stayed in the splash; a change of state that it made
        // itself is left alone.
        if (newState == ShellState::Splash && GetState() == newState) ChangeState(afterSplash, 100);
        if (newState == ShellState::SplashStep) ChangeState(ShellState::NextPage);
        if (newState == ShellState::FirstGameState) app->GetAnimationManager()->FadeIn(20, nullptr);
    }
    void CreateSplashObjects() override { hooks.emplace_back("splash"); }
    void DeleteSplashObjects() override { hooks.emplace_back("splash gone"); }
    void InitGame() override { hooks.push_back("game " + std::to_string(gameVariant)); }
    void DestroyGame() override { hooks.emplace_back("game gone"); }
    void OnDialogOpen(CastMemberDialog* dialog) override {
        hooks.push_back("dialog " + std::to_string(dialog->GetID()));
    }
    bool HandleOptionalStartButtonBehavior() override { return takesStart; }
    bool HandleUpdate(bool, const std::u16string&, const std::u16string&) override { return takesUpdate; }
    // Tells one mode from the rest: "Puzzle" gives 2, and any other text, the empty one included,
    // gives 0.
    int DetermineModeToEnterOnSaveGame(const std::u16string& mode) override { return mode == u"Puzzle" ? 2 : 0; }
    void ShowURL(const std::u16string& url) override {
        // Records the address whether or not it is passed on, so by default a test sees the
        // request and AppScript's own ShowURL does not run.
        opened.push_back(url);
        if (reallyOpens) AppScript::ShowURL(url);
    }

    int afterSplash = ShellState::SplashStep;
    bool takesStart = false;
    bool takesUpdate = false;
    bool reallyOpens = false;
    std::vector<int> states;
    std::vector<std::string> hooks;
    std::vector<std::u16string> opened;
};

/// A game with a blue menu of two start buttons, whose current player is Ann. Change the files, then call `Launch`.
class ShellFixture : public SceneFixture {
protected:
    static constexpr int kYes = 1;
    static constexpr int kNo = 2;

    void SetUp() override {
        // The files below are plain text, so this has to come before any of them is read.
        ConfigFile::TurnEncryption(false);
        WritePng("menu.png", SolidPicture(800, 600, 'B'));
        WritePng("page.png", SolidPicture(800, 600, 'G'));
        WritePng("tile.png", SolidPicture(20, 20, 'W'));
        Picture button = SolidPicture(160, 20, 'R');
        // Gives the top row a colour of its own. The row must stay 160 long to match the other
        // rows of the picture.
        button[0] = std::string(160, 'M');
        WritePng("button.png", button);

        WriteFile("cfg/splash.cfg", "[background]\nimg=page.png\nfadetime=50\n");
        WriteFile("cfg/skin.cfg", "[dialog]\nminsize=360,120\n");
        WriteFile("cfg/menu.cfg", MenuFile());
        WriteFile("cfg/dplayas.cfg", "[text]\nwelcome=Welcome\nclickhere=New\n");
        WriteFile("players.cfg", "[info]\nn=3\ncurplayer=Ann\ncurplayerid=77\n[players]\nAnn=1\nBob=2\n");
    }

    void TearDown() override {
        // The hold must go first: a loader still waiting on it would keep WaitOnThreads from
        // finishing. Both pointers are null in a test that started nothing.
        if (game) game->holdMenu = false;
        if (script) script->WaitOnThreads();
        // The script was built with a pointer to the game, so it goes before Shutdown takes the
        // application down.
        script.reset();
        Shutdown();
    }

    std::unique_ptr<Korvane> CreateApp() override {
        auto app = std::make_unique<ShellGame>();
        // Copies the flag once. After the start, a change to the fixture's `multiplayer` has no
        // effect; set `game->multiplayer` instead.
        app->multiplayer = multiplayer;
        // Keeps a plain pointer for the tests, while ownership passes to the caller.
        game = app.get();
        return app;
    }

    static std::string FontKeys() { return std::string("font=") + kFontPath + "\nfontsize=16\n"; }

    static std::string MenuFile() {
        std::string text = "[background]\nimg=menu.png\nfadetime=50\nnumstartbuttons=2\n";
        int y = 0;
        for (const char* section :
             {"startbutton1", "startbutton2", "optionsbutton", "rulesbutton", "quitbutton", "playerbutton", "update"}) {
            // y grows before it is used, so the seven buttons stand at y 40, 80 and so on to 280.
            // They are 20 high and do not overlap.
            text += std::string("[") + section + "]\nimg=button.png\npri=5\nalpha=255\npos=20," +
                    std::to_string(y += 40) + "\n";
        }
        // The first font keys still belong to [update], the last section the loop wrote; the
        // second ones close [welcome].
        text += FontKeys() + "[welcome]\npos=200,10\nwidth=400\npri=5\ncol=255,255,0\n" + FontKeys();
        text += "[news]\npos=200,500\nwidth=400\nlinelength=150\npri=5\ncol=255,255,255\n" + FontKeys();
        for (const char* section : {"updatedialog", "updaterequireddialog", "connectdialog", "connectproblemdialog"}) {
            // The four dialogs share one [controls] list, so a change to its items below changes
            // all of them.
            text += std::string("[") + section + "]\ncontrols=controls\n";
        }
        return text +
               "[controls]\na=frame\nb=yes\nc=no\n[frame]\ntype=background\nimg=tile.png\nfadetime=30\n"
               "[yes]\ntype=button\nimg=button.png\nid=1\npos=40,80\n"
               "[no]\ntype=button\nimg=button.png\nid=2\nexitcode=2\npos=140,80\n";
    }

    /// A [dialog] with a frame, and with the buttons `kYes` and `kNo` where `withButtons` is set.
    static std::string DialogLayout(bool withButtons = false) {
        // The [yes] and [no] sections are written in either case, but without `withButtons` the
        // control list does not name them.
        return "[dialog]\ncontrols=controls\n[controls]\na=frame\n" + std::string(withButtons ? "b=yes\nc=no\n" : "") +
               "[frame]\ntype=background\nimg=tile.png\n"
               "[yes]\ntype=button\nimg=button.png\nid=1\nexitcode=1\nenter=1\npos=40,80\n"
               "[no]\ntype=button\nimg=button.png\nid=2\nexitcode=2\nesc=1\npos=140,80\n";
    }

    /// Layouts for choosing a player from the list, and for adding one with the add button.
    static void WritePlayerLayouts() {
        // Appended, to keep the welcome text from SetUp. DialogLayout ends in a newline, so
        // [okbutton] starts its own line, and the font keys at the end belong to [playerlist].
        // Call this once per test, as a second call would add the sections again.
        Append("cfg/dplayas.cfg",
               DialogLayout() +
                   "[okbutton]\nimg=button.png\npos=200,80\n[addbutton]\nimg=button.png\npos=200,20\n"
                   "[playerlist]\npos=10,10\ndim=150,90\n" +
                   FontKeys());
        WriteFile("cfg/dentername.cfg",
                  DialogLayout(true) + "[textinput]\npos=20,20\ndim=200,24\nlimit=10\n" + FontKeys());
    }

    // Adds no line break of its own: start `text` with a newline if the file may not end in one.
    static void Append(const std::string& file, const std::string& text) { WriteFile(file, ReadFile(file) + text); }

    /// What a log line of a miss says after the file: " (tried " and the full path of `file` in the game folder.
    std::string Tried(const std::string& file) const { return " (tried " + GameDir().string() + "/" + file; }

    /// Starts the application with `settings`, and without a script.
    void StartGame() {
        std::string text = "[game]\nappwidth=800\nappheight=600\nappbytesperpixel=32\nwindowsdelay=0\n";
        // `settings` is read here and not again, so change it before the start. A key set by a
        // test replaces the default, as with allowloadingthread, and gives one line in the file.
        for (const auto& [key, value] : settings) text += key + "=" + std::to_string(value) + "\n";
        WriteFile("game.cfg", text);
        Start();
    }

    /// Starts the application and gives it its script, which has not run yet.
    void Launch() {
        StartGame();
        // `game` is set by now, because starting the application calls CreateApp. The fixture
        // keeps ownership of the script and hands the manager a plain pointer.
        script = std::make_unique<ShellScript>(game, Manager().GetGameTime());
        Manager().SetScript(script.get());
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            // Tests first, so a condition that already holds costs no frame; otherwise each poll
            // runs one frame and looks again.
            if (!condition()) Frame();
            return condition();
        });
    }

    /// Runs until the work of `state` has been done anew.
    ::testing::AssertionResult Reaches(int state) {
        // Entries recorded before the call do not count. As repeats are folded, waiting for the
        // state the script is already in succeeds only once it has left that state and come back.
        const auto seen = std::ssize(script->states);
        if (RunUntil([&] { return std::count(script->states.begin() + seen, script->states.end(), state) > 0; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the states were " << ::testing::PrintToString(script->states);
    }

    void OpenMenu() {
        // Launches only if the test has not, so a test that must adjust the game first can call
        // Launch itself. A failed ASSERT here ends this helper but not the calling test.
        if (!script) Launch();
        ASSERT_TRUE(Reaches(ShellState::MenuIdle));
    }

    void PlayAndReturn() {
        // Expects an open menu, as it starts with a click on its first start button, and ends with
        // the menu idle again.
        script->ButtonClicked(ShellButtonId::FirstStart, SDL_BUTTON_LEFT);
        ASSERT_TRUE(Reaches(ShellState::FirstGameState));
        script->ChangeState(ShellState::LeaveGame);
        ASSERT_TRUE(Reaches(ShellState::MenuIdle));
    }

    /// The members of the cast on the screen whose names begin like this, from the top down.
    std::vector<CastMember*> Members(const std::u16string& name) {
        std::vector<CastMember*> found = Stage().GetCastMembers();
        std::erase_if(found, [&](CastMember* member) { return !member->GetName().starts_with(name); });
        // Members at the same height come in no particular order.
        std::ranges::sort(found, {}, &CastMember::GetY);
        return found;
    }

    void ClickOn(const std::u16string& name) {
        const std::vector<CastMember*> members = Members(name);
        // The name is matched by its beginning, so one that fits several members fails here
        // instead of clicking an arbitrary one.
        ASSERT_EQ(members.size(), 1u);
        Click(members[0]->GetX() + 10, members[0]->GetY() + 10);
    }

    /// The id of the attached dialog, or 0.
    int DialogUp() { return Stage().GetDialog() ? Stage().GetDialog()->GetID() : 0; }

    /// Clicks a button of the attached dialog, once that takes input.
    void Answer(int itemId) {
        // Gives the dialog time to finish appearing, since a click made too early would be lost.
        RunFor(400);
        CastMemberDialog* dialog = Stage().GetDialog();
        ASSERT_NE(dialog, nullptr);
        const DialogItem* item = dialog->GetItemByID(itemId);
        ASSERT_NE(item, nullptr);
        // An item's position is relative to its dialog: the yes button at 40,80 is clicked at
        // 50,90 from the dialog's corner, inside its 160 by 20 picture.
        Click(dialog->GetX() + item->GetX() + 10, dialog->GetY() + item->GetY() + 10);
    }

    // With these defaults the menu loads without a thread; a test that needs one sets
    // allowloadingthread to 1 before Launch.
    std::map<std::string, int> settings{
        {"fullscreen", 0}, {"checkcpu", 0}, {"allowwebupdater", 0}, {"allowloadingthread", 0}};
    bool multiplayer = false;
    // Not owned, and null until the application is created.
    ShellGame* game = nullptr;
    std::unique_ptr<ShellScript> script;
};

}  // namespace Kv::Test
