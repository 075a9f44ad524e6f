// Long runs of the example, chiefly for the address sanitizer. GTEST_RANDOM_SEED=N gives other random input.

#include <iostream>
#include <map>
#include <set>

#include "Bubble.h"
#include "audio/Channel.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "game/LiveHeap.h"
#include "game/RandomInput.h"
#include "game/SoakFixture.h"

namespace Kv::Test {
namespace {

// The round's dialogs, and their items in cfg/round.cfg.
constexpr int kRoundDialog = 100;
constexpr int kResumeButton = 3;
constexpr int kAgainButton = 4;
constexpr int kMenuButton = 5;

SDL_Rect AreaOf(CastMemberDialog& dialog, DialogItem& item) {
    const Rectangle& painted = item.GetPaintRect();
    return MakeSdlRect(dialog.GetX() + painted.x, dialog.GetY() + painted.y, painted.w, painted.h);
}

void ExpectNoGrowth(const LiveHeap& early, const LiveHeap& late, int64_t spareBytes, int64_t spareBlocks) {
    constexpr int64_t kAllocatorCacheBytes = int64_t{256} * 1024;

    ASSERT_TRUE(early.samples > 0 && late.samples > 0);
    std::cout << "The heap went from " << early.bytes << " to " << late.bytes << " bytes, and gained "
              << late.blocks - early.blocks << " blocks\n";
    EXPECT_LE(late.bytes - early.bytes, spareBytes + (LiveHeap::IsExact() ? 0 : kAllocatorCacheBytes));
    EXPECT_LE(late.blocks - early.blocks, spareBlocks);
}

/// Where random input has led. A screen keeps what it has loaded, so the heap is compared only once all have been
/// seen, and a tour that is slow to find them goes on for longer.
struct Tour {
    static constexpr int kLeastEvents = 100'000;
    static constexpr int kMostEvents = 200'000;
    static constexpr int kSampledEvents = 10'000;

    void See(const std::string& name) {
        if (name == screen) return;
        ++visits[screen = name];
        lastChange = events;
        if (unseen.erase(name)) lastDiscovery = events;
    }

    int End() const {
        return unseen.empty() ? std::max(kLeastEvents, lastDiscovery + 3 * kSampledEvents) : kMostEvents;
    }
    bool IsOver() const { return events >= End(); }

    LiveHeap* HeapToSample() {
        if (screen != "menu" || !unseen.empty()) return nullptr;
        if (events < lastDiscovery + kSampledEvents) return &early;
        return events > End() - kSampledEvents ? &late : nullptr;
    }

    std::set<std::string> unseen = {"splash",  "menu",        "players",       "new player", "delete player",
                                    "options", "high detail", "tell a friend", "mail sent",  "rules",
                                    "offer",   "round",       "paused",        "result",     "exit"};
    std::map<std::string, int> visits;
    std::string screen;
    int events = 0;
    int lastChange = 0;
    int lastDiscovery = 0;
    LiveHeap early;
    LiveHeap late;
};

/// The parameter allows loading threads.
class SoakTest : public SoakFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SoakFixture::SetUp();
        Set("allowloadingthread", GetParam());
    }

    /// Sounds play in real time, so how many channels the mixer would grow to depends on the machine.
    static void RemoveChance(unsigned seed) {
        Korvane::SetSeed(seed);
        Channel::Allocate(Channel::kMaxGrowth);
    }

    void Answer(int itemId) {
        ASSERT_TRUE(RunUntil([&] { return Stage().GetDialog() && !Stage().GetDialog()->Fading(); }));
        Frame(1000);  // A new dialog ignores clicks for a moment.
        CastMemberDialog* dialog = Stage().GetDialog();
        ASSERT_TRUE(dialog->GetItemByID(itemId)) << itemId;
        const SDL_Rect area = AreaOf(*dialog, *dialog->GetItemByID(itemId));
        Click(area.x + area.w / 2, area.y + area.h / 2);
    }

