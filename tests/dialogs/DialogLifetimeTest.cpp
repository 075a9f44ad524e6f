/*
 * Ends, deletes and damages open dialogs at awkward moments and checks that input goes on to where
 * it belongs. Dialogs and their listener write what they hear to a log that Reports hands over and
 * empties, while a spy behind them records the clicks that reach the scene. Weak handles tell
 * whether a dialog still exists after an ending. Once the last dialog is gone, a click has to
 * reach the spy exactly once.
 */
#include <algorithm>
#include <array>

#include "dialogs/OpenDialogFixture.h"

namespace Kv::Test {
namespace {

using testing::IsEmpty;

class DialogLifetimeTest : public OpenDialogFixture {
protected:
    // A small screen, because these tests run many frames.
    void SetUp() override {
        Start({.width = 320, .height = 260});
        font = std::make_unique<Font>(kFontFile, 14);
        // The spy covers the whole screen, so a click that no dialog takes lands on it wherever it
        // falls.
        new Spy(&Stage(), _behind, "behind", {0, 0, 320, 260}, 5);
    }

    bool PressesReachTheScene() {
        Frame(kGuardMs);
        _behind.clear();
        Click(10, 10);
        return std::ranges::count(_behind, "behind.click") == 1;
    }

    /// Whether the dialog, whose first item is a button that only reports, takes both the pointer and the keys.
    bool IsUsable(CastMemberDialog& dialog) {
        Frame(kGuardMs);
        // Empties the log first. The click and Return are then reported twice each, by the dialog
        // itself and by its listener, which makes 4. The dialog needs its first item set as the
        // Enter key's item.
        Reports();
        ClickOn(dialog.GetItems().front());
        TapKey(SDLK_RETURN);
        return Reports().size() == 4;
    }

private:
    Calls _behind;
};

TEST_F(DialogLifetimeTest, StackedDialogsEndInAnyWayAndOrderWithoutBlockingInput) {
    struct Ending {
        const char* name;
        std::function<void(CastMemberDialog&)> apply;
    };
    const Ending endings[] = {
        {"close", [](CastMemberDialog& d) { d.DetachDialog(); }},
        {"close twice", [](CastMemberDialog& d) { d.DetachDialog(), d.DetachDialog(); }},
        {"close hidden", [](CastMemberDialog& d) { d.Hide(), d.DetachDialog(); }},
        {"time out", [](CastMemberDialog& d) { d.ChangeState(2); }},
        {"delete", [](CastMemberDialog& d) { delete &d; }},
        {"delete closing", [](CastMemberDialog& d) { d.DetachDialog(), delete &d; }},
        {"delete safely", [&](CastMemberDialog& d) { Stage().SafeDelete(&d); }},
        {"remove", [&](CastMemberDialog& d) { Stage().Remove(&d, false); }},
    };
    Image* back = Sheet("B", 60, 40, false);
    Image* button = ButtonSheet();

    const auto play = [&](int fade, int first, const Ending& firstEnding, const Ending& secondEnding) {
        SCOPED_TRACE(Call(std::string(firstEnding.name) + ", " + secondEnding.name, fade, first));
        std::array<Weak<CastMemberDialog>, 2> dialogs;
        for (int top = 0; top < 2; ++top) {
            auto* dialog = new ImageWitness(calls, "own", &Stage(), top, nullptr, &listener);
            dialog->InitBackground(back, false);
            dialog->SetEnterKeyItem(dialog->AddButton(button, 10, 10, 5, 0));
            dialog->SetFadeOutTime(fade);
            dialog->Show(0, 0, 100 + 100 * top, 100, top, 0);
            dialogs[top] = dialog;
        }
        const auto end = [&](int which, const Ending& ending) {
            ending.apply(*dialogs[which]);
            // One frame lets the ending take effect, and the next lasts as long as the fade-out.
            Frame();
            Frame(fade);
        };

        end(first, firstEnding);
        EXPECT_TRUE(IsUsable(*dialogs[1 - first]));
        EXPECT_FALSE(PressesReachTheScene());
        end(1 - first, secondEnding);
        EXPECT_EQ(Stage().GetDialog(), nullptr);
        EXPECT_TRUE(PressesReachTheScene());
        // A handle whose dialog is gone reads as null, and deleting null does nothing, so this
        // removes just the dialogs that their ending left alive.
        for (CastMemberDialog* dialog : dialogs) delete dialog;
    };
    // Eight endings in pairs, two orders and two fades make 8 * 8 * 2 * 2 = 256 rounds.
    for (const int fade : {0, 50}) {
        for (const int first : {0, 1}) {
            for (const Ending& a : endings) {
                for (const Ending& b : endings) play(fade, first, a, b);
            }
        }
    }
}

TEST_F(DialogLifetimeTest, ALowerDialogThatTimesOutLeavesTheTopOneAttached) {
    ImageWitness* lower = NewDialog<ImageWitness>(1);
    ImageWitness* top = NewDialog<ImageWitness>(2);
    lower->Show(0, 1200, 0, 0, false, 0);
    top->Show(0, 1500, 50, 50, true, 0);

    // Stops between the two limits: the lower dialog ended at 1200 ms, the top one would at 1500.
    RunFor(1300);
    EXPECT_EQ(Reports(), Both({"timesUp 1", "detached 1"}));
    EXPECT_EQ(Stage().GetDialog(), top);

    delete top;
    EXPECT_TRUE(PressesReachTheScene());
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(DialogLifetimeTest, ARefusedDialogIsNeitherSeenNorHeard) {
    ImageWitness* first = NewDialog<ImageWitness>(1);
    ImageWitness* refused = NewDialog<ImageWitness>(2);
    refused->Move(0, 0, false);
    // The button lies over the point (10, 10) that is clicked and read below, so a refused dialog
    // that was drawn or took input would show.
    AddButton(*refused, 0, 0, 5, 0);
    Open(*first);
    Open(*refused, 500);
    delete first;

    RunFor(1000);
    EXPECT_TRUE(PressesReachTheScene());
    EXPECT_EQ(Pixel(10, 10), kWhite);
    EXPECT_THAT(Reports(), IsEmpty());
}

// Each harm is done in turn at every report of a session that uses every kind of item.
TEST_F(DialogLifetimeTest, AListenerMayDoAnyHarmInAnyReport) {
    const std::function<void(CastMemberDialog&)> harms[] = {
        [](CastMemberDialog& d) { delete &d; },
        [&](CastMemberDialog& d) { Stage().SafeDelete(&d); },
        [](CastMemberDialog& d) { d.Clear(); },
        [](CastMemberDialog& d) { d.DetachDialog(); },
        [](CastMemberDialog& d) {
            // Walks a copy, because each removal changes the list.
            for (DialogItem* item : std::vector(d.GetItems())) d.RemoveElementFromItems(item);
        },
        [](CastMemberDialog& d) {
            // Twenty new items can make the list move its storage while the dialog is still
            // walking it.
            for (int i = 0; i < 20; ++i) d.AddLine(0, 0, 1, 1);
        },
    };
    Image* track = Sheet("G", 110, 10);

    // Plays one session and returns whether it reached the report numbered harmedReport, counted
    // from 0. The loops below raise that number until a session ends without the harm.
    const auto session = [&](auto* dialog, const auto& harm, int harmedReport, bool byKey) {
        const Weak<CastMemberDialog> alive = dialog;
        dialog->AddCheckBox(u"Box", 0, 0, 10, false, 4, true, nullptr);
        dialog->AddRadioButton(u"A", 0, 20, 11, 1, false, true);
        dialog->AddSlider(track, track, nullptr, 0, true, 0, 0, 40, 12);
        dialog->AddClickableText(u"Link", 0, 60, Color::White(), font.get(), 13);
        dialog->AddListBox({u"a"}, 0, 0, 80, 60, 18, 14, font.get(), {}, {}, {}, 16);
        dialog->SetEnterKeyItem(AddButton(*dialog, 0, 100, 1, 1));
        AddInput(*dialog, 125, 15);
        Open(*dialog);

        int reports = 0;
        listener.afterReport = dialog->afterReport = [&] {
            // The counter passes harmedReport once, so the harm is done a single time, while the
            // dialog still exists.
            if (reports++ == harmedReport) harm(*alive);
        };
        // Five clicks, 20 apart like the items, go from the check box to the list; the button
        // follows.
        for (int y = 105; y < 200; y += 20) Click(105, y);
        byKey ? TapKey(SDLK_RETURN) : Click(105, 205);
        // The callback refers to locals of this call, so the listener must not keep it after the
        // return.
        listener.afterReport = nullptr;
        delete alive.Get();
        EXPECT_TRUE(PressesReachTheScene());
        return reports > harmedReport;
    };
    for (const auto& harm : harms) {
        int report = 0;
        while (session(NewDialog(), harm, report, report % 2 == 0)) ++report;
        // Shows that the sessions did report, so the loop cannot pass by ending at once.
        EXPECT_GT(report, 20);
        for (report = 12; session(NewDialog<ImageWitness>(), harm, report, false);) ++report;
    }
}

TEST_F(DialogLifetimeTest, AListenerThatDeletesTheDetachedDialogStillHearsTheButton) {
    PlainWitness* dialog = NewDialog();
    DialogItem* button = AddButton(*dialog, 10, 10, 9, 0);
    Open(*dialog);
    // The exchange leaves null behind, so the click report that follows deletes nothing.
    listener.afterReport = [&] { delete std::exchange(dialog, nullptr); };

    ClickOn(button);
    EXPECT_THAT(Reports(), testing::ElementsAre("own.detached 7", "out.detached 7", "out.click 7 9 0"));
}

TEST_F(DialogLifetimeTest, ARemovedItemLeavesEveryRole) {
    PlainWitness& dialog = *NewDialog();
    DialogItem* input = AddInput(dialog, 10, 3);
    DialogItem* list = dialog.AddListBox({u"a"}, 0, 10, 40, 60, 18, 4, font.get(), {}, {}, {}, 16);
    dialog.SetButtonImages(ButtonSheet(), ButtonSheet());
    dialog.Show(CastMemberDialog::kOkAndCancelButtons, 0, 50, 50, false);
    RunFor(kGuardMs);
    DialogItem* ok = dialog.GetItemByID(1);
    dialog.SetEnterKeyItem(ok);
    dialog.SetEscKeyItem(ok);
    // Kept as a point because the button may be gone once ChangeToOKButton has run. The press
    // holds it down, and neither the release nor Return or Escape may report anything afterwards.
    const KvPoint place = On(ok);
    Press(place.x, place.y);

    dialog.ChangeToOKButton();
    dialog.RemoveElementFromItems(input);
    dialog.RemoveElementFromItems(list);
    Release(place.x, place.y);
    for (const SDLKey key : {SDLK_RETURN, SDLK_ESCAPE, SDLK_TAB, SDLK_a}) TapKey(key, u'a');
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_EQ(dialog.GetListboxItem(), nullptr);
    EXPECT_EQ(dialog.GetFocusedInput(), nullptr);
    EXPECT_EQ(Pixel(place.x, place.y), kBlue);
}

}  // namespace
}  // namespace Kv::Test
