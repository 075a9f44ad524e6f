/*
 * Drives cast member dialogs, image dialogs and popups on the fixture's stage and compares what
 * they report and paint with exact values. A test usually builds a dialog, adds its items, shows
 * it, moves the clock on with RunFor or Frame, and then reads Reports() or single pixels.
 * Reports() hands over what was heard since it was last read, so the order of these reads is part
 * of a test. Entries starting with "own." come from the dialog's overrides and those with "out."
 * from its separate listener; Both() expects the two. The painting tests run at each of two colour
 * depths.
 */
#include "dialogs/CastMemberPopupDialog.h"
#include "dialogs/DialogAttributes.h"
#include "dialogs/OpenDialogFixture.h"
#include "foundation/ConfigFile.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DialogTest = OpenDialogFixture;
constexpr int kCentered = CastMemberDialog::kCentered;

// Building

TEST_F(DialogTest, RefusesItemsThatLackWhatTheyNeed) {
    // With no attributes given, the dialog has no font or check box sheet to fall back on, so an
    // item must bring its own.
    CastMemberDialog dialog(&Stage(), 1, nullptr, nullptr);
    const Color color;
    // The typed null picks the overloads that take an Image*, not the ones that load an image by
    // file name.
    Image* const none = nullptr;
    // The braced list is evaluated from left to right before the loop starts, so all the adds have
    // run by the first check.
    for (DialogItem* refused : {
             dialog.AddText(u"No font", 10),
             dialog.AddClickableText(u"No font", 0, 0, color, nullptr, 1),
             dialog.AddTextBox(u"", 0, 0, color, font.get(), 1, {50, 50}, 0, 1),
             dialog.AddCheckBox(u"No image", 0, 0, 1, true, 0, color, font.get(), false, none, 0),
             dialog.AddCheckBox(u"", 0, 0, 1, true, 0, color, font.get(), false, BoxSheet(), 0),
             dialog.AddRadioButton(u"No font", 0, 0, 1, 1, true, color, nullptr, false, BoxSheet()),
             dialog.AddImage(none, 0, 0, 1, 0, false, 1, 1, 0),
             dialog.AddButton(none, 0, 0, 1, 1),
             dialog.AddIcon(0),
         }) {
        EXPECT_EQ(refused, nullptr);
    }

    // Text inputs and list boxes are accepted without a font. They are kept apart from the other
    // items, which is why GetItems() is still empty after both adds, and adding an input does not
    // give it the focus.
    EXPECT_NE(dialog.AddTextInput(u"", 0, 0, 90, 20, 1, nullptr, color, color, 9, false, 0), nullptr);
    DialogItem* list = dialog.AddListBox({u"a"}, 0, 0, 0, 90, 20, 2, nullptr, color, color, color, 16);
    EXPECT_EQ(dialog.GetListboxItem(), list);
    EXPECT_EQ(dialog.GetFocusedInput(), nullptr);
    EXPECT_THAT(dialog.GetItems(), IsEmpty());

    // An empty clickable text becomes a single space. The bold style is set first to show that
    // building the item leaves the caller's font as it was.
    font->SetStyle(Font::Bold);
    EXPECT_EQ(dialog.AddClickableText(u"", 0, 0, color, font.get(), 1)->GetText(), u" ");
    EXPECT_EQ(font->GetStyle(), Font::Bold);
}

