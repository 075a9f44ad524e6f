/*
 * Drives dialogs open on the stage with simulated clicks, keys and elapsed time, and checks what
 * they report, draw and keep. A test adds items, calls Open and then acts; the dialogs lie at
 * (100, 100), so an item added at (10, 10) is hit at (115, 115). Reports hands over the calls
 * logged since it was last asked, so each check covers the steps just before it and a bare call
 * empties the log. Expected logs are joined with the + below, because the order of the calls is
 * part of what is checked.
 */
#include <set>

#include "app/AnimationManager.h"
#include "audio/Sound.h"
#include "cast/CastMemberTooltip.h"
#include "dialogs/OpenDialogFixture.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DialogInputTest = OpenDialogFixture;

// Appends second behind first, so a chain of + lists calls in the order they must arrive. first is
// a copy, which leaves the operands unchanged.
Calls operator+(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// After the 7 a set report gives item id, sub id and value: "set 7 11 2 1" says that button 2 of
// radio group 11 is on. The box was added to report at once and the radio buttons were not, so
// before OK only the box is heard of. The accepted confirmation reports every value, the box a
// second time, then the detachment and the click.
TEST_F(DialogInputTest, ConfirmReportsEveryValueThenClosesAndARefusalOnlyReportsTheClick) {
    PlainWitness& dialog = *NewDialog();
    DialogItem* box = dialog.AddCheckBox(u"Box", 10, 10, 10, false, 4, true, nullptr);
    dialog.AddRadioButton(u"A", 10, 30, 11, 1, true, false);
    DialogItem* radio = dialog.AddRadioButton(u"B", 80, 30, 11, 2, false, false);
    AddInput(dialog, 50, 12);
    DialogItem* ok = AddButton(dialog, 10, 80, 1, 0);
    Open(dialog);

    ClickOn(box);
    ClickOn(radio);
    // No input was clicked, so the text goes to one that already has the focus. The report drops
    // the spaces around it.
    Type(u" Ann ");
    EXPECT_EQ(Reports(), Both({"set 7 10 0 1"}));
    EXPECT_EQ(dialog.GetRadioSetting(0), 2);

    // A refused confirmation still passes on the click with its mouse button, 3 for the right one.
    // When the confirmation is accepted, the same click arrives with 0.
    dialog.mayClose = false;
    ClickOn(ok, SDL_BUTTON_RIGHT);
    EXPECT_EQ(Reports(), Calls{"own.validate 1"} + Both({"click 7 1 3"}));
    EXPECT_EQ(Stage().GetDialog(), &dialog);

    dialog.mayClose = true;
    ClickOn(ok, SDL_BUTTON_RIGHT);
    EXPECT_EQ(Reports(), Calls{"own.validate 1"} + Both({"set 7 10 0 1", "set 7 11 1 0", "set 7 11 2 1",
                                                         "text 7 12 0 <Ann>", "detached 7", "click 7 1 0"}));
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

TEST_F(DialogInputTest, CancelRollsBackToTheLastConfirmAndOtherButtonsJustClose) {
    PlainWitness& dialog = *NewDialog();
    DialogItem* box = dialog.AddCheckBox(u"Box", 10, 10, 10, false, 4, false, nullptr);
    dialog.AddRadioButton(u"A", 10, 30, 11, 1, true, false);
    DialogItem* radio = dialog.AddRadioButton(u"B", 80, 30, 11, 2, false, false);
    DialogItem* ok = AddButton(dialog, 10, 80, 1, 0);
    DialogItem* cancel = AddButton(dialog, 60, 80, 2, 0);
    DialogItem* other = AddButton(dialog, 110, 80, 9, 0);
    Open(dialog);
    ClickOn(box);
    ClickOn(ok);

    Reopen(dialog);
    // The second press on the radio button finds it already on. Neither press may count as
    // committed, or the cancel would leave the group at 2 instead of 1.
    for (DialogItem* item : {box, radio, radio}) ClickOn(item);
    Reports();
    ClickOn(cancel);
    EXPECT_EQ(Reports(), Both({"detached 7", "click 7 2 0"}));
    EXPECT_TRUE(dialog.GetCheckBox(10));
    EXPECT_EQ(dialog.GetActiveRadioItemSubID(11), 1);

    Reopen(dialog);
    EXPECT_EQ(ColorOf(box), kGreen);
    ClickOn(box);
    // Button 9 neither confirms nor rolls back: no value is reported, yet the box stays unticked
    // after the dialog has closed.
    ClickOn(other);
    EXPECT_EQ(Reports(), Both({"detached 7", "click 7 9 0"}));
    EXPECT_FALSE(dialog.GetCheckBox(10));
}

TEST_F(DialogInputTest, AnImageDialogGoesByExitCodes) {
    // Exit code 0 reports the click and stays open, 1 asks for confirmation, 2 rolls back and
    // closes, 3 closes and leaves the values. A refused 1 does not even report the click, unlike
    // OK in the plain dialog.
    const struct {
        int exitCode;
        bool mayClose;
        Calls reports;
        bool staysOpen, ticked;
    } cases[] = {
        {0, true, Both({"click 7 40 3"}), true, true},
        {1, false, {"own.validate 40"}, true, true},
        {1, true, Calls{"own.validate 40"} + Both({"set 7 10 0 1", "detached 7", "click 7 40 3"}), false, true},
        {2, true, Both({"detached 7", "click 7 40 3"}), false, false},
        {3, true, Both({"detached 7", "click 7 40 3"}), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        // Two of the cases leave the dialog up, so it is owned here and goes before the next one
        // opens.
        const std::unique_ptr<ImageWitness> dialog(NewDialog<ImageWitness>());
        DialogItem* box = dialog->AddCheckBox(u"Later", 10, 10, 10, false, 4, false, nullptr);
        // A box that reports at once is left out when this dialog confirms, so only box 10
        // appears; the plain dialog repeats such a box.
        dialog->AddCheckBox(u"At once", 10, 30, 11, true, 4, true, nullptr);
        dialog->InitButton(ButtonSheet(), {10, 80}, 40, c.exitCode);
        dialog->mayClose = c.mayClose;
        Open(*dialog);

        ClickOn(box);
        ClickOn(dialog->GetItemByID(40), SDL_BUTTON_RIGHT);
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(Stage().ModalDialogUp(), c.staysOpen);
        EXPECT_EQ(box->GetState(), c.ticked);
        EXPECT_FALSE(dialog->GetItemByID(40)->GetState());
    }
}

TEST_F(DialogInputTest, EnterAndEscPressTheirItems) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    // InitButton with kConfirm or kCancel is enough to bind the item to Enter or Esc. An inactive
    // item ignores its key, a hidden one still obeys it.
    dialog.InitButton(ButtonSheet(), {10, 80}, 41, CastMemberDialog::kConfirm);
    dialog.InitButton(ButtonSheet(), {60, 80}, 42, CastMemberDialog::kCancel);
    Open(dialog);
    DialogItem* ok = dialog.GetItemByID(41);

    ok->SetInactive(true);
    TapKey(SDLK_RETURN);
    EXPECT_THAT(Reports(), IsEmpty());

    ok->SetInactive(false);
    ok->SetVisible(false);
    dialog.mayClose = false;
    TapKey(SDLK_KP_ENTER);
    EXPECT_THAT(Reports(), ElementsAre("own.validate 41"));

    // An item set by hand replaces the one bound before. Its click carries 0 under own and 1 under
    // out, so the two are written out here.
    dialog.SetEnterKeyItem(AddButton(dialog, 110, 80, 43, 0));
    TapKey(SDLK_RETURN);
    EXPECT_THAT(Reports(), ElementsAre("own.click 7 43 0", "out.click 7 43 1"));

    TapKey(SDLK_ESCAPE);
    EXPECT_EQ(Reports(), Both({"detached 7"}) + (Calls{"own.click 7 42 0", "out.click 7 42 1"}));

    // Esc closes even when its item confirms and the confirmation is refused.
    Reopen(dialog);
    // mayClose is still false from above, which makes this a refusal.
    dialog.SetEscKeyItem(ok);
    TapKey(SDLK_ESCAPE);
    EXPECT_EQ(Reports(),
              Calls{"own.validate 41"} + Both({"detached 7"}) + (Calls{"own.click 7 41 0", "out.click 7 41 1"}));
}

TEST_F(DialogInputTest, AButtonFollowsThePointerAndPlaysItsSounds) {
    WriteWav("beep.wav", 10);
    Sound beep(u"beep.wav", false);
    const SoundMap sounds = {{u"over", &beep}, {u"down", &beep}, {u"up", &beep}, {u"click", &beep}};
    Sound::RegisterSounds(sounds);
    // Returns the names recorded as played since the last call, then wipes the records. They come
    // in the order of the map, not of playing, and run together, so one sound too many fails a
    // comparison as well.
    const auto played = [&] {
        std::u16string names;
        for (const auto& [name, sound] : sounds) names += Sound::CheckSoundRecords(name) ? u"" : name;
        Sound::DeleteAllSoundRecords();
        return names;
    };
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    DialogItem* button = AddButton(dialog, 10, 10, 5, 0);
    button->SetMouseOverSound(u"over");
    button->SetMouseDownSound(u"down");
    button->SetMouseUpSound(u"up");
    button->SetMouseClickSound(u"click");
    Open(dialog);

    button->SetVisible(false);
    PointAt(button);
    EXPECT_EQ(played(), u"");
    button->SetVisible(true);
    // The pointer has not moved since PointAt, so the frame alone must find the button under it.
    Frame(1);
    EXPECT_EQ(played(), u"over");
    EXPECT_EQ(ColorOf(button), kYellow);

    Press(115, 115);
    EXPECT_EQ(played(), u"down");
    EXPECT_EQ(ColorOf(button), kRed);
    // (250, 200) is off the button but inside the dialog, which spans 100 to 300 by 100 to 250.
    // The release gives the up sound and no click, and x stays at 100, because a press begun on an
    // item must not drag the dialog.
    MovePointer(250, 200);
    EXPECT_EQ(ColorOf(button), kGreen);
    Release(250, 200);
    EXPECT_EQ(played(), u"up");
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_EQ(dialog.GetX(), 100);

    Press(115, 115);
    // Drops the down sound from the records. The release on the button then plays the click sound
    // in place of the up sound.
    played();
    Release(115, 115);
    EXPECT_EQ(played(), u"click");
    EXPECT_EQ(Reports(), Both({"click 7 5 1"}));
    Sound::UnRegisterSounds(sounds);
}

TEST_F(DialogInputTest, LinksAndSlidersReportAlsoInAModelessDialogThatLetsOtherPressesPass) {
    Calls others;
    // Logs what gets past the dialog: a press on the link or slider must not, one beside the
    // modeless dialog must.
    new Spy(&Stage(), others, "behind", {0, 0, 800, 600}, 5);
    PlainWitness& dialog = *NewDialog();
    DialogItem* link = dialog.AddClickableText(u"Link", 10, 10, Color::White(), font.get(), 5);
    dialog.AddSlider(Sheet("G", 110, 10), Sheet("R", 110, 10), Sheet("W", 10, 10), 0, true, 0, 10, 40, 6);
    Open(dialog);
    dialog.SetModeless(true);

    ClickOn(link);
    EXPECT_EQ(Reports(), Both({"click 7 5 1"}));
    // The track starts at 110, so 140 is 30 along it. Less half the 10 pixel knob that is 25 of
    // the 100 pixels the knob can travel. Dragging past the end stops at 100, and a release
    // outside the dialog still ends the drag.
    Press(140, 145);
    MovePointer(400, 300);
    Release(400, 300);
    EXPECT_EQ(Reports(),
              Both({"set 7 6 25 0"}) + Calls{"own.sliderStart"} + Both({"set 7 6 100 0"}) + Calls{"own.sliderStop"});
    EXPECT_THAT(others, testing::Not(testing::Contains(testing::HasSubstr("down"))));

    Click(500, 500);
    EXPECT_THAT(others, testing::Contains("behind.click"));
}

TEST_F(DialogInputTest, TypingObeysEachInputsRules) {
    PlainWitness& dialog = *NewDialog();
    DialogItem* name = AddInput(dialog, 10, 1, u"", 4, true);
    DialogItem* address = AddInput(dialog, 40, 2);
    name->SetUppercaseOnly(true);
    Open(dialog);

    // The dash is dropped, the keypad adds 7 and the limit of four characters stops the typing
    // after c, which leaves AB7C.
    Type(u"a-b");
    TapKey(SDLK_KP7, 0, KMOD_NUM);
    Type(u"cde");
    EXPECT_EQ(name->GetText(), u"AB7C");

    TapKey(SDLK_TAB, u'\t');
    Type(u"x@yz");
    // Had the é been accepted, the backspace would have removed it and left x@yz.
    TapKey(SDLK_WORLD_0, u'é');
    TapKey(SDLK_BACKSPACE, u'\b');
    EXPECT_EQ(address->GetText(), u"x@y");
    EXPECT_TRUE(dialog.KeyDown(SDLK_WORLD_0, KMOD_NONE, 127, false));

    TapKey(SDLK_TAB, u'\t');
    EXPECT_EQ(dialog.GetFocusedInput(), name);
    ClickOn(address);
    EXPECT_EQ(dialog.GetFocusedInput(), address);

    std::set<uint32_t> caretColors;
    const int caretX = address->GetScreenX() + 8 + font->TextDim(u"x@y").w;
    // Four looks 510 ms apart must find the caret both shown and gone. The set sorts the colours,
    // so black comes first whichever phase is met first.
    for (int i = 0; i < 4; ++i) {
        RunFor(510);
        caretColors.insert(Pixel(caretX, address->GetScreenY() + 10));
    }
    EXPECT_THAT(caretColors, ElementsAre(kBlack, kWhite));
}

TEST_F(DialogInputTest, AMaskedInputTakesAPasteButRefusesACopy) {
    PlainWitness& dialog = *NewDialog();
    DialogItem* user = AddInput(dialog, 10, 1, u"ann");
    DialogItem* password = AddInput(dialog, 40, 2, u"pw", 20, false, u'*');
    Open(dialog);

    TapKey(SDLK_c, 3, KMOD_LCTRL);
    ClickOn(password);
    // Neither shortcut may copy from the masked input, or the pastes below would not bring the ann
    // copied before. 3 and 22 are the control characters of Ctrl+C and Ctrl+V.
    TapKey(SDLK_c, 3, KMOD_LCTRL);
    TapKey(SDLK_INSERT, 0, KMOD_LCTRL);
    TapKey(SDLK_v, 22, KMOD_LCTRL);
    ClickOn(user);
    TapKey(SDLK_INSERT, 0, KMOD_LSHIFT);
    EXPECT_EQ(password->GetText(), u"pwann");
    EXPECT_EQ(user->GetText(), u"annann");
}

TEST_F(DialogInputTest, ScrollControlsWorkOnlyWhileTheListCanScroll) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    DialogItem* down = AddButton(dialog, 150, 100, 4, 0);
    DialogItem* slider = dialog.AddSlider(nullptr, nullptr, nullptr, 100, false, 0, 150, 10, 50);
    dialog.SetDownArrowItem(down);
    dialog.SetSliderItem(slider);
    DialogItem* list = dialog.AddListBox({u"a", u"b"}, 0, 10, 10, 120, 80, 5, font.get(), Color::White(),
                                         Color::Black(), Color::Red(), 16);
    Open(dialog);
    // Two entries fit, so the arrow is not drawn and a click on it reports nothing.
    ClickOn(down);
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_EQ(ColorOf(down), kBlue);

    // Four entries more than fit give four scroll steps. One step takes the upright slider, which
    // has 100 at the top, a quarter of the way down to 75.
    list->SetListBoxEntries(std::vector<std::u16string>(list->GetListBoxNumLines() + 4, u"row"));
    list->ListBoxScrollDown();
    ClickOn(down);
    EXPECT_EQ(Reports(), Both({"click 7 4 1"}));
    EXPECT_EQ(slider->GetSliderValue(), 75);
}

TEST_F(DialogInputTest, ADraggedDialogIsKeptOnTheScreenAndKeepsItsPriority) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    DialogItem* button = AddButton(dialog, 10, 10, 5, 0);
    Open(dialog);
    dialog.SetPriority(-5, false);

    dialog.MoveBackOnNoReceiver(true);
    ClickOn(button);
    RunFor(400);
    EXPECT_EQ(dialog.GetRect(), Rectangle(100, 100, 200, 150)) << "a click on an item is no drag to be undone";
    dialog.MoveBackOnNoReceiver(false);

    // No item lies at (150, 150), so the dialog itself is dragged. A move of 640 by 50 would put
    // it at (740, 150), but at 200 wide on a stage of 800 it stops at 600.
    Press(150, 150);
    MovePointer(790, 200);
    Release(790, 200);
    EXPECT_EQ(dialog.GetRect(), Rectangle(600, 150, 200, 150));
    EXPECT_EQ(dialog.GetPriority(), -1);
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(DialogInputTest, APressOutsideFlashesTheEnterButtonOrDimsTheDialog) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    DialogItem* ok = dialog.AddButton(ButtonSheet(), 10, 10, 1, 1);
    Open(dialog);

    Click(700, 500);
    RunFor(100);
    EXPECT_EQ(dialog.GetAlpha(), 255 - 64);
    RunFor(150);
    EXPECT_EQ(dialog.GetAlpha(), 255);

    dialog.SetEnterKeyItem(ok);
    Click(700, 500);
    // The looks are taken at 60 ms and every 130 ms after that. Yellow at 60, 320 and 580 ms makes
    // three flashes, and the two greens at the end show that the blinking is over.
    RunFor(60);
    std::vector<uint32_t> looks;
    for (int i = 0; i < 7; ++i, RunFor(130)) looks.push_back(ColorOf(ok));
    EXPECT_THAT(looks, ElementsAre(kYellow, kGreen, kYellow, kGreen, kYellow, kGreen, kGreen));

    // Any other item blinks by vanishing, and is back when the dialog closes in mid-blink.
    DialogItem* custom = AddButton(dialog, 60, 10, 3, 3);
    dialog.SetEnterKeyItem(custom);
    Click(700, 500);
    EXPECT_EQ(ColorOf(custom), kBlue);
    TapKey(SDLK_RETURN);
    EXPECT_TRUE(custom->GetVisible());

    // A hidden Enter item blinks unseen: it stays hidden, and the dialog does not dim in its place.
    Reopen(dialog);
    custom->SetVisible(false);
    Click(700, 500);
    std::set<int> alphas;
    bool everShown = false;
    for (int i = 0; i < 20; ++i, RunFor(50)) {
        alphas.insert(dialog.GetAlpha());
        everShown |= custom->GetVisible();
    }
    EXPECT_FALSE(everShown);
    EXPECT_THAT(alphas, ElementsAre(255));
}

