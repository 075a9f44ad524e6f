/*
 * Checks the look and the items of a dialog by calling their methods directly, painting them onto
 * a blank canvas and comparing pixels or logged reports. Pictures are spelled in letters, one for
 * each pixel, such as R for red and K for black, so a wrong frame or offset shows up as a wrong
 * letter. Pointer positions are those of the stage: the dialog lies at (100, 100), hence an item
 * at (20, 30) is hit from (120, 130). Reports pile up until a test clears them, so a test that
 * counts them starts from an empty log.
 */
#include "ItemFixture.h"
#include "audio/Channel.h"
#include "audio/Sound.h"
#include "cast/Cast.h"
#include "cast/CastMemberTooltip.h"
#include "dialogs/DialogAttributes.h"
#include "foundation/CueListener.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DialogAttributesTest = ItemFixture;

// Images loaded by name belong to the look and die with it or when replaced; images handed in as
// pointers are borrowed and left alone. A Weak turns empty when its image dies, which is how the
// test tells the two apart.
TEST_F(DialogAttributesTest, DeletesTheImagesThatItLoadedAndNoOthers) {
    WritePng("a.png", Picture{"RG"});
    const Weak<Image> borrowed = NewImage({"B"});
    auto look = std::make_unique<DialogAttributes>(nullptr, nullptr, nullptr);

    // An empty name leaves its slot null, while a missing file still yields an image, of width 0.
    look->InitImages(u"a.png", u"", u"missing.png", u"", u"", u"a.png");
    const Weak<Image> back = look->_backImage;
    const Weak<Image> icon = look->_iconImage;
    EXPECT_EQ(back->GetW(), 2);
    EXPECT_EQ(look->_okButtonImage, nullptr);
    EXPECT_EQ(look->_cancelButtonImage->GetW(), 0);

    // Back and icon came from the same file, yet replacing one leaves the other alive, so each
    // slot has an image of its own.
    look->InitBackImage(borrowed);
    EXPECT_FALSE(back);
    EXPECT_TRUE(icon);
    // Deletes the loaded icon and clears its slot, but the borrowed background even keeps its
    // place.
    look->DestroyImages();
    EXPECT_FALSE(icon);
    EXPECT_EQ(look->_iconImage, nullptr);
    EXPECT_EQ(look->_backImage, borrowed);

    look->InitImages(nullptr, nullptr, nullptr, borrowed, nullptr, nullptr);
    look->InitBackImage(u"a.png");
    const Weak<Image> first = look->_backImage;
    // Loading the same name again must still delete the image that was there before.
    look->InitBackImage(u"a.png");
    const Weak<Image> second = look->_backImage;
    EXPECT_FALSE(first);
    EXPECT_EQ(look->_radioImage, borrowed);
    look.reset();
    EXPECT_FALSE(second);
    EXPECT_TRUE(borrowed);
}