// An image passed in by pointer stays with the caller, while one loaded by name belongs to its
// item. The weak pointers tell the two apart, since they turn null when their image is destroyed.
TEST_F(DialogTest, ImagesLoadedByNameDieWithTheirItems) {
    WritePng("art.png", SolidPicture(40, 10, 'R'));
    CastMemberDialog dialog(&Stage(), 1, nullptr, nullptr);
    Image* borrowed = ButtonSheet();
    dialog.AddButton(borrowed, 0, 0, 1, 1);
    dialog.AddButton(u"art.png", 0, 0, 1, 1);
    dialog.AddCustomButton(u"art.png", 0, 0, 1, 2, 1);
    dialog.AddImage(u"missing.png", 0, 0, 1, 0, false, 1, 1, 0);
    dialog.AddSlider(u"art.png", u"art.png", u"art.png", 0, true, 0, 0, 0, 1);
    std::vector<Weak<Image>> images;
    for (DialogItem* item : dialog.GetItems()) images.emplace_back(item->GetImage());
    // No pointer is null yet, so even the item made from missing.png holds an image. Without this
    // check, the nulls after Clear() would prove nothing.
    EXPECT_EQ(std::ranges::count(images, nullptr, &Weak<Image>::Get), 0);

    dialog.Clear();
    EXPECT_THAT(images, ElementsAre(borrowed, nullptr, nullptr, nullptr, nullptr));
}

// An entry reads: dialog id, item id, sub id, new state. Adding a radio button that is already
// selected reports too, hence "set 7 11 1 1" comes first. Setting box 10 to true twice gives one
// entry, the unknown id 99 gives none, and moving the selection from A to B reports B alone.
TEST_F(DialogTest, ItemsSetFromCodeReportAtOnceWhenImmediate) {
    PlainWitness& dialog = *NewDialog();
    dialog.AddCheckBox(u"Box", 0, 0, 10, false, 4, true, nullptr);
    dialog.AddRadioButton(u"A", 0, 20, 11, 1, true, true);
    dialog.AddRadioButton(u"B", 0, 40, 11, 2, false, true);
    dialog.UpdateCheckbox(10, true);
    EXPECT_TRUE(dialog.GetCheckBox(10));
    dialog.SetCheckBox(10, true);
    dialog.SetCheckBox(10, false);
    dialog.SetCheckBox(99, true);
    dialog.UpdateRadioButton(11, 2, true);
    EXPECT_EQ(Reports(), Both({"set 7 11 1 1", "set 7 10 0 1", "set 7 10 0 0", "set 7 11 2 1"}));
    EXPECT_EQ(dialog.GetActiveRadioItemSubID(11), 2);

    // With the dialog as its own listener, a change is heard once instead of twice. Deselecting
    // the active radio button reports nothing and leaves -1 as the active sub id.
    dialog.SetListener(&dialog);
    dialog.UpdateRadioButton(11, 2, false);
    dialog.SetCheckBox(10, true);
    EXPECT_EQ(dialog.GetActiveRadioItemSubID(11), -1);
    EXPECT_THAT(Reports(), ElementsAre("own.set 7 10 0 1"));
}

// Both boxes are changed from code before the dialog opens. Cancel returns box 10 to unticked, but
// box 11, added ticked and then unticked from code, stays unticked.
TEST_F(DialogTest, ACancelTakesBackATickFromCodeButNotAnUntick) {
    PlainWitness& dialog = *NewDialog();
    dialog.AddCheckBox(u"Off", 0, 0, 10, false, 4, false, nullptr);
    dialog.AddCheckBox(u"On", 0, 20, 11, true, 4, false, nullptr);
    DialogItem* cancel = AddButton(dialog, 0, 40, CastMemberDialog::kCancel, 0);
    dialog.UpdateCheckbox(10, true);
    dialog.UpdateCheckbox(11, false);
    Open(dialog);
    EXPECT_TRUE(dialog.GetCheckBox(10));

    ClickOn(cancel);
    EXPECT_FALSE(dialog.GetCheckBox(10));
    EXPECT_FALSE(dialog.GetCheckBox(11));
}

