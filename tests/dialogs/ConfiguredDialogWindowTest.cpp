/*
 * Drives a dialog with all twelve control types through real X11 input: xdotool sends pointer and
 * key events to an Xvfb display, SDL delivers them, and a frame lets the dialog act on them. The
 * tests then check what the controls reported, in which order, and which pixels the display shows.
 * The suite runs once at 16 and once at 32 bits per pixel, so colours are compared with a
 * tolerance.
 */
#include "app/AnimationManager.h"
#include "dialogs/LayoutFixture.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The virtual display and the scene have the same size, so an item's screen position is also its
// position on the display.
constexpr int kWidth = 480;
constexpr int kHeight = 360;
// These ids match the layout below, except that the input has no id key there and takes 6 by
// default. Two radios share Speed and are told apart by their subid.
enum Id { Ok = 1, Cancel = 2, Name = 6, Music = 10, Speed = 11, Level = 12, Volume = 13, Worlds = 14, Lamp = 15 };

// The [worlds] section has to stay last: SetUp appends the font keys to this string, and they fall
// into whichever section is open at its end. The list box needs them there.
constexpr char kLayout[] =
    "[dialog];controls=controls;text=Choose how you would like to play.;shortestfullline=400;fontcolor=0,0,128;"
    "shadowdepth=0;minsize=400,300;"
    "[controls];a=frame;b=caption;c=name;d=music;e=slow;f=fast;g=level;h=volume;i=worlds;j=rule;k=help;l=lamp;m=ok;"
    "n=cancel;"
    "[frame];type=background;imgname=FRAME;tilecols=3;tilerows=3;fadetime=100;"
    "[caption];type=label;str=Name;pos=20,62;justify=1;"
    "[name];type=input;str=A;pos=70,58;dim=140,24;backcol=0,0,96;col=255,255,255;"
    "[music];type=checkbox;id=10;img=tick.png;str=Music;pos=20,92;"
    "[slow];type=radio;id=11;subid=1;state=1;img=tick.png;str=Slow;pos=20,118;"
    "[fast];type=radio;id=11;subid=2;img=tick.png;str=Fast;pos=110,118;"
    "[level];type=radioset;id=12;setsubid=1;img=tick.png;text1=Easy;text2=Normal;text3=Hard;pos=20,144;"
    "[volume];type=slider;id=13;orientation=1;leftimage=full.png;rightimage=empty.png;knobimage=knob.png;pos=240,160;"
    "[rule];type=line;upperleft=20,208;lowerright=379,209;col=128,128,128;"
    "[help];type=textbox;str=Your choices are kept when you confirm, and put back when you cancel.;pos=20,216;"
    "dim=320,36;justify=1;"
    "[lamp];type=animation;id=15;img=lamp.png;frames=4;speed=200;loops=1000;pos=360,220;"
    "[ok];type=button;id=1;img=button.png;enter=1;pin=10;"
    "[cancel];type=button;id=2;exitcode=2;img=button.png;esc=1;pin=9;"
    "[worlds];type=listbox;id=14;pos=240,58;dim=140,80;backcol=0,255,255;hilightcol=255,255,0;";