TEST_F(DialogInputTest, AClosingClickCancelsAnOpenDialogButNotOneThatFadesOut) {
    for (const bool anyClick : {false, true}) {
        const std::unique_ptr<ImageWitness> dialog(NewDialog<ImageWitness>());
        anyClick ? dialog->SetExitOnAnyClick(true) : dialog->DisposeOnMouseDownOutside();
        dialog->SetEscKeyItem(AddButton(*dialog, 60, 10, 2, 2));
        DialogItem* done = AddButton(*dialog, 10, 10, 3, 3);
        dialog->SetFadeOutTime(100);
        Open(*dialog);

        ClickOn(done);
        // This click falls into the fade of 100 ms that the button began and must not press the
        // Esc item. The detachment is logged when the fade ends, after the click.
        Click(700, 500);
        RunFor(100);
        EXPECT_EQ(Reports(), Both({"click 7 3 1", "detached 7"}));

        Reopen(*dialog);
        // With SetExitOnAnyClick even a click inside the dialog closes it. It counts as a press of
        // the Esc item, and no detachment is logged yet because the fade has only begun.
        anyClick ? Click(250, 200) : Click(700, 500);
        EXPECT_THAT(Reports(), ElementsAre("own.click 7 2 0", "out.click 7 2 1"));
    }
}

