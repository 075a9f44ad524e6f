// These tests do most of their work under the address sanitizer.

#include <memory>

#include "cast/CastFixture.h"
#include "cast/listeners/DraggingListener.h"
#include "cast/listeners/InputCatcher.h"
#include "cast/listeners/Receiver.h"
#include "cast/listeners/RemoveListener.h"
#include "foundation/CueListener.h"

namespace Kv::Test {
namespace {

/// Every listener at once. Each call is a chance to do harm.
struct Audience : CueListener, DraggingListener, RemoveListener, Receiver, InputCatcher {
    using CueListener::Cue;
    void Cue(CastMember*, int, int) override { chance(); }
    void StartDragging(CastMember*) override { chance(); }
    void EndDragging(CastMember*, bool) override { chance(); }
    void OnDrag(CastMember*) override { chance(); }
    void Remove(CastMember*, bool) override { chance(); }
    bool ReceiverContains(int, int) override { return chance(), true; }
    bool ReceiverAccepts(CastMember*, bool dropped) override { return chance(), !dropped; }
    void ReceiverMoveEnded(CastMember*) override { chance(); }
    void MouseDown(int, int, int, bool) override { chance(); }
    void MouseUp(int, int, int, bool) override { chance(); }
    void MouseDrag(int, int, bool) override { chance(); }
    void MouseHover(int, int, bool) override { chance(); }
    void NoReceiverAccepts(CastMember*, bool, bool) override { chance(); }

    std::function<void()> chance;
};

enum class Harm { Delete, SafeDelete, RemoveAll, DestroyAll, Resort, DeleteCast };

class CastLifetimeTest : public CastFixture, public ::testing::WithParamInterface<Harm> {
protected:
    void SetUp() override { Start({.width = 320, .height = 240}); }

    /// Plays a scene in which every kind of callback occurs, and does the harm in callback number `when`. False when
    /// there are not that many.
    bool Play(int when) {
        int chances = 0;
        audience.chance = [&] {
            if (chances++ == when) DoHarm();
        };
        Populate();
        for (const auto& step : Steps()) {
            if (cast) step();
        }
        cast.reset();
        for (CastMember* removed : members) delete removed;
        return chances > when;
    }

private:
    void Populate() {
        cast = std::make_unique<Cast>(&Manager(), nullptr);
        cast->AddReceiver(&audience);
        cast->SetInputCatcher(&audience);
        dialog = new SpyDialog(cast.get(), calls, "dialog", {200, 150, 50, 50}, 1);
        auto* card = new Spy(cast.get(), calls, "card", {10, 10, 50, 50}, 2);
        auto* button = new Spy(cast.get(), calls, "button", {100, 10, 50, 50}, 3);
        card->AllowDragging(true);
        button->AllowClicks(true);
        dialog->takes = false;

        members = {dialog.Get(), card, button};
        for (Spy* member : members) {
            member->reaction = [this](const std::string&) { audience.chance(); };
            member->notesSteps = true;
            member->SetCueListener(&audience);
            member->SetDraggingListener(&audience);
            member->SetRemoveListener(&audience);
        }
    }

    std::vector<std::function<void()>> Steps() {
        return {
            [&] { cast->MouseMove(20, 20); },
            [&] { cast->MouseHover(20, 20); },
            [&] { cast->MouseMove(110, 20); },
            [&] { cast->MouseHoverEnded(110, 20, true); },
            [&] { cast->MouseDown(110, 20, 1); },
            [&] { cast->MouseUp(110, 20, 1); },
            [&] { cast->MouseDown(20, 20, 1); },
            [&] { cast->MouseDrag(20, 120); },
            [&] { cast->MouseUp(20, 120, 1); },
            [&] { StartEffects(); },
            [&] { RunFrames(4); },
            [&] { cast->JoystickButtonDown(110, 20, 1); },
            [&] { cast->JoystickMove(110, 20, 0, 0, 0, 0); },
            [&] { cast->JoystickMove(20, 20, 0, 0, 0, 0); },
            [&] { cast->JoystickTriggerMove(0, 0, 0, 0); },
            [&] { cast->KeyDown(SDLK_a, KMOD_NONE, u'a', true); },
            [&] { cast->BroadcastToMembers(nullptr, u"hello", 1); },
            [&] { cast->OnPause(); },
            [&] { cast->OnResume(); },
            [&] { cast->AdjustPauseTimes(1); },
            [&] { cast->MouseDown(110, 20, 1); },
            [&] { cast->AttachDialog(dialog.Get(), false, false); },
            [&] { Clock::Step(350); },
            [&] { cast->MouseMove(210, 160); },
            [&] { cast->MouseDown(210, 160, 1); },
            [&] { cast->MouseUp(210, 160, 1); },
            [&] { cast->AttachDialog(nullptr, false, false); },
            [&] { cast->ForceDialogsDispose(true); },
            [&] { cast->MouseHover(110, 20); },
            [&] { cast->MouseDown(110, 20, 1); },
            [&] { cast->Stop(); },
            [&] { cast->RemoveAll(); },
            [&] { RunFrames(2); },
        };
    }