/// Operates a dialog that holds every type of control, with the pointer and the keyboard of a real display.
class ConfiguredDialogWindowTest : public LayoutFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WriteArt();
        Start({.width = kWidth, .height = kHeight, .bitsPerPixel = GetParam(), .settings = "usenewsetframe=1"});
        dialog = LayOut(kLayout + kFontKeys);
        // Adding a list box empties the dialog's entries, so they can only be filled after LayOut.
        dialog->GetListBoxEntries() = {u"Meadow", u"Cavern", u"Summit"};
    }

    void TearDown() override {
        // A closed dialog is detached but not deleted, so the fixture deletes it, and does so
        // before the base tears down.
        delete dialog;
        LayoutFixture::TearDown();
    }

    static void WriteArt() {
        WriteAssets();
        WriteConfig("cfg/skin.cfg", "[controllabel];shadowdepth=0;" + kFontKeys);
        WriteConfig("cfg/images.cfg", "[images];FRAME=frame.png,3,3");
        // The picture is 30 by 30 pixels and is cut into 3 by 3 tiles of 10. Its M corners are not
        // drawn, so the background shows through at the dialog's corners.
        WritePng("frame.png", Enlarged({"MBBBBM", "BWWWWB", "BWWWWB", "BWWWWB", "BWWWWB", "MBBBBM"}, 5, 5));
        // Four frames of 16 by 16. The second and the fourth have the red centre of a ticked box.
        WritePng("tick.png",
                 Enlarged({"MKKMMKKMMCCMMCCM", "KWWKKRRKCWWCCRRC", "KWWKKRRKCWWCCRRC", "MKKMMKKMMCCMMCCM"}, 4, 4));
        WritePng("full.png", Enlarged({"M", "G", "M"}, 110, 6));
        WritePng("empty.png", Enlarged({"M", "K", "M"}, 110, 6));
        // The knob is 5 * 2 = 10 pixels wide and the track 110, which leaves 100 pixels of travel.
        WritePng("knob.png", Enlarged({"MRRRM", "RRRRR", "MRRRM"}, 2, 6));
        WritePng("lamp.png", Enlarged({"MMMM", "RGBY"}, 16, 12));
    }

    /// Runs xdotool, waits until its last event has arrived, and runs a frame.
    void Deliver(Command arguments, Uint32 lastEvent) {
        arguments.insert(arguments.begin(), "xdotool");
        RunCommand(arguments);
        // The event may reach SDL only after xdotool has ended, hence the wait. It is peeked at
        // and not removed, so that the frame below can still handle it.
        EXPECT_TRUE(WaitUntil([&] {
            SDL_PumpEvents();
            SDL_Event event;
            return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, lastEvent) > 0;
        })) << arguments[1];
        Frame();
    }

    void PointAt(const DialogItem* item, int dx, int dy) {
        Deliver({"mousemove", std::to_string(item->GetScreenX() + dx), std::to_string(item->GetScreenY() + dy)},
                SDL_MOUSEMOTIONMASK);
    }
    void ButtonDown() { Deliver({"mousedown", "1"}, SDL_MOUSEBUTTONDOWNMASK); }
    void ButtonUp() { Deliver({"mouseup", "1"}, SDL_MOUSEBUTTONUPMASK); }
    // A key press is a down and an up event. Once the up has arrived, the down is there too.
    void Key(const std::string& name) { Deliver({"key", name}, SDL_KEYUPMASK); }

    void ClickOn(const DialogItem* item, int dx = 8, int dy = 8) {
        PointAt(item, dx, dy);
        ButtonDown();
        ButtonUp();
    }

    DialogItem* Item(int id, int subId = 0) {
        const auto& items = dialog->GetItems();
        // The result is dereferenced as it is, so the id and subid must belong to an item of the
        // dialog.
        return *std::ranges::find_if(items,
                                     [&](auto* item) { return item->GetID() == id && item->GetSubID() == subId; });
    }

    /// Whether the display comes to show `rgb` at a point of an item.
    bool Shows(const DialogItem* item, int dx, int dy, uint32_t rgb) {
        // Reads the display itself and tries again until the colour arrives. No frame runs here,
        // so whatever is expected must have been drawn before the call.
        return WaitUntil([&] {
            SDL_PumpEvents();
            const uint32_t shown = RgbAt(display.Capture().get(), item->GetScreenX() + dx, item->GetScreenY() + dy);
            return testing::Value(shown, IsNearColor(rgb));
        });
    }

    // As a member, the display is up before SetUp opens the scene on it and stays until TearDown
    // is over.
    Xvfb display{kWidth, kHeight};
    CastMemberDialogResizable* dialog = nullptr;
};