    /// From the menu to the menu. A `whole` round runs out of time and is started again before it is left.
    void PlayRound(bool whole) {
        ASSERT_TRUE(PressPlay());
        Frame(1000);
        Frame(kLongFrameMs);
        if (const std::vector<Bubble*> bubbles = Visible<Bubble>(); !bubbles.empty()) ClickOn(*bubbles.front());
        if (whole) {
            Frame(60'000);
            ASSERT_NO_FATAL_FAILURE(Answer(kAgainButton));
            ASSERT_TRUE(Reaches(ShellState::FirstGameState));
            ASSERT_FALSE(Stage().GetDialog());
        }
        TapKey(SDLK_ESCAPE);
        ASSERT_NO_FATAL_FAILURE(Answer(kMenuButton));
        ASSERT_TRUE(Reaches(ShellState::MenuIdle));
    }

    std::vector<SDL_Rect> Targets() {
        std::vector<SDL_Rect> targets;
        if (CastMemberDialog* dialog = Stage().GetDialog()) {
            for (DialogItem* item : dialog->GetItems()) {
                const int type = item->GetType();
                const bool decoration = type == ItemType::Text || type == ItemType::TextBox || type == ItemType::Image;
                if (!decoration) targets.push_back(AreaOf(*dialog, *item));
            }
            return targets;
        }
        const auto add = [&](CastMember* member) {
            targets.push_back(MakeSdlRect(member->GetX(), member->GetY(), member->GetW(), member->GetH()));
        };
        std::ranges::for_each(Visible<CastMemberButton>(), add);
        std::ranges::for_each(Visible<Bubble>(), add);
        return targets;
    }

    std::string ScreenName() {
        static const std::map<int, std::string> kDialogs = {
            {ShellDialogId::PlayAs, "players"},
            {ShellDialogId::EnterName, "new player"},
            {ShellDialogId::DeleteName, "delete player"},
            {ShellDialogId::Options, "options"},
            {ShellDialogId::Rules, "rules"},
            {ShellDialogId::HighDetail, "high detail"},
            {ShellDialogId::TellAFriend, "tell a friend"},
            {ShellDialogId::MailConfirmation, "mail sent"},
            {ShellDialogId::UpdateOffer, "offer"},
            {ShellDialogId::PromotionOffer, "offer"},
        };
        if (CastMemberDialog* dialog = Stage().GetDialog()) {
            if (dialog->GetID() != kRoundDialog) return kDialogs.at(dialog->GetID());
            return dialog->GetItemByID(kResumeButton) ? "paused" : "result";
        }
        if (Shows(ShellState::MenuIdle)) return "menu";
        if (Shows(ShellState::FirstGameState)) return "round";
        if (Shell().GetState() == ShellState::Exit) return "exit";
        return Shell().playersConfig ? "between" : "splash";
    }

    /// Lets the frame's threads end without taking any of the game's time, so that a seed always gives the same run.
    void RepeatableFrame(uint32_t ms) {
        const uint32_t end = Clock::Ticks() + ms;
        Frame(ms);
        WaitUntil([&] { return !RequestIsRunning(); });
        Shell().WaitOnThreads();
        Clock::Freeze(end);
    }

    /// The shell keeps closed dialogs, and which ones is a matter of chance.
    void SampleWithoutDialogs(LiveHeap& heap) {
        const auto retire = [](auto&... dialogs) { (dialogs.Reset(), ...); };
        AppScript& shell = Shell();
        retire(shell.enterNameDialog, shell.deleteNameDialog, shell.playAsDialog, shell.highDetailDialog,
               shell.tellAFriendDialog, shell.optionsDialog, shell.rulesDialog);
        heap.Sample();
    }

    /// The game's own way out has ended on a black screen.
    void TakeBackAQuit() {
        if (std::exchange(Application::quit, false) && Shell().GetState() == ShellState::Exit) {
            Shell().ChangeState(ShellState::Menu);
        }
    }
};

TEST_P(SoakTest, RandomInputGetsEverywhereAndLeavesNothingBehind) {
    constexpr int kMostEventsOnOneScreen = 5000;
    const unsigned seed = 2 * GTEST_FLAG_GET(random_seed) + GetParam();

    Override("cfg/doptions.cfg", "[use]\ntellafriend=1");
    Clock::Freeze(UINT32_MAX - 100'000);  // The ticks wrap early in the run.
    ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? "ood*nowhere*A newer one*" : "promo*<B>More</B> bubbles*nowhere*"));
    RemoveChance(seed);

    Tour tour;
    const auto runFrame = [&](uint32_t ms) {
        RepeatableFrame(ms);
        tour.See(ScreenName());
        if (LiveHeap* heap = tour.HeapToSample()) SampleWithoutDialogs(*heap);
        TakeBackAQuit();
    };
    const auto takesText = [&] { return Stage().GetDialog() && Stage().GetDialog()->GetFocusedInput(); };
    RandomInput input(seed, {runFrame, [&] { return Targets(); }, takesText});
    while (!tour.IsOver()) {
        input.Act();
        tour.events = input.Events();
        ASSERT_LT(tour.events - tour.lastChange, kMostEventsOnOneScreen) << "Stuck on " << tour.screen;
    }

    std::cout << tour.events << " events made these visits: " << testing::PrintToString(tour.visits) << "\n";
    ASSERT_THAT(tour.unseen, testing::IsEmpty());
    // The players that were made, and the mails that the server has kept, take some room.
    ExpectNoGrowth(tour.early, tour.late, int64_t{128} * 1024, 150);
    ExpectACleanExit();
}

TEST_P(SoakTest, TwoHundredRoundsLeaveNothingBehind) {
    constexpr int kRounds = 200;
    constexpr int kSampled = 20;

    AddPlayer();
    ASSERT_NO_FATAL_FAILURE(Launch("news*The pearls are back*"));
    RemoveChance(1);
    ASSERT_TRUE(WaitUntil([&] { return !RequestIsRunning(); }));
    ASSERT_TRUE(Reaches(ShellState::MenuIdle));

    LiveHeap early;
    LiveHeap late;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_NO_FATAL_FAILURE(PlayRound(round % 5 == 0)) << "round " << round;
        Shell().WaitOnThreads();
        if (round >= kSampled && round < 2 * kSampled) early.Sample();
        if (round >= kRounds - kSampled) late.Sample();
    }

    // Far less than one block, however small, for each round.
    ExpectNoGrowth(early, late, 2048, 20);
    ExpectACleanExit();
}

INSTANTIATE_TEST_SUITE_P(LoadingThreads, SoakTest, testing::Bool());

}  // namespace
}  // namespace Kv::Test