TEST_F(DialogTest, ControlsComeInTheTextOrderOfTheirKeysAndTheLastEnterButtonWins) {
    WritePng("art.png", SolidPicture(40, 10, 'R'));
    // The keys sort as text, not as numbers or in file order: "10", "9", "a2", "b1", "c". That
    // leads through s1, s2, s3 and s4 to the ids 1, 2, 3, 4.
    std::string text = "[controls]\nb1=s4\na2=s3\n10=s1\n9=s2\nc=unknown\n";
    for (const std::string id : {"1", "2", "3", "4"}) {
        // Buttons 1 to 3 all claim the enter key and button 4 takes escape; comparing the ids as
        // text is enough because they are single digits.
        text += Cat("[s", id, "]\ntype=button\nimg=art.png\nid=", id, id < "4" ? "\nenter=1\n" : "\nesc=1\n");
    }
    WriteFile("layout.cfg", text);
    ConfigFile layout(u"layout.cfg");
    ImageWitness& dialog = *NewDialog<ImageWitness>();

    // The result counts the keys, including the one whose section does not exist, so it is 5
    // although four items are made.
    EXPECT_EQ(dialog.AddControlsFromConfig(&layout, u"controls"), 5);
    std::vector<int> ids;
    for (DialogItem* item : dialog.GetItems()) ids.push_back(item->GetID());
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4));

    Open(dialog);
    // Refusing to close keeps the dialog open after Return, so that Escape still reaches it.
    dialog.mayClose = false;
    TapKey(SDLK_RETURN);
    TapKey(SDLK_ESCAPE);
    EXPECT_THAT(calls, testing::IsSupersetOf({"own.validate 3", "out.click 7 4 1"}));
}

// Showing

TEST_F(DialogTest, IsSizedAroundItsItemsAndCentred) {
    const struct {
        int itemW, itemH, stockButtons;
        Rectangle place;
        std::vector<KvPoint> buttons;
    } cases[] = {
        {100, 20, CastMemberDialog::kNoStockButtons, {335, 285, 130, 30}, {}},
        {40, 20, CastMemberDialog::kOkAndCancelButtons, {349, 266, 101, 67}, {{46, 47}, {-1, 47}}},
        {200, 20, CastMemberDialog::kOkButtonOnly, {285, 266, 230, 67}, {{175, 47}}},
        {1000, 700, CastMemberDialog::kNoStockButtons, {-20, 0, 820, 600}, {}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<PlainWitness> dialog(NewDialog());
        dialog->SetButtonImages(ButtonSheet(), ButtonSheet());
        dialog->AddImage(Sheet("R", c.itemW, c.itemH), 10, 10, 1, 0, false, 0, 1, 0);

        // The second showing must give the same place and the same buttons, so stock buttons may
        // not pile up and their room may not be added again.
        for (int showing = 0; showing < 2; ++showing) {
            dialog->SetCast(&Stage());
            dialog->Show(c.stockButtons, 0, kCentered, kCentered, false);
            std::vector<KvPoint> buttons;
            for (DialogItem* item : dialog->GetItems()) {
                if (item->IsButton()) buttons.emplace_back(item->GetX(), item->GetY());
            }
            EXPECT_EQ(dialog->GetRect(), c.place);
            EXPECT_EQ(buttons, c.buttons);
            EXPECT_EQ(dialog->EscKeyPressed(), c.stockButtons == CastMemberDialog::kOkButtonOnly);
            dialog->SetCast(nullptr);
        }
    }
}

TEST_F(DialogTest, AnImageDialogTakesItsImagesSizeAndNeedsOne) {
    OpenLog();
    CastMemberDialogImage dialog(&Stage(), 1, nullptr, nullptr);
    // Without a background image there is no size to go by, so Show() leaves the stage without a
    // modal dialog and writes to the log.
    dialog.Show(0, 0, kCentered, kCentered, false, 0);
    EXPECT_FALSE(Stage().ModalDialogUp());
    EXPECT_THAT(ReadLog(), testing::HasSubstr("without a background image"));

    // The offset is set on the class, not on one dialog. It moves the centred top from (600 - 100)
    // / 2 = 250 to 220.
    CastMemberDialog::SetCenterOffset(0, -30);
    dialog.SetBackImage(Sheet("B", 900, 100));
    dialog.Show(0, 0, kCentered, kCentered, false, 0);
    EXPECT_EQ(dialog.GetRect(), Rectangle(0, 220, 800, 100));
    // The dialog's width is cut to the stage's 800, but the canvas keeps the full 900 of the
    // image.
    EXPECT_EQ(dialog.GetCanvas()->GetW(), 900);
}

TEST_F(DialogTest, AnImageDialogAddsItsButtonsAtEachShowingAndCancelKeepsWhatWasConfirmed) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    dialog.SetBackImage(Sheet("B", 300, 700, false));
    DialogItem* box = dialog.AddCheckBox(u"At once", 10, 10, 10, false, 4, true, nullptr);
    dialog.InitButton(ButtonSheet(), {10, 80}, 41, CastMemberDialog::kConfirm);
    // A button set up without an image is passed over when the dialog is shown, so id 42 never
    // turns up among the items.
    dialog.InitButton(nullptr, {60, 80}, 42, CastMemberDialog::kCancel);
    dialog.InitButton(ButtonSheet(), {110, 80}, 43, CastMemberDialog::kCancel);
    const auto ids = [&] {
        std::vector<int> all;
        for (const DialogItem* item : dialog.GetItems()) all.push_back(item->GetID());
        return all;
    };

    Open(dialog);
    EXPECT_THAT(ids(), ElementsAre(10, 41, 43));
    EXPECT_EQ(dialog.GetH(), 600);
    EXPECT_EQ(dialog.GetCanvas()->GetH(), 700);
    ClickOn(box);
    TapKey(SDLK_RETURN);
    // Confirming validates first, then detaches, and reports the click last. A listener therefore
    // hears of the click when the dialog is already off its cast.
    EXPECT_THAT(Reports(), ElementsAre("own.set 7 10 0 1", "out.set 7 10 0 1", "own.validate 41", "own.detached 7",
                                       "out.detached 7", "own.click 7 41 0", "out.click 7 41 1"));

    Reopen(dialog);
    // Each showing appends the buttons again, while the ones from the earlier showing remain in
    // the list.
    EXPECT_THAT(ids(), ElementsAre(10, 41, 43, 41, 43));
    ClickOn(box);
    TapKey(SDLK_ESCAPE);
    // Cancel skips validation. The box's return to its confirmed state is not reported, although
    // the click that changed it was.
    EXPECT_THAT(Reports(), ElementsAre("own.set 7 10 0 0", "out.set 7 10 0 0", "own.detached 7", "out.detached 7",
                                       "own.click 7 43 0", "out.click 7 43 1"));
    EXPECT_TRUE(box->GetState()) << "the box goes back to what the last confirm left";
}