TEST_F(DialogInputTest, ATooltipFadesInOnceInFrontOfATopDialogAlsoDuringAPause) {
    WriteFile("tip.cfg", std::string("[font]\nfont=") + kFontPath + "\nfontsize=12\n[bodytext]\n1=Help\n");
    Open(*NewDialog<ImageWitness>(1));
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    DialogItem* button = AddButton(dialog, 10, 60, 3, 3);
    button->SetTooltipCfg(u"tip.cfg");
    Open(dialog, 0, true);

    // In the second round the alpha must be below 255 again, so the fade has to start over, and
    // the pause must not hold it up.
    for (const bool paused : {false, true}) {
        Manager().PauseMode(paused, false);
        PointAt(button);
        RunFor(100);
        CastMemberTooltip* tooltip = button->GetTooltip();
        ASSERT_NE(tooltip, nullptr);
        EXPECT_LT(tooltip->GetAlpha(), 255);
        RunFor(170);
        EXPECT_EQ(tooltip->GetAlpha(), 255);
        EXPECT_NE(Pixel(tooltip->GetX() + 2, tooltip->GetY() + 2), kBlue);
        MovePointer(290, 240);
        EXPECT_FALSE(tooltip->IsVisible());
    }

    WriteFile("other.cfg", "[bodytext]\n1=Other\n");
    button->SetTooltipCfg(u"other.cfg");
    PointAt(button);
    EXPECT_EQ(button->GetTooltip()->GetTextLine(0), u"Other");
    // The pointer still rests on the button, so the detachment alone has to hide the tooltip.
    dialog.DetachDialog();
    Frame();
    EXPECT_FALSE(button->GetTooltip()->IsVisible());
}

}  // namespace
}  // namespace Kv::Test
