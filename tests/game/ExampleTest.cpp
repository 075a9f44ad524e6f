// Plays the example's executable in a real window, as a user would.

#include <chrono>
#include <thread>

#include "cast/CastMemberButton.h"
#include "game/ExampleFiles.h"
#include "game/GameFixture.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The parameter is "allowloadingthread".
class ExampleTest : public GameFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        OpenDisplay();
        InstallExample();
        // The first start measures the processor, which a busy machine may find as slow as it likes: any result
        // chooses high detail and keeps double buffering, as the options below expect.
        Override("game.cfg", "[game]\nallowloadingthread=" + std::to_string(GetParam()) +
                                 "\ncputhreshold=-2147483648\ncpusbthreshold=-2147483648");
        // Nothing passes by itself, and the pearls are slow, so that a busy machine can play too.
        Override("cfg/splash.cfg", "[background]\ndisplaytime=600000\n[splashpages]\nsplash2displaytime=600000");
        Override("cfg/round.cfg", "[round]\nseconds=600\npearls=100\ngap=1500");
        Override("cfg/sprites/bubble.cfg", "[State20]\nMoveToTime=15000");
    }

    std::optional<KvPoint> Find(const Look& look) { return look.FindIn(*display->Capture(), window); }

    /// Throws when it does not show, because nothing that follows could work.
    KvPoint Await(
        const Look& look, const std::function<void()>& meanwhile = [] {}) {
        std::optional<KvPoint> place;
        const bool shown = WaitUntil([&] {
            meanwhile();
            place = Find(look);
            return place.has_value();
        });
        if (shown) return *place;
        Shoot("stuck");
        throw std::runtime_error("After \"" + _step + "\", what should follow did not show");
    }

    /// A dialog ignores the mouse in its first 350 ms, and nothing on the screen tells when they are over.
    void AwaitDialog(const Look& part, const std::string& shot) {
        Await(part);
        Shoot(shot);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }

    void ClickAt(int x, int y) {
        PointAt(x, y);
        Xdotool({"click", "1"});
    }

    /// Clicks once the button lights up under the pointer, which shows that the game takes input.
    void Press(const std::string& name) {
        const Look button = Look::Button(name);
        const KvPoint place = Await(button, [&] { PointAt(1, 1); });
        _step = "pointing at " + name;
        int wiggle = 0;
        Await(Look::Button(name, CastMemberButton::PointerOver),
              [&] { PointAt(place.x + button.w - 20, place.y + button.h / 2 + (wiggle ^= 1)); });
        Xdotool({"click", "1"});
        _step = "pressing " + name;
    }

    void Shoot(const std::string& name) { SaveShot(display->Capture().get(), "example-" + name); }

    std::string Saved(const std::string& file) const {
        return ReadFile(HomeDir() / "data/KorvaneExamples/bubbles" / file);
    }

    void StartAndPassTheSplash() {
        game = std::make_unique<Process>(Command{ExampleProgram()});
        ASSERT_TRUE(AwaitWindow("Bubbles"));
        _step = "the start";
        Await(Look("splash.jpg"), [&] { PointAt(1, 1); });
        Shoot("splash");
        Keys({"key", "space"});
        _step = "the splash";
        Await(Look("credits.jpg"));
        Shoot("credits");
        _step = "the extra page";
        Await(Look::Button("play"), [&] { Keys({"key", "space"}); });
    }

    void CreatePlayer() {
        Press("players");
        // An empty list asks for a name by itself.
        AwaitNameDialog();
        Keys({"type", "Ann"});
        Shoot("name");
        Keys({"key", "Return"});
        ASSERT_TRUE(WaitUntil([&] { return Saved("players.cfg").find("Ann=") != std::string::npos; }));
        AwaitDialog(Look::Button("delete"), "players");
        Press("ok");
        ASSERT_TRUE(WaitUntil([&] { return Saved("players.cfg").find("curplayer=Ann") != std::string::npos; }));
    }

    /// The name dialog covers the list's buttons, but for the bottom row.
    void AwaitNameDialog() {
        const SDL_Rect aboveBottomRow{window.x, window.y, window.w, 420};
        const Look ok = Look::Button("ok");
        ASSERT_TRUE(WaitUntil([&] { return ok.FindIn(*display->Capture(), aboveBottomRow).has_value(); }));
    }

    /// Turns the music down and high detail off, and answers where the music's knob has gone.
    KvPoint ChangeOptions() {
        Press("options");
        AwaitDialog(Look::Button("info"), "options");
        const KvPoint box = Await(_tickedBox);
        const KvPoint before = Await(_knob);
        ClickAt(box.x + _tickedBox.w / 2, box.y + _tickedBox.h / 2);
        ClickAt(before.x - 60, before.y + _knob.h / 2);
        PointAt(1, 1);

        KvPoint after = before;
        EXPECT_TRUE(WaitUntil([&] { return (after = Await(_knob)).x < before.x; }));
        Press("ok");
        EXPECT_TRUE(WaitUntil([&] { return Saved("game.cfg").find("highdetail=0") != std::string::npos; }));
        EXPECT_THAT(Saved("game.cfg"), Not(HasSubstr("musicvol=64")));
        return after;
    }

    void ReadTheRules() {
        constexpr int kPages = 3;
        Press("rules");
        for (int page = 0; page < kPages; ++page) {
            if (page > 0) Press("next");
            AwaitDialog(Look("rules.png", kPages, page), "rules" + std::to_string(page + 1));
        }
        Await(Look::Button("next", CastMemberButton::Disabled));
        Press("done");
    }

    void PopAPearl() {
        const Look pearl("pearl.png", 6);
        const auto scorePlate = [&] {
            return PictureOf(display->Capture().get(), window.x + 40, window.y + 20, 120, 30);
        };
        Await(pearl);
        const Picture noScore = scorePlate();
        EXPECT_TRUE(WaitUntil([&] {
            if (const auto place = Find(pearl)) ClickAt(place->x + pearl.w / 2, place->y + pearl.h / 4);
            return scorePlate() != noScore;
        }));
    }

    void LeaveTheRound() {
        Keys({"key", "Escape"});
        AwaitDialog(Look::Button("resume"), "pause");
        Press("menu");
    }

    void Quit() {
        Press("quit");
        EXPECT_EQ(game->Wait(), 0);
        EXPECT_THAT(GameLog("KorvaneExamples", "bubbles"), ReportsNothingLeft());
        EXPECT_THAT(ErrorsIn(GameLog("KorvaneExamples", "bubbles")), testing::IsEmpty());
    }

    const Look _knob{"knob.png"};
    const Look _tickedBox{"checkbox.png", 4, 1};
    std::string _step;
};

TEST_P(ExampleTest, ANewUserPlaysThroughAndIsRememberedAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartAndPassTheSplash());
    ASSERT_NO_FATAL_FAILURE(CreatePlayer());
    const KvPoint musicKnob = ChangeOptions();
    ReadTheRules();
    Press("play");
    PopAPearl();
    LeaveTheRound();
    Quit();
    EXPECT_THAT(Saved("Ann.plr"), testing::ContainsRegex("best=[1-9]"));
    EXPECT_THAT(Saved("game.cfg"), HasSubstr("checkcpu=0")) << "the clock is measured at the first start only";

    ASSERT_NO_FATAL_FAILURE(StartAndPassTheSplash());
    Press("options");
    AwaitDialog(Look::Button("info"), "options-again");
    EXPECT_NEAR(Await(_knob).x, musicKnob.x, 3);  // A volume is rounded on its way to the file and back.
    EXPECT_FALSE(Find(_tickedBox));
    Press("ok");
    // Nobody is asked who plays.
    Press("play");
    Await(Look("pearl.png", 6));
    LeaveTheRound();
    Quit();
}

INSTANTIATE_TEST_SUITE_P(LoadingThreads, ExampleTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace Kv::Test