TEST_F(DialogTest, FadesFromTheMomentOfShowingAndASecondShowDisturbsNothing) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    dialog.InitFade(200, 200, 200);
    dialog.InitMoveToOnShow({30, -20}, 100);
    // Time spent before Show() must not count towards the fade: 100 ms after showing, alpha is
    // 100, halfway to 200.
    RunFor(500);

    dialog.Show(0, 0, 100, 100, false, 0);
    RunFor(100);
    EXPECT_EQ(dialog.GetAlpha(), 100);
    // The dialog is already up, so the new place is ignored and the fade does not start over. It
    // ends at (100 + 30, 100 - 20), where the first showing's move takes it.
    dialog.Show(0, 0, 300, 300, false, 0);
    RunFor(100);
    EXPECT_EQ(dialog.GetAlpha(), 200);
    EXPECT_EQ(dialog.GetRect(), Rectangle(130, 80, 200, 150));

    dialog.DetachDialog();
    RunFor(100);
    // Halfway through the closing fade of 200 ms, neither Show() nor FadeIn() can call the dialog
    // back. It still detaches when the remaining 100 ms are over.
    dialog.Show(0, 0, 300, 300, false, 0);
    dialog.FadeIn(255, 10, nullptr);
    EXPECT_THAT(Reports(), IsEmpty());
    RunFor(100);
    EXPECT_EQ(Reports(), Both({"detached 7"}));
    EXPECT_EQ(dialog.GetCast(), nullptr);
    EXPECT_EQ(Pixel(150, 150), BackgroundPixel(150, 150));
    delete &dialog;
}