    void StartEffects() {
        for (const Weak<Spy>& member : members) {
            if (!member) continue;
            member->SetMoveCue();
            member->SetTimeCue(50);
            member->FadeOut(100, 50, &audience);
            member->RotateTo(360, 50, &audience);
        }
    }

    void RunFrames(int count) {
        for (int frame = 1; frame <= count && cast; ++frame) {
            cast->Animate(Manager().GetFrameTime() + 200 * frame, false, 0);
            if (cast) cast->EndAnimationCycle();
        }
    }

    void DoHarm() {
        if (!cast) return;
        switch (GetParam()) {
            case Harm::Delete:
                for (CastMember* member : members) delete member;
                break;
            case Harm::SafeDelete:
                for (CastMember* member : members) cast->SafeDelete(member);
                break;
            case Harm::Resort:
                for (CastMember* member : members) {
                    if (member) member->SetPriority(10 - member->GetPriority(), false);
                }
                break;
            case Harm::RemoveAll: cast->RemoveAll(); break;
            case Harm::DestroyAll: cast->DestroyCastMembers(nullptr); break;
            case Harm::DeleteCast: cast.reset(); break;
        }
    }

    Audience audience;
    std::unique_ptr<Cast> cast;
    std::vector<Weak<Spy>> members;
    Weak<SpyDialog> dialog;
};

TEST_P(CastLifetimeTest, AnyCallbackMayDoItsWorst) {
    int when = 0;
    while (Play(when)) ++when;
    EXPECT_GT(when, 60) << "the scene no longer reaches its callbacks";
}

INSTANTIATE_TEST_SUITE_P(Harms, CastLifetimeTest,
                         ::testing::Values(Harm::Delete, Harm::SafeDelete, Harm::RemoveAll, Harm::DestroyAll,
                                           Harm::Resort, Harm::DeleteCast));

using CastDeletionTest = CastFixture;

TEST_F(CastDeletionTest, MemberDeletedDuringAPressDragOrHoverLeavesTheCastUsable) {
    AddSpy("other", 9, {300, 300, 50, 50});
    for (const bool dragged : {false, true}) {
        for (const bool safely : {false, true}) {
            Spy* member = AddSpy("doomed");
            member->AllowDragging(dragged);
            MovePointer(110, 110);
            Press(110, 110);
            RunFor(1100);
            safely ? Stage().SafeDelete(member) : delete member;
            Frame();
            Heard();

            Click(310, 310);
            EXPECT_EQ(Heard(), (Calls{"other.down 310 310 1", "other.up 310 310 1", "other.click"}));
            EXPECT_TRUE(MatchesFullRepaint());
        }
    }
}

TEST_F(CastDeletionTest, MemberMayDeleteItselfWhilePainting) {
    struct Vanishing : Tile {
        using Tile::Tile;
        void Paint(Canvas*, Rectangle*) override { delete this; }
    };
    new Tile(&Stage(), {10, 10, 20, 20}, 1, kRed);
    const Weak<CastMember> vanishing = new Vanishing(&Stage(), {10, 10, 200, 20}, 2);
    Frame();
    EXPECT_FALSE(vanishing);
    EXPECT_EQ(Pixel(10, 10), kRed);
}

}  // namespace
}  // namespace Kv::Test