TEST_P(ConfiguredDialogWindowTest, EveryControlTakesRealInputAndReportsInOrder) {
    ASSERT_EQ(Manager().GetSurface()->format->BitsPerPixel, GetParam());
    // The layout alone causes these reports: the slow radio has state=1, and the radio set chooses
    // its first item before setsubid=1 moves the choice on.
    EXPECT_THAT(reports.Take(), ElementsAre("set 11/1 on", "set 12/0 on", "set 12/1 on"));
    Open(dialog);
    // Row 18 lies in the lower, coloured half of the lamp, where blue marks the third frame.
    EXPECT_TRUE(Shows(Item(Lamp), 8, 18, kBlue));
    EXPECT_EQ(Pixel(dialog->GetX(), dialog->GetY() + 1), BackgroundPixel(dialog->GetX(), dialog->GetY() + 1));
    EXPECT_TRUE(Shows(Item(Music), -5, 8, kWhite));

    ClickOn(Item(Music));
    EXPECT_TRUE(Shows(Item(Music), 8, 8, kRed));
    // BackSpace removes the x and the minus is refused, so the text A becomes Ann. Neither the
    // check box nor the input reports anything until the dialog closes.
    for (const char* key : {"n", "x", "BackSpace", "minus", "n"}) Key(key);
    EXPECT_THAT(reports.Take(), IsEmpty());

    ClickOn(Item(Speed, 2));
    ClickOn(Item(Level, 2));
    // Half the knob's width, 5, is taken off the pointer's x, so 25 gives the value 20 and 85
    // gives 80. The second point is at y 30, below the track of 18, and the drag still follows.
    PointAt(Item(Volume), 25, 9);
    ButtonDown();
    PointAt(Item(Volume), 85, 30);
    ButtonUp();
    ClickOn(Item(Worlds), 20, 25);
    EXPECT_THAT(reports.Take(),
                ElementsAre("set 11/2 on", "set 12/2 on", "set 13/20 off", "set 13/80 off", "set 14/0 off"));
    EXPECT_EQ(Item(Worlds)->GetListBoxIndex(), 1);

    PointAt(Item(Ok), 8, 8);
    Frame();
    EXPECT_TRUE(Shows(Item(Ok), 2, 2, kBlue));
    EXPECT_TRUE(MatchesFullRepaint());
    SaveShot(display.Capture().get(), "all-controls-" + std::to_string(GetParam()));

    // The ok button has enter=1, so Return presses it. The controls that have kept quiet report
    // first, then comes the click, and last the detaching.
    Key("Return");
    RunFor(kSettleMs);
    EXPECT_THAT(reports.Take(), ElementsAre("text 6 Ann", "set 10/0 on", "click 1 by 1", "detached"));
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), BackgroundPixel(kWidth / 2, kHeight / 2));
}

TEST_P(ConfiguredDialogWindowTest, CancelRollsBack) {
    Open(dialog);
    ClickOn(Item(Music));
    ClickOn(Item(Speed, 2));
    ClickOn(Item(Level, 0));
    EXPECT_TRUE(dialog->GetCheckBox(Music));
    EXPECT_EQ(dialog->GetActiveRadioItemSubID(Level), 0);
    // Empties the reports, so that the list below shows that rolling back sends no "set" of its
    // own.
    reports.Take();

    ClickOn(Item(Cancel));
    RunFor(kSettleMs);
    EXPECT_THAT(reports.Take(), ElementsAre("click 2 by 1", "detached"));
    // All three values are back to what they were before the dialog opened: music off, slow and
    // the second level.
    EXPECT_FALSE(dialog->GetCheckBox(Music));
    EXPECT_EQ(dialog->GetActiveRadioItemSubID(Speed), 1);
    EXPECT_EQ(dialog->GetActiveRadioItemSubID(Level), 1);
}

INSTANTIATE_TEST_SUITE_P(Depths, ConfiguredDialogWindowTest, testing::Values(16, 32),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace Kv::Test