TEST_F(DialogTest, TimesOutAtEachShowingButNotOnceItIsClosed) {
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    dialog.UseTransparentBackground(Color::Magenta());
    for (int showing = 0; showing < 2; ++showing) {
        Reopen(dialog, 1500);
        EXPECT_EQ(Pixel(150, 150), kBlue);
        // Reopen() is taken to have used up kGuardMs already, so this stops 10 ms short of the
        // 1500 and the next 20 ms step over it.
        RunFor(1490 - kGuardMs);
        EXPECT_THAT(Reports(), IsEmpty());
        RunFor(20);
        EXPECT_EQ(Reports(), Both({"timesUp 7", "detached 7"}));
    }

    Reopen(dialog, 1500);
    RunFor(1000);
    // Closing at 1000 ms cancels the time-out: running past 1500 brings the detach but no
    // "timesUp".
    dialog.DetachDialog();
    RunFor(500);
    EXPECT_EQ(Reports(), Both({"detached 7"}));
    EXPECT_EQ(Pixel(150, 150), kBlue) << "without a closing fade it stays drawn";
}

// The first frame after showing comes kFrameMs later. A dialog that has been on its cast for a while already looks
// at its time-out every 125 ms, and counts from the next look: with frames of 10 ms those looks come 130 ms apart, at
// 1010, 1140, ... 1920 and 2050 ms after it was made.
TEST_F(DialogTest, TheTimeOutCountsFromTheFirstFrameOrFromTheNextLook) {
    // A time-out of 500 still closes 1001 ms after the first frame, and 0 means no time-out. In
    // the third case the dialog is shown at 2000, the next look comes at 2050, and it closes 2000
    // ms after that look.
    const struct {
        int timeOut;
        uint32_t onCastBefore, closesAfter;
    } cases[] = {
        {3000, 0, kFrameMs + 3000},
        {500, 0, kFrameMs + 1001},
        {3000, 2000, 50 + 2000},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Call("case", c.timeOut, c.onCastBefore));
        const std::unique_ptr<PlainWitness> dialog(NewDialog());
        RunFor(c.onCastBefore);
        dialog->Show(CastMemberDialog::kNoStockButtons, c.timeOut, 100, 100, false);
        if (c.closesAfter == 0) {
            RunFor(5000);
            EXPECT_THAT(Reports(), IsEmpty());
            continue;
        }

        // Runs to 20 ms before the expected moment, then goes on in steps of 1 ms. Closing too
        // early ends the loop at once and closing too late ends it 20 ms past, so a failure shows
        // a wrong number instead of hanging.
        uint32_t waited = c.closesAfter - 20;
        RunFor(waited);
        Calls heard;
        while ((heard = Reports()).empty() && waited < c.closesAfter + 20) {
            Frame(1);
            ++waited;
        }
        EXPECT_EQ(waited, c.closesAfter);
        EXPECT_EQ(heard, Both({"timesUp 7", "detached 7"}));
    }
}

TEST_F(DialogTest, APopupGrowsHoldsSettlesAndThenTimesOut) {
    auto& popup = *new CastMemberPopupDialog(&Stage(), 7, &listener);
    popup.SetBackImage(Sheet("B", 200, 100));
    popup.SetFadeInTime(0);
    // It grows from 0.1 to 1.1 in 200 ms and settles to full size in 100. The hold is shorter than
    // the 2000 asked for: the popup is still at 1.1 after 1200 ms but at full size by 1350.
    popup.InitScaleToOnShow(0.1F, 1.1F, 200, 2000, 100, 0);
    popup.Show(0, 3000, 100, 100, false);

    RunFor(50);
    EXPECT_EQ(Pixel(200, 150), BackgroundPixel(200, 150));
    RunFor(50);
    // Halfway through growing, the scale is about 0.6. The image, 200 wide and centred on x 200,
    // then spans roughly 140 to 260, so its centre is covered but x 110 is not.
    EXPECT_EQ(Pixel(200, 150), kBlue);
    EXPECT_EQ(Pixel(110, 150), BackgroundPixel(110, 150));

    RunFor(1100);
    EXPECT_FLOAT_EQ(popup.GetScale(), 1.1F);
    // At 1.1 the popup is 220 wide and starts at x 90, so x 95 is covered although the full size
    // starts at 100.
    EXPECT_EQ(Pixel(95, 150), kBlue);
    // Showing it again, now without a time-out, neither restarts the growth nor cancels the
    // time-out of the first showing.
    popup.Show(0, 0, 100, 100, false);
    RunFor(150);
    EXPECT_TRUE(popup.ScaleIsFullSize());
    EXPECT_TRUE(MatchesFullRepaint());

    RunFor(650);
    // 2000 ms have passed since the first Show() here; the time-out must come within the next 300.
    // A plain popup has no overrides that record calls, so just the listener's entries appear.
    EXPECT_THAT(Reports(), IsEmpty());
    RunFor(300);
    EXPECT_THAT(Reports(), ElementsAre("out.timesUp 7", "out.detached 7"));
    delete &popup;
}