TEST_F(DialogAttributesTest, ASubclassLoadsEachSlotItsOwnWay) {
    struct Themed : DialogAttributes {
        using DialogAttributes::DialogAttributes;
        // InitImages loads its names through this virtual method, so overriding it is enough to
        // turn "1" into 1.png. Each file has a width of its own, from 1 to 6, so slots filled in
        // the wrong order would show.
        Image* NewImage(const std::u16string& name) override { return DialogAttributes::NewImage(name + u".png"); }
    } look(nullptr, nullptr, nullptr);
    for (int width = 1; width <= 6; ++width) WritePng(std::to_string(width) + ".png", SolidPicture(width, 1, 'R'));

    look.InitImages(u"1", u"2", u"3", u"4", u"5", u"6");

    EXPECT_THAT((std::vector{look._backImage->GetW(), look._okButtonImage->GetW(), look._cancelButtonImage->GetW(),
                             look._radioImage->GetW(), look._checkBoxImage->GetW(), look._iconImage->GetW()}),
                ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(DialogAttributesTest, ADialogTakesTheLookAndLimitsTheBorder) {
    // Makes the inherited look readable, each group in the order in which the matching Init call
    // of DialogAttributes takes its values.
    struct Taker : CastMemberDialog {
        using CastMemberDialog::CastMemberDialog;
        std::vector<Color> Colors() const { return {_textColor, _textShadowColor, _borderColor, _innerBorderColor}; }
        std::pair<int, int> Numbers() const { return {_borderWidth, _textShadowDepth}; }
        std::vector<Image*> Images() const {
            return {_backImage, _okButtonImage, _cancelButtonImage, _radioImage, _checkBoxImage, _iconImage};
        }
    };
    DialogAttributes look(font.get(), nullptr, nullptr);
    {
        const Taker plain(&Stage(), 1, &look, nullptr);
        EXPECT_THAT(plain.Colors(), ElementsAre(Color::White(), Color(), Color::White(), Color()));
        EXPECT_EQ(plain.Numbers(), std::pair(1, 0));
        EXPECT_THAT(plain.Images(), testing::Each(nullptr));
    }

    std::vector<Image*> sheets;
    sheets.reserve(6);
    for (int i = 0; i < 6; ++i) sheets.push_back(NewImage({"RG"}));
    look.InitImages(sheets[0], sheets[1], sheets[2], sheets[3], sheets[4], sheets[5]);
    look.InitColors(Color::Red(), Color::Green(), Color::Blue(), Color::Yellow(), Color::White(7));
    // The look keeps a border of 25. The limit of 10 is applied when a dialog takes the look over.
    look.InitOtherAttributes(25, 1);
    EXPECT_EQ(look._borderWidth, 25);

    const Taker dialog(&Stage(), 1, &look, nullptr);
    EXPECT_THAT(dialog.Colors(), ElementsAre(Color::Red(), Color::Green(), Color::Blue(), Color::Yellow()));
    EXPECT_EQ(dialog.Numbers(), std::pair(10, 1));
    EXPECT_EQ(dialog.Images(), sheets);
    // All but the background are drawn with a colour key.
    std::vector<bool> keyed;
    keyed.reserve(sheets.size());
    for (Image* image : sheets) keyed.push_back(image->GetCanvas()->HasColorKey());
    EXPECT_THAT(keyed, ElementsAre(false, true, true, true, true, true));
}

using DialogItemTest = ItemFixture;

// Each letter of a sheet is one frame. A button goes by On and Over together, a check box ignores
// Over, and an icon ignores Over and Inactive. Behind is passed to Painted as false and takes away
// the pressed look of a button but not the tick of a box: On | Over | Behind gives R for a button,
// On | Behind gives G for a check box.
TEST_F(DialogItemTest, TheStateChoosesTheFrame) {
    enum Flags { On = 1, Over = 2, Inactive = 4, Behind = 8 };
    const struct {
        DialogItemType type;
        std::string sheet;
        int flags;
        std::string shown;
    } cases[] = {
        {ItemType::Button, "RGBY", 0, "R"},
        {ItemType::Button, "RGBY", On, "G"},
        {ItemType::Button, "RGBY", On | Over, "B"},
        {ItemType::Button, "RGBY", On | Over | Behind, "R"},
        {ItemType::Button, "RGBY", On | Over | Behind | Inactive, "Y"},
        {ItemType::CustomButton, "RGBYC", Inactive, "C"},
        {ItemType::CustomButton, "RGB", Over, "B"},
        {ItemType::CustomButton, "RG", Inactive | Over, "G"},
        {ItemType::CheckBox, "RGBY", Over, "R"},
        {ItemType::CheckBox, "RGBY", On | Behind, "G"},
        {ItemType::CheckBox, "RGBY", Inactive, "B"},
        {ItemType::RadioButton, "RGBY", On | Inactive, "Y"},
        {ItemType::Icon, "RGB", Over | Inactive, "G"},
    };
    for (const auto& c : cases) {
        DialogItem item(dialog, c.type, 5, 5, 1, static_cast<int>(c.sheet.size()), false, 1);
        item.SetImage(NewImage({c.sheet}));
        // Puts every item on frame 1, the G, beforehand. A button without flags still shows R, so
        // its state overrides this choice, while the icon keeps it.
        item.SetFrame(1, 0);
        item.SetState(c.flags & On);
        item.SwapImages(c.flags & Over, false);
        item.SetInactive(c.flags & Inactive);

        // The black pixel on either side shows that just one frame was drawn, without a strip of
        // its neighbours.
        EXPECT_EQ(PictureOf(*Painted(item, !(c.flags & Behind)), 4, 5, 3, 1), Picture{"K" + c.shown + "K"})
            << "type " << c.type << ", flags " << c.flags;
    }
}

TEST_F(DialogItemTest, PaintsOnlyWhenDirtyAndLeavesTheSheetAndTheClipAsTheyWere) {
    Image* sheet = NewImage({"MMRR", "MMRR", "BBGM", "BBGG"});
    sheet->UseTransparency(true, true);
    DialogItem item(dialog, ItemType::Image, 1, 0, 1, 2, false, 2);
    item.SetImage(sheet);
    const auto canvas = BlankCanvas();

    // Painting clears the dirty mark, so the second Paint does nothing and returns false. SetFrame
    // sets the mark even for the frame that the item already has; without that, the round with
    // offset 3 would paint nothing.
    for (const int ox : {0, 3}) {
        item.SetFrame(1, 1);
        EXPECT_TRUE(item.Paint(canvas.get(), ox, 0, true));
        EXPECT_FALSE(item.Paint(canvas.get(), ox, 0, true));
    }
    // Frame (1, 1) is the lower right quarter of the sheet, GM over GG. The item stands at x 1, so
    // the copies start at 1 and 4, and the transparent M leaves the black canvas visible.
    EXPECT_EQ(PictureOf(*canvas, 0, 0, 6, 2), (Picture{"KGKKGK", "KGGKGG"}));
    EXPECT_EQ(item.GetPaintRect(), Rectangle(4, 0, 2, 2));
    EXPECT_EQ(sheet->SrcRect(), Rectangle(0, 0, 4, 4));
    EXPECT_EQ(canvas->GetClipRect(), Rectangle(0, 0, 200, 120));

    item.SetVisible(false);
    EXPECT_FALSE(item.Paint(canvas.get(), 0, 0, true));
}

TEST_F(DialogItemTest, EveryTypeCopesWithoutDialogFontImageOrSize) {
    for (CastMemberDialog* owner : {dialog.Get(), static_cast<CastMemberDialog*>(nullptr)}) {
        // Every type also gets the calls meant for others, once with a dialog and once without.
        // None may paint a pixel, and both queries must return 0.
        for (DialogItemType type = ItemType::None; type <= ItemType::TextBox; ++type) {
            DialogItem item(owner, type, 5, 5, 1, 1, 0, 0, Color::Red(), 0, true);
            item.SetImage(nullptr);
            item.SetTextProperties(u"some text", nullptr, Color::White(), 2);
            item.SetListBoxEntries({u"a", u"b"});
            item.ListBoxScrollDown();
            item.Set(nullptr, false, 110, 110);
            item.SetAlpha(100);

            EXPECT_EQ(item.SetSlider(110, 110), 0);
            EXPECT_EQ(item.GetListBoxNumLines(), 0);
            EXPECT_TRUE(SamePixels(*Painted(item), *BlankCanvas())) << "type " << type;
        }
    }
}

TEST_F(DialogItemTest, AlphaFadesPicturesButtonsBoxesAndTextsAlone) {
    const Picture sheet = SolidPicture(64, 16, 'R');
    const Color c = Color::Green();
    const struct {
        DialogItem* item;
        bool fades;
    } cases[] = {
        {dialog->AddButton(NewImage(sheet), 10, 10, 1, 0), true},
        {dialog->AddCustomButton(NewImage(sheet), 10, 10, 2, 2, 0), true},
        {dialog->AddImage(NewImage(sheet), 10, 10, 4, 0, false, 3, 1, 0), true},
        {dialog->AddCheckBox(u"label", 10, 10, 4, true, 8, false, NewImage(sheet)), true},
        {dialog->AddText(u"text", 10, 10), true},
        {dialog->AddLine(10, 10, 20, 5, c, -1), false},
        {dialog->AddTextInput(u"typed", 10, 10, 90, 20, 5, font.get(), c, c, 9, true, 0), false},
    };
    for (const auto& [item, fades] : cases) {
        SCOPED_TRACE(item->GetType());
        // At full alpha each item has to paint something, or one that never paints would pass as
        // faded. The line and the text input ignore alpha and still show at 0.
        EXPECT_FALSE(SamePixels(*Painted(*item), *BlankCanvas()));
        item->SetAlpha(0);
        EXPECT_EQ(static_cast<bool>(SamePixels(*Painted(*item), *BlankCanvas())), fades);
    }
}

TEST_F(DialogItemTest, HitAreasIncludeTheirFarEdgesAndHotRectanglesDoNot) {
    Image* sheet = NewImage(SolidPicture(64, 16, 'R'));
    const Color c;
    // The 16 is one of four frames in a sheet of 64. The check box adds a gap of 8 and its label,
    // the list box gives up 12 of its 90 for the scroll column, and the slider takes the whole
    // sheet.
    const struct {
        DialogItem* item;
        int w, h;
    } cases[] = {
        {dialog->AddButton(sheet, 20, 30, 1, 0), 16, 16},
        {dialog->AddCheckBox(u"label", 20, 30, 2, false, 8, false, sheet), 16 + 8 + Width(u"label"), 16},
        {dialog->AddClickableText(u"link", 20, 30, c, font.get(), 3), Width(u"link"), font->TextDim(u"link").h},
        {dialog->AddTextInput(u"", 20, 30, 90, 20, 4, font.get(), c, c, 5, true, 0), 90, 20},
        {dialog->AddListBox({}, 0, 20, 30, 90, 40, 5, font.get(), c, c, c, 12), 78, 40},
        {dialog->AddSlider(sheet, sheet, sheet, 0, true, 0, 20, 30, 6), 64, 16},
    };
    for (const auto& [item, w, h] : cases) {
        SCOPED_TRACE(item->GetID());
        // An item's own area includes its far edge: a button 16 wide is hit from 120 to 136. A hot
        // rectangle stops short of it: starting at -5 and 10 wide, it covers 115 to 124.
        EXPECT_TRUE(item->Contains(120, 130) && item->Contains(120 + w, 130 + h));
        EXPECT_FALSE(item->Contains(119, 130) || item->Contains(121 + w, 130) || item->Contains(120, 131 + h));

        item->SetHotRect(-5, 0, 10, 10);
        EXPECT_TRUE(item->Contains(115, 130) && item->Contains(124, 139));
        EXPECT_FALSE(item->Contains(125, 139) || item->Contains(124, 140));
        item->ClearHotRect();
        EXPECT_FALSE(item->Contains(115, 130));
    }

    DialogItem* text = dialog->AddText(u"text", 20, 30);
    // A plain text takes no clicks, and a hot rectangle does not change that.
    text->SetHotRect(0, 0, 10, 10);
    EXPECT_FALSE(text->Contains(121, 131));
}

TEST_F(DialogItemTest, OnlyASelectionFromCodeCommitsARadioButton) {
    dialog->InitRadio(NewImage({"RGBY"}));
    DialogItem* first = dialog->AddRadioButton(u"a", 0, 0, 7, 1, true, true);
    DialogItem* second = dialog->AddRadioButton(u"b", 0, 20, 7, 2, false, true);
    DialogItem* other = dialog->AddRadioButton(u"c", 0, 40, 8, 3, true, false);
    std::vector<DialogItem*> items = dialog->GetItems();
    reports.clear();

    // A press selects the button and reports it each time, even when it is already on. The
    // committed state stays with the first button, and that is the one a rollback returns to.
    for (int press = 0; press < 2; ++press) second->Set(&items, second->GetState(), 101, 121);

    EXPECT_THAT(reports, ElementsAre("7/2 on", "7/2 on"));
    EXPECT_EQ(dialog->GetRadioSetting(7), 2);
    EXPECT_TRUE(!first->GetState() && second->GetState() && other->GetState());
    EXPECT_TRUE(first->GetCommittedState() && !second->GetCommittedState());

    // The position (-1, -1) stands for a selection from code, which commits as well. Button c has
    // another id, so it belongs to another group and stays on throughout.
    second->Set(&items, true, -1, -1);
    EXPECT_TRUE(!first->GetCommittedState() && second->GetCommittedState() && other->GetCommittedState());
}

TEST_F(DialogItemTest, PinBitsApplyInOrder) {
    dialog->GetRect().SetDim(203, 104);
    // Centring gives (203 - 20) / 2 = 91 and (104 - 10) / 2 = 47, which Snap turns into 90 and 45.
    // Top gives 3 + 30 = 33 unsnapped, so the edges are placed after the snap. With all edges set,
    // the later ones win: Right gives 203 - 20 - 2 = 181 and Bottom 104 - 10 - 4 - 40 = 50.
    // Without margins all the distances given to PinAdjust are ignored.
    const struct {
        int pin;
        bool noMargins;
        int x, y;
    } cases[] = {
        {0, false, 13, 17},
        {Pin::CenterX | Pin::CenterY, false, 91, 47},
        {Pin::CenterX | Pin::CenterY | Pin::Snap, false, 90, 45},
        {Pin::Left | Pin::Top | Pin::Snap, false, 1, 33},
        {Pin::Left | Pin::Right | Pin::Top | Pin::Bottom | Pin::CenterX, false, 181, 50},
        {Pin::Left | Pin::Top, true, 0, 0},
        {Pin::Right | Pin::Bottom, true, 183, 94},
    };
    for (const auto& c : cases) {
        DialogItem item(dialog, ItemType::Image, 13, 17, 1, 1, false, 1);
        item.SetImage(NewImage(SolidPicture(20, 10, 'R')));
        item.SetPin(c.pin);
        item.SetNoMargins(c.noMargins);
        item.PinAdjust(1, 2, 3, 4, 30, 40);
        EXPECT_EQ(std::pair(item.GetX(), item.GetY()), std::pair(c.x, c.y)) << "pin " << c.pin;
    }
}

TEST_F(DialogItemTest, TheOverSoundIsSkippedOnceAfterAPressAndWhileInactive) {
    WriteWav("long.wav", 20000);
    const std::unique_ptr<Sound> sound(Sound::LoadSound(u"long.wav", false));
    const SoundMap sounds{{u"OVER", sound.get()}, {u"DOWN", sound.get()}};
    Sound::RegisterSounds(sounds);
    DialogItem& button = *dialog->AddButton(NewImage({"RGBY"}), 0, 0, 1, 0);
    button.SetMouseOverSound(u"OVER");
    button.SetMouseDownSound(u"DOWN");
    // Takes the pointer off the button and back on, and tells whether a sound is playing then.
    // Older sounds are stopped first and the file is a long one, so a busy channel means that this
    // entry started it. Entering twice changes nothing the second time, hence the false.
    const auto soundsOnEntry = [&] {
        Channel::StopAll();
        Frame(50);
        button.SwapImages(false, false);
        EXPECT_TRUE(button.SwapImages(true, false));
        EXPECT_FALSE(button.SwapImages(true, false));
        return !Channel::AllStopped();
    };

    EXPECT_TRUE(soundsOnEntry());
    // A press swallows the over sound of the next entry and of no later one.
    button.PlayDownSound();
    EXPECT_FALSE(soundsOnEntry());
    EXPECT_TRUE(soundsOnEntry());
    button.SetInactive(true);
    EXPECT_FALSE(soundsOnEntry());

    button.SetSpecialMode(true);
    // The pointer was last over the button, so leaving it would be a change. In special mode that
    // change gets through with a true second argument and is refused without it.
    EXPECT_FALSE(button.SwapImages(false, false));
    EXPECT_TRUE(button.SwapImages(false, true));

    // The over sound takes the channel of a sound that has just ended, and so delivers its cue.
    struct Remover : CueListener {
        void ChangeStateSound(int, int) override { dialog->Clear(); }
        CastMemberDialog* dialog = nullptr;
    } remover;
    remover.dialog = dialog;
    button.SetInactive(false);
    Frame(50);
    Sound::Play(u"DOWN", &remover, 0);
    Channel::StopAll();
    // The cue empties the dialog while SwapImages is still running, so SwapImages must not rely on
    // the item once the sound has been started. From here on button must not be used either.
    button.SwapImages(true, true);
    EXPECT_THAT(dialog->GetItems(), IsEmpty());
    Sound::UnRegisterSounds(sounds);
}

TEST_F(DialogItemTest, TakesItsTooltipAndOwnImagesWithItUnlessTheyWentFirst) {
    WritePng("a.png", Picture{"RGBY"});
    for (const bool tooltipDiesFirst : {false, true}) {
        DialogItem* item = dialog->AddButton(u"a.png", 0, 0, 1, 0);
        const Weak<Image> image = item->GetImage();
        const Weak<CastMemberTooltip> tooltip = new CastMemberTooltip(&Stage(), u"", 0, 0, 1, nullptr);
        item->SetTooltip(tooltip);
        // In this round the tooltip is already gone when the item goes, and the item must not
        // delete it a second time.
        if (tooltipDiesFirst) delete tooltip.Get();

        dialog->RemoveElementFromItems(item);
        Frame();

        EXPECT_FALSE(tooltip);
        EXPECT_FALSE(image);
    }
}

// The box shows four whole lines, so a list of ten can be scrolled by six and no further.
class ListBoxTest : public ItemFixture {
protected:
    /// At (10, 10), 100 wide, with room for four lines and a half. Its lines are "a", "b" and so on.
    DialogItem& AddList(int count) {
        std::vector<std::u16string> lines;
        lines.reserve(count);
        for (int i = 0; i < count; ++i) lines.emplace_back(1, u'a' + i);
        return *dialog->AddListBox(lines, 0, 10, 10, 100, BoxHeight(), 5, font.get(), Color::White(), Color::Green(),
                                   Color::Red(), 20);
    }
    // Multiplying before dividing keeps the half line: a line height of 15 gives 67, where 15 * (9
    // / 2) would give 60.
    int BoxHeight() const { return LineHeight() * 9 / 2; }
    bool PressRow(DialogItem& list, int row) { return list.Set(nullptr, false, 120, 110 + row * LineHeight()); }
};

TEST_F(ListBoxTest, ScrollingAndSelectionStayInsideTheList) {
    DialogItem& list = AddList(10);
    // The last position is 10 - 4 = 6. A step down from 9 must end there and not at 10, just as a
    // step up from -3 must end at 0.
    list.SetListBoxScrollPos(9);
    list.ListBoxScrollDown();
    EXPECT_EQ(list.GetListBoxScrollPos(), 6);
    list.ListBoxScrollUp();
    EXPECT_EQ(list.GetListBoxScrollPos(), 5);
    list.SetListBoxScrollPos(-3);
    list.ListBoxScrollUp();
    EXPECT_EQ(list.GetListBoxScrollPos(), 0);

    for (const int index : {5, 10, -1}) list.SetListBoxIndex(index);
    EXPECT_EQ(list.GetListBoxSelectedText(), u"f");

    // New entries put the selection back on a line that exists, here the first. Both lines fit, so
    // the position falls back to 0 at the next step.
    list.SetListBoxEntries({u"x", u"y"});
    list.SetListBoxScrollPos(2);
    list.ListBoxScrollDown();
    EXPECT_EQ(list.GetListBoxSelectedText(), u"x");
    EXPECT_EQ(list.GetListBoxScrollPos(), 0);

    list.SetListBoxEntries({});
    EXPECT_EQ(list.GetListBoxSelectedText(), u"");
    EXPECT_EQ(dialog->AddText(u"text", 0)->GetListBoxIndex(), -1);
}

TEST_F(ListBoxTest, EveryPressOnALineReportsButOnlyAChangeOrTheFirstLineCounts) {
    DialogItem& list = AddList(5);
    EXPECT_TRUE(PressRow(list, 0));
    list.SetListBoxScrollPos(1);
    EXPECT_TRUE(PressRow(list, 2));
    EXPECT_FALSE(PressRow(list, 2));
    EXPECT_FALSE(PressRow(list, 4));
    EXPECT_EQ(list.GetListBoxIndex(), 3);
    EXPECT_EQ(reports.size(), 3u);

    // The handler empties the dialog in the middle of the press, so Set must still return true
    // without relying on the list after it has reported.
    onReport = [&] { dialog->Clear(); };
    EXPECT_TRUE(PressRow(list, 1));
    EXPECT_THAT(dialog->GetItems(), IsEmpty());
}

TEST_F(ListBoxTest, DrawsCentredLinesFromTheScrollPositionUnderItsOutline) {
    DialogItem& list = AddList(10);
    list.SetListBoxScrollPos(2);
    list.SetListBoxIndex(3);
    list.SetShadowDepth(3);

    const int h = LineHeight();
    // Lines are centred in 80 pixels, the 100 of the box less the 20 of the scroll column.
    const int left = 10 + (80 - Width(u"a")) / 2;
    const Rectangle box(10, 10, 100, BoxHeight());
    const auto expected = BlankCanvas();
    expected->FillRect(box, Color::Green());
    expected->SetClipRect(box);
    for (int row = 0; row < 8; ++row) {
        const std::u16string text(1, u'c' + row);
        if (row == 1) expected->FillRect({10, 12 + h, 80, h + 2}, Color::Red());
        Write(*expected, text, left + 3, 17 + row * h, Color::Blue());
        Write(*expected, text, left, 14 + row * h);
    }
    // The outlines come last, so no bar or letter covers them.
    expected->DrawRect(box, Color::White());
    expected->DrawRect({90, 10, 20, box.h}, Color::White());
    EXPECT_TRUE(SamePixels(*Painted(list), *expected));
}

TEST_F(ListBoxTest, AnArrowIsDrawnOnlyWhileTheListCanScroll) {
    DialogItem* arrow = dialog->AddButton(NewImage({"RGBY"}), 0, 0, 1, 0);
    dialog->SetDownArrowItem(arrow);
    DialogItem& list = AddList(10);
    EXPECT_EQ(RgbAt(*Painted(*arrow), 0, 0), kRed);
    // With a single line nothing can scroll, so the place of the arrow stays black like the blank
    // canvas.
    list.SetListBoxEntries({u"a"});
    EXPECT_EQ(RgbAt(*Painted(*arrow), 0, 0), kBlack);
}

// Builds lying and standing sliders from the same numbers, so a rule can be checked in both
// directions.
class SliderItemTest : public ItemFixture {
protected:
    /// At (0, 0), two pixels thick: red before the knob and blue after it.
    DialogItem& AddSlider(bool horizontal, int length, int knob, int margin) {
        // SolidPicture takes the width first, so a standing strip swaps the two lengths.
        const auto strip = [&](int along, int across, char letter) {
            return NewImage(horizontal ? SolidPicture(along, across, letter) : SolidPicture(across, along, letter));
        };
        return *dialog->AddSlider(strip(length, 2, 'R'), strip(length, 2, 'B'), strip(knob, 2, 'W'), 0, horizontal,
                                  margin, 0, 0, 9);
    }
};

TEST_F(SliderItemTest, TheValueFollowsThePointerAndEachChangeIsReported) {
    // Without a margin the middle of the 10 pixel knob runs from 5 to 95 on a track of 100: 5
    // gives 0, 95 gives 100, and positions beyond are held at these ends. Standing sliders count
    // from the bottom: (23 - 5) / 90 is 20 percent from the top, hence 80. Where knob or margins
    // leave no room to move, the value is 0.
    const struct {
        bool horizontal;
        int length, margin, offset, value;
    } cases[] = {
        {true, 100, 0, 50, 50},  {true, 100, 0, 5, 0},    {true, 100, 0, -40, 0}, {true, 100, 0, 95, 100},
        {true, 110, 0, 34, 29},  {true, 100, 10, 50, 50}, {false, 100, 0, 95, 0}, {false, 100, 0, 5, 100},
        {false, 100, 0, 23, 80}, {true, 10, 0, 8, 0},     {false, 10, 20, 0, 0},
    };
    for (const auto& c : cases) {
        DialogItem& slider = AddSlider(c.horizontal, c.length, 10, c.margin);
        // No case expects 1, so the first SetSlider is a change each time. The second repeats the
        // value, which is why two calls make one report.
        slider.SetSliderValue(1);
        reports.clear();
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(slider.SetSlider(kOrigin + c.offset, kOrigin + c.offset), c.value) << "offset " << c.offset;
        }
        EXPECT_THAT(reports, ElementsAre("9/" + std::to_string(c.value) + " off"));
    }
}

TEST_F(SliderItemTest, APressOnTheMiddleOfTheKnobLeavesItWhereItIs) {
    for (const bool horizontal : {true, false}) {
        for (const int value : {0, 25, 50, 100}) {
            DialogItem& slider = AddSlider(horizontal, 100, 10, 10);
            slider.SetIndent(0);
            slider.SetSliderValue(value);
            // The place of the knob is read from the painted picture and not calculated, so
            // painting and SetSlider have to agree on it. An indent of 0 puts the knob into the
            // first row or column, the one that is read here.
            const Picture picture = PictureOf(*Painted(slider), 0, 0, 100, 100);
            std::string along;
            for (int i = 0; i < 100; ++i) along += horizontal ? picture[0][i] : picture[i][0];
            const int knob = static_cast<int>(along.find('W'));
            ASSERT_EQ(along.find_first_not_of('W', knob) - knob, 10u) << along;

            reports.clear();
            const int middle = kOrigin + knob + 5;
            EXPECT_EQ(slider.SetSlider(horizontal ? middle : kOrigin, horizontal ? kOrigin : middle), value)
                << (horizontal ? "across" : "upright") << ", value " << value;
            EXPECT_THAT(reports, IsEmpty());
        }
    }
}

TEST_F(SliderItemTest, TheTrackIsSplitAtTheKnob) {
    // With a margin of 2 on a track of 10 the split runs from 2 to 8: a lying slider is split at
    // 2, 5 and 8 for 0, 50 and 100, a standing one the other way round. Values outside the range
    // are drawn as they are: 150 would split at 2 + 9 = 11 and -50 at 2 - 3 = -1, both off the
    // track, so it has one colour and no knob.
    const struct {
        bool horizontal;
        int value;
        std::string track, withKnob;
    } cases[] = {
        {true, 0, "RRBBBBBBBBK", "RWWBBBBBBBK"},    {true, 50, "RRRRRBBBBBK", "RRRRWWBBBBK"},
        {true, 100, "RRRRRRRRBBK", "RRRRRRRWWBK"},  {true, 150, "RRRRRRRRRRK", "RRRRRRRRRRK"},
        {true, -50, "BBBBBBBBBBK", "BBBBBBBBBBK"},  {false, 0, "RRRRRRRRBBK", "RRRRRRWWBBK"},
        {false, 100, "RRBBBBBBBBK", "WWBBBBBBBBK"},
    };
    for (const auto& c : cases) {
        DialogItem& slider = AddSlider(c.horizontal, 10, 2, 2);
        slider.SetIndent(1);
        slider.SetSliderValue(c.value);

        const Picture picture = PictureOf(*Painted(slider), 0, 0, 11, 11);
        Picture strips(3);
        // The indent of 1 leaves strip 0 to the track alone and puts the knob into strip 1. The
        // knob is 2 thick and would reach strip 2, which must stay black, so it is cut off at the
        // edge of the track.
        for (int across = 0; across < 3; ++across) {
            for (int i = 0; i < 11; ++i) strips[across] += c.horizontal ? picture[across][i] : picture[i][across];
        }
        EXPECT_THAT(strips, ElementsAre(c.track, c.withKnob, "KKKKKKKKKKK")) << "value " << c.value;
    }
}

TEST_F(SliderItemTest, MissingImagesAreSkipped) {
    Image* track = NewImage({"RRRR"});
    // At 50 a track of 4 is split at 2, and the half whose image is missing stays black.
    EXPECT_EQ(PictureOf(*Painted(*dialog->AddSlider(track, nullptr, nullptr, 50, true, 0, 0, 0, 1)), 0, 0, 4, 1),
              Picture{"RRKK"});
    EXPECT_EQ(PictureOf(*Painted(*dialog->AddSlider(nullptr, track, nullptr, 50, true, 0, 0, 0, 2)), 0, 0, 4, 1),
              Picture{"KKRR"});

    // Without a knob the pointer may go all along the track.
    reports.clear();
    DialogItem& upright = *dialog->AddSlider(NewImage({"R", "R", "R", "R"}), nullptr, nullptr, 0, false, 0, 0, 0, 4);
    // One pixel of four from the top is a quarter, and counted from the bottom that leaves 75.
    EXPECT_EQ(upright.SetSlider(kOrigin, kOrigin + 1), 75);
    EXPECT_THAT(reports, ElementsAre("4/75 off"));
}

}  // namespace
}  // namespace Kv::Test