TEST_F(DialogTest, APopupWaitsItsDelayAndTakesNoPressUntilItHasGrown) {
    auto& popup = *new CastMemberPopupDialog(&Stage(), 7, &listener);
    popup.SetBackImage(Sheet("B", 200, 100));
    DialogItem* button = AddButton(popup, 80, 40, 40, 0);
    // The delay of 900 is cut to 500. Growth and settling take no time and the peak is already
    // full size, so the hold of 2000 is not waited out.
    popup.InitScaleToOnShow(0.5F, 1.0F, 0, 2000, 0, 900);
    popup.Show(0, 0, 100, 100, false);

    RunFor(100);
    EXPECT_GT(popup.GetAlpha(), 0);
    EXPECT_LT(popup.GetAlpha(), 255) << "it fades in over 200 ms";
    RunFor(300);
    // At 400 ms the popup is visible but still small, and the press on its button must be lost.
    ClickOn(button);
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_FLOAT_EQ(popup.GetScale(), 0.5F) << "the delay is at most 500 ms";

    RunFor(150);
    EXPECT_TRUE(popup.ScaleIsFullSize());
    ClickOn(button);
    EXPECT_THAT(Reports(), ElementsAre("out.click 7 40 1"));
    // The popup's right edge is at x 300, so 303 can only be shadow, and by 310 the shadow has
    // ended.
    EXPECT_NE(Pixel(303, 150), BackgroundPixel(303, 150)) << "its shadow";
    EXPECT_EQ(Pixel(310, 150), BackgroundPixel(310, 150));
    delete &popup;
}

// Painting

class DialogPaintTest : public OpenDialogFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the colour depth in bits, so each painting test runs once on a 16-bit and
    // once on a 32-bit screen.
    void SetUp() override { StartAt(GetParam()); }
};

TEST_P(DialogPaintTest, PaintsTilesOverlayBorderAndItemsInTheLookOfItsAttributes) {
    DialogAttributes look(font.get(), nullptr, nullptr);
    look.InitImages(ImageOf({"BBC", "BBC"}), nullptr, nullptr, nullptr, nullptr, nullptr);
    look.InitColors({}, {}, Color::Red(), Color::White(), {});
    look.InitOtherAttributes(2, 0);
    CastMemberDialog dialog(&Stage(), 1, &look, nullptr);
    dialog.SetOverlayImage(ImageOf({"YY"}), 4, 3);
    dialog.AddImage(ImageOf({"MG"}), 6, 4, 1, 0, true, 0, 1, 0);
    dialog.AddLine(3, 9, 1, 1);
    Open(dialog);

    // The border is two red pixels and one white, so the BBC tiles begin at column 3. The overlay
    // covers columns 4 and 5 of row 3. The item's M is transparent and lets the tile's B through
    // at column 6 of row 4, while its G shows at column 7.
    EXPECT_THAT(PictureOf(SDL_GetVideoSurface(), 100, 100, 10, 9), ElementsAre("RRRRRRRRRR",  //
                                                                               "RRRRRRRRRR",  //
                                                                               "RRWWWWWWWW",  //
                                                                               "RRWBYYBBCB",  //
                                                                               "RRWBBCBGCB",  //
                                                                               "RRWBBCBBCB",  //
                                                                               "RRWWWWWWWW",  //
                                                                               "RRRRRRRRRR",  //
                                                                               "RRRRRRRRRR"));
}

TEST_P(DialogPaintTest, ATextLeavesAnEarlierItemOnTheBorderAlone) {
    PlainWitness& dialog = *NewDialog();
    dialog.InitBorders(Color::Red(), Color::White(), 2);
    dialog.AddLine(0, 0, 5, 5, Color::Green(), -1);
    dialog.AddText(u"Text", 20, 20);
    Open(dialog);

    // The green line covers 100 to 104 in both directions, so 101 lies on the line and 105 is the
    // first pixel of plain border after it. Drawing the text must not paint the border over the
    // line.
    EXPECT_EQ(Pixel(101, 101), kGreen);
    EXPECT_EQ(Pixel(105, 101), kRed);
}

TEST_P(DialogPaintTest, ARunLengthEncodedSheetIsDrawnEveryTime) {
    Image* sheet = ButtonSheet();
    sheet->UseTransparency(true, true);
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    DialogItem* button = dialog.AddButton(sheet, 10, 10, 1, 1);
    Open(dialog);

    // Pointing at the button and leaving it takes two draws from the same sheet, so a sheet that
    // can be drawn just once fails at the second colour.
    PointAt(button);
    EXPECT_EQ(ColorOf(button), kYellow);
    MovePointer(0, 0);
    EXPECT_EQ(ColorOf(button), kGreen);
}

TEST_P(DialogPaintTest, WithoutACanvasOrABackImageItGoesByItsOwnSize) {
    CastMemberDialog dialog(&Stage(), 1, nullptr, nullptr);
    dialog.SetDimensions(30, 20);
    dialog.SetAlpha(100);
    // The dialog has not been shown and has no canvas, so neither the alpha nor the scale changes
    // its rectangle; it stays 30 x 20.
    dialog.SetScale(2, 0);
    EXPECT_EQ(dialog.GetScaledRect(), Rectangle(200, 200, 30, 20));

    const std::unique_ptr<Canvas> canvas(dialog.CreateCanvas(0, 0));
    EXPECT_EQ(canvas->GetW(), 30);
    EXPECT_EQ(canvas->GetH(), 20);
}

TEST_P(DialogPaintTest, ClearCornersAreNeitherDrawnNorHitNorShadowedAtAnyScale) {
    Picture shape = SolidPicture(100, 100, 'B');
    // M is the transparent colour, which cuts a clear square of 40 x 40 out of the top left
    // corner.
    for (int y = 0; y < 40; ++y) shape[y].replace(0, 40, 40, 'M');
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    dialog.InitBackground(ImageOf(shape), true);
    dialog.SetDropShadow(8, 8, Color::Black(), 255);
    Open(dialog);

    EXPECT_EQ(Pixel(120, 120), BackgroundPixel(120, 120));
    EXPECT_EQ(Pixel(204, 204), kBlack);
    // The dialog is at (100, 100), so 139 is column 39, the last clear one, and 140 is the first
    // solid one. Its right edge is exclusive: x 200 is already outside.
    EXPECT_FALSE(dialog.OnPixel(139, 139));
    EXPECT_TRUE(dialog.OnPixel(140, 139));
    EXPECT_FALSE(dialog.OnPixel(200, 150));

    // Scaling works about the centre: 100 to 200 becomes 50 to 250. The shadow's offset doubles to
    // 16 as well and reaches 266, which is why (260, 260) is black; an offset of 8 would end at
    // 258.
    dialog.SetScale(2, 0);
    DialogItem* button = AddButton(dialog, 50, 50, 1, 1);
    Frame();
    EXPECT_EQ(dialog.GetScaledRect(), Rectangle(50, 50, 200, 200));
    EXPECT_EQ(Pixel(170, 170), kGreen) << "an item that is added to a scaled dialog shows";
    EXPECT_EQ(Pixel(260, 260), kBlack);
    // Hits are mapped back to the unscaled shape: (120 - 50) / 2 = 35 falls in the clear corner,
    // and (240, 60) becomes (95, 5), which is solid.
    EXPECT_FALSE(dialog.OnPixel(120, 120));
    EXPECT_TRUE(dialog.OnPixel(240, 60));
    // A press on a button has no effect while the dialog is scaled.
    ClickOn(button);
    EXPECT_THAT(Reports(), IsEmpty());

    dialog.SetAlpha(128);
    Frame();
    const uint32_t background = BackgroundPixel(260, 260);
    // Black at half alpha leaves half of the background. The mask drops the bit that the shift
    // carries from one colour channel into the next: 0x010000 >> 1 is 0x008000, which would add to
    // green.
    EXPECT_THAT(Pixel(260, 260), IsNearColor((background >> 1) & 0x7F7F7F)) << "the shadow fades with the dialog";

    dialog.SetAlpha(0);
    Frame();
    EXPECT_EQ(Pixel(170, 170), BackgroundPixel(170, 170));
    EXPECT_EQ(Pixel(260, 260), background);
}

TEST_P(DialogPaintTest, AnAlphaBlendedBackgroundKeepsItsAlpha) {
    // This switch is set on the class, before the dialog gets its background image.
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    ImageWitness& dialog = *NewDialog<ImageWitness>();
    dialog.SetBackImage(ImageOf({"R.", "RR"}, kArgb32));
    Open(dialog);

    EXPECT_THAT(PictureOf(*dialog.GetCanvas()), ElementsAre("R.", "RR"));
    EXPECT_EQ(Pixel(101, 100), BackgroundPixel(101, 100));
    // A pixel that is clear through its alpha is no target for the pointer either, just like one
    // in the transparent colour.
    EXPECT_FALSE(dialog.OnPixel(101, 100));
    EXPECT_TRUE(dialog.OnPixel(100, 100));
}

TEST_P(DialogPaintTest, ADialogAtRestDoesNoWorkWhenItIsPaintedAgain) {
    // Counts the two costly steps of painting, rebuilding the background and making a scaled or
    // rotated copy, and passes each call on so that the dialog still looks right.
    struct Counter : PlainWitness {
        using PlainWitness::PlainWitness;
        void UpdateBackground() override { ++work, PlainWitness::UpdateBackground(); }
        SDL_Surface* CreateScaledSurface(float angle, float x, float y, bool smooth) override {
            return ++work, PlainWitness::CreateScaledSurface(angle, x, y, smooth);
        }
        int work = 0;
    };
    Counter& dialog = *NewDialog<Counter>();
    dialog.InitBorders(Color::White(), Color::Black(), 2);
    dialog.SetDropShadow(6, 6, Color::Black(), 96);
    dialog.SetOverlayImage(Sheet("C", 30, 30, false), 200, 10);
    dialog.SetButtonImages(ButtonSheet(), ButtonSheet());
    dialog.AddText(u"Who is playing?", 10, 10);
    dialog.AddCheckBox(u"Remember me on this computer", 10, 45, 3, true, 4, false, nullptr);
    dialog.AddClickableText(u"Help", 10, 70, Color::Yellow(), font.get(), 4);
    dialog.Show(CastMemberDialog::kOkAndCancelButtons, 0, kCentered, kCentered, false);

    for (const int degrees : {0, 20}) {
        dialog.SetRotation(static_cast<float>(degrees));
        // The 30 ms let the dialog build what the new angle needs. The counter is cleared after
        // that, so it covers just the repaint and the idle frames that follow.
        RunFor(30);
        SaveScreen(Call("dialog", GetParam(), degrees));
        dialog.work = 0;
        dialog.Repaint();
        RunFor(100);
        EXPECT_EQ(dialog.work, 0);
    }
}

// Both depths are needed because the pixel formats differ, and with them the code that blends,
// scales and compares colours.
INSTANTIATE_TEST_SUITE_P(Depths, DialogPaintTest, ::testing::Values(16, 32));

}  // namespace
}  // namespace Kv::Test
