/*
 * Tests the dialog controls one at a time, mostly by loading a control from the keys of a config
 * section, adding it to a dialog and inspecting the item that results: its place, state, reports,
 * sound or painted pixels. Load reads the keys and AddTo makes the item, which the control loses
 * again when the dialog is deleted. Many of the expected sizes come from two pictures of four
 * frames each, box.png with frames of 16 by 16 and button.png with frames of 40 by 20, and from
 * the font in the skin config.
 */
#include <SDL_mixer.h>

#include <functional>

#include "dialogs/LayoutFixture.h"
#include "dialogs/controls/ControlAnimation.h"
#include "dialogs/controls/ControlBackground.h"
#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlInput.h"
#include "dialogs/controls/ControlLine.h"
#include "dialogs/controls/ControlListBox.h"
#include "dialogs/controls/ControlRadioSet.h"
#include "dialogs/controls/ControlSlider.h"
#include "dialogs/controls/ControlTextBox.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;

class ControlsTest : public LayoutFixture {
protected:
    void SetUp() override {
        WriteAssets();
        // This section is the theme. A label takes its colour, justify and font from here when its
        // own section has none.
        WriteConfig("cfg/skin.cfg", "[controllabel];col=255,0,0;justify=1;" + kFontKeys);
        WriteConfig("cfg/images.cfg", "[images];TILES=tiles.png,3,3;BOX=box.png,1,1");
        Start();
        dialog = NewDialog();
    }

    // The keys land in section [c]. The string may open further sections after them, such as
    // [sounds].
    bool Load(Control& control, const std::string& keys) { return control.Load(Config("[c];" + keys), u"c"); }

    void Add(Control& control, const std::string& keys) {
        // The result of Load is not looked at, because some tests add controls that fail to load.
        Load(control, keys);
        control.AddTo(dialog);
    }

    /// The frame that is current after each of `steps` steps of 100 ms.
    std::string Play(ControlAnimation& animation, int steps) {
        std::string frames;
        for (int i = 0; i < steps; ++i) {
            // The step count goes on between calls, so a second Play continues where the first
            // stopped, even with another animation. No frame runs in between, so the clock moves
            // by these steps alone.
            animation.Animate(dialog->GetCurTime() + 100 * _steps++);
            frames += std::to_string(animation.GetCurrentFrame());
        }
        return frames;
    }

    CastMemberDialogResizable* dialog = nullptr;

private:
    uint32_t _steps = 0;
};

TEST_F(ControlsTest, TheFactoryKnowsTwelveTypesByTheirExactNames) {
    int kind = 0;
    for (const std::string type : {"animation", "background", "button", "checkbox", "input", "label", "radio",
                                   "radioset", "slider", "textbox", "line", "listbox"}) {
        const std::unique_ptr<Control> control(Control::CreateControlFromConfig(Config("[c];type=" + type), u"c"));
        ASSERT_TRUE(control) << type;
        // The kinds count up from 1 in the order of this list, so a new type needs the same place
        // in both.
        EXPECT_EQ(static_cast<int>(control->kind), ++kind) << type;
    }
    // Type names are case-sensitive, and a section without a type gives null as well.
    EXPECT_FALSE(Control::CreateControlFromConfig(Config("[c];type=Button"), u"c"));
    EXPECT_FALSE(Control::CreateControlFromConfig(Config("[c];id=1"), u"c"));
}

TEST_F(ControlsTest, TheCommonKeysReachTheItem) {
    WriteConfig("tip.cfg", "[bodytext];text=Hello");
    ControlButton hidden;
    ControlButton plain;
    Add(hidden,
        "img=button.png;id=7;pin=2;nomargins=1;visible=0;enabled=0;exitcode=3;tooltip=tip.cfg;MouseClickSound=TAP");
    Add(plain, "img=button.png;pos=5,6;pin=2;nomargins=2");
    dialog->SetDimensions(200, 100);
    dialog->PinAdjust(15, 0, 0);

    const DialogItem& item = *hidden.GetItem();
    EXPECT_EQ(dialog->GetItemByID(7), &item);
    // The pin puts the button at the right edge: 200 - 40 = 160. With nomargins=1 the margin of 15
    // is left out.
    EXPECT_EQ(item.GetX(), 160);
    EXPECT_FALSE(item.GetVisible());
    EXPECT_TRUE(item.GetInactive());
    EXPECT_EQ(item.GetExit(), 3);
    EXPECT_TRUE(item.GetTooltipCfg());
    EXPECT_TRUE(item.GetMouseClickSound() == u"TAP");

    // With nomargins=2 the side margin still counts, so x is 200 - 40 - 15 = 145. The pin replaces
    // the x from pos but leaves the y of 6.
    EXPECT_EQ(KvPoint(plain.item->GetX(), plain.item->GetY()), KvPoint(145, 6));
    EXPECT_TRUE(plain.item->GetVisible() && !plain.item->GetInactive() && !plain.item->GetTooltipCfg());
    EXPECT_EQ(Dimension(plain.GetW(), plain.GetH()), Dimension(40, 20));
}

TEST_F(ControlsTest, EachSoundKeyReachesItsOwnSoundOfTheItem) {
    WriteWav("beep.wav", 60'000);
    const char* const keys[] = {"MouseClickSound", "MouseOverSound", "MouseDownSound", "MouseUpSound"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        const std::string key = keys[i];
        ControlButton button;
        // A sound that has just played would not start again at once.
        const std::string sound = "BEEP" + std::to_string(i);
        Add(button, Cat("img=button.png;", key, "=", sound, ";[sounds];", sound, "=beep.wav"));
        DialogItem& item = *button.GetItem();
        // The actions must stay in the order of the keys above, since the place of the 1 in the
        // result is compared with the key's index.
        const std::function<void()> plays[] = {
            [&] { item.PlayClickSound(); },
            [&] {
                item.SwapImages(true, true);
                item.SwapImages(false, true);
            },
            [&] { item.PlayDownSound(); },
            [&] { item.PlayUpSound(); },
        };
        std::string heard;
        for (const auto& play : plays) {
            // Stops whatever the action before has started, so that each digit stands for one
            // action alone.
            Mix_HaltChannel(-1);
            play();
            heard += Mix_Playing(-1) > 0 ? '1' : '0';
        }
        Mix_HaltChannel(-1);
        std::string expected = "0000";
        expected[i] = '1';
        EXPECT_EQ(heard, expected) << key;
    }
}

TEST_F(ControlsTest, TheBaseReadsTheCommonKeysAndMakesNoItem) {
    OpenLog();
    Control base;
    EXPECT_TRUE(Load(base, "pos=3,4;id=2;visible=0"));
    EXPECT_EQ(base.position, KvPoint(3, 4));
    // The base has no item to make and writes a log line instead, which is read back below.
    base.AddTo(dialog);
    base.Move(1, 1);
    EXPECT_FALSE(base.GetItem());
    EXPECT_TRUE(dialog->GetItems().empty());
    EXPECT_EQ(Dimension(base.GetW(), base.GetH()), Dimension(0, 0));
    EXPECT_THAT(ReadLog(), testing::HasSubstr("Control::AddTo virtual function called"));

    ConfigFile* cfg = Config("[c];img=box.png");
    // Four columns divide the 64 pixels of box.png into frames of 16.
    Image* first = base.NewImage(cfg, nullptr, u"c", u"img", false, 4, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetW(), 16);
    const Weak<Image> kept = first;
    // Without the key, the image passed in comes back as it is. With the key, it is deleted and a
    // new one is returned, so a caller must go on with the returned pointer alone.
    EXPECT_EQ(base.NewImage(cfg, first, u"c", u"nothing", false, 1, 1), first);
    Image* second = base.NewImage(cfg, first, u"c", u"img", false, 1, 1);
    EXPECT_FALSE(kept) << "the image it replaces is deleted";
    EXPECT_EQ(second->GetW(), 64);
    // No item has taken this image over, so the test deletes it.
    delete second;
}

TEST_F(ControlsTest, ControlsHeldByValueServeOneDialogAfterAnother) {
    ControlButton button;
    ControlRadioSet radios;
    Add(button, "img=button.png");
    Add(radios, "img=box.png;pos=10,30;id=3;text1=A;text2=B");
    // The items go with the dialog. The controls must then answer with no item and no width, and a
    // Move must do no harm.
    delete dialog;
    EXPECT_FALSE(button.GetItem());
    EXPECT_EQ(button.GetW(), 0);
    radios.Move(1, 1);

    dialog = NewDialog();
    // The arguments supply the id and the exit code that the section leaves out.
    button.AddTo(dialog, 9, 2);
    radios.AddTo(dialog);
    EXPECT_EQ(dialog->GetItemByID(9), button.GetItem());
    EXPECT_EQ(button.GetItem()->GetExit(), 2);
    // There are two items and not four, so the list is filled anew. The rows also start at 30
    // again, although the first AddTo had moved the position down past them.
    ASSERT_EQ(radios.items.size(), 2U);
    EXPECT_EQ(radios.items[0]->GetY(), 30);
}

TEST_F(ControlsTest, ALabelTakesItsLookFromTheThemeUnlessItHasItsOwn) {
    ControlLabel themed;
    ControlLabel own;
    // Without str the label does not load, but it has taken the theme's look all the same.
    EXPECT_FALSE(Load(themed, "pos=1,1"));
    EXPECT_EQ(themed.color, Color::Red());
    EXPECT_EQ(themed.justify, 1);

    EXPECT_TRUE(Load(own, std::string("str=Hi;col=0,0,255;fontsize=30;font=") + kFontPath));
    EXPECT_EQ(own.color, Color::Blue());
    EXPECT_GT(own.GetH(), themed.GetH() + 10);
    // The width is that of the item's text: 0 before AddTo, and following each SetText after it.
    EXPECT_EQ(own.GetW(), 0);

    own.AddTo(dialog);
    own.GetItem()->SetText(u"Something longer");
    EXPECT_EQ(own.GetW(), own.font->TextDim(u"Something longer").w);
}

TEST_F(ControlsTest, ACheckBoxMeasuresOneFrameOfAFileOrOfARegisteredImage) {
    // BOX is registered as a single frame, and the check box still divides it into four.
    for (const std::string image : {"img=box.png", "imgname=BOX"}) {
        ControlCheckBox box;
        ASSERT_TRUE(Load(box, image + ";str=Tick;indent=5;state=1;fontsize=6;font=" + kFontPath)) << image;
        box.AddTo(dialog);
        // The width is one frame of 16, the indent of 5 and the text. At font size 6 the text is
        // no taller than the frame, so the height stays 16.
        EXPECT_EQ(Dimension(box.GetW(), box.GetH()), Dimension(16 + 5 + box.font->TextDim(u"Tick").w, 16)) << image;
        EXPECT_TRUE(box.GetItem()->GetState());
    }
}

TEST_F(ControlsTest, ACheckBoxSetsItsLabelOffByItsIndentAndLowersItByItsTextOffsetButARadioDoesNot) {
    // The top-left corner of what the label draws right of the box.
    const auto labelCorner = [&](ControlCheckBox&& box, const std::string& keys) {
        Add(box, "img=box.png;str=Tick;pos=0,20;" + keys);
        auto canvas = MakeCanvas(SolidPicture(120, 60, 'K'), kRgb32);
        box.GetItem()->SetDirty();
        box.GetItem()->Paint(canvas.get(), 0, 0, true);
        const Picture picture = PictureOf(*canvas);
        // This lies outside the canvas of 120 by 60 and stays as it is when nothing is drawn.
        KvPoint corner(1000, 1000);
        for (int y = 0; y < std::ssize(picture); ++y) {
            // Starts to the right of the 16 pixels of the box, so that only the label counts.
            for (int x = 16; x < std::ssize(picture[y]); ++x) {
                if (picture[y][x] == 'K') continue;
                corner.x = std::min(corner.x, x);
                corner.y = std::min(corner.y, y);
            }
        }
        return corner;
    };
    const KvPoint plain = labelCorner(ControlCheckBox(), "indent=0;ytextoffset=0");
    // Makes sure that the label has left ink, as two empty pictures would compare as equal.
    ASSERT_LT(plain.x, 1000);
    EXPECT_EQ(labelCorner(ControlCheckBox(), "indent=12;ytextoffset=5"), plain + KvPoint(12, 5));
    // The radio's label is in the same place with and without the two keys, so a radio ignores
    // both.
    EXPECT_EQ(labelCorner(ControlRadio(), "indent=12;ytextoffset=5"), labelCorner(ControlRadio(), ""));
}

TEST_F(ControlsTest, ACheckBoxReportsAtOnceOnlyWhenItsSectionSaysSoButARadioAlwaysDoes) {
    const std::string keys = "img=box.png;str=Pick;state=1;id=4;immediateaction=";
    for (const std::string immediate : {"0", "1"}) {
        ControlCheckBox box;
        ControlRadio radio;
        Add(box, keys + immediate);
        Add(radio, keys + immediate + ";subid=2");
        EXPECT_EQ(box.GetItem()->ImmediateAction(), immediate == "1");
        EXPECT_TRUE(radio.GetItem()->ImmediateAction()) << immediate;
        EXPECT_EQ(radio.GetItem()->GetSubID(), 2);
        // Both controls have id 4 and state=1, but only the radio reports when it is added,
        // whatever immediateaction says.
        EXPECT_THAT(reports.Take(), ElementsAre("set 4/2 on")) << immediate;
    }
}

TEST_F(ControlsTest, ARadioSetStacksItsTextsAndSelectsBySubId) {
    ControlRadioSet set;
    // The items get the subids 5, 6 and 7. The text _end_ closes the list, so text5 makes no item.
    Add(set, "img=box.png;pos=10,30;id=3;subid=5;setsubid=6;text1=A;text2=Longest;text3=C;text4=_end_;text5=E");
    ASSERT_EQ(set.items.size(), 3U);
    // The first item is chosen on its own before setsubid=6 moves the choice to the second.
    EXPECT_THAT(reports.Take(), ElementsAre("set 3/5 on", "set 3/6 on"));
    EXPECT_EQ(dialog->GetActiveRadioItem(3), set.items[1].Get());

    const int line = set.font->GetH();
    // AddTo sets the rows one font height apart and leaves the position just below the last one.
    EXPECT_EQ(set.items[2]->GetY(), 30 + 2 * line);
    EXPECT_EQ(set.position.y, 30 + 3 * line);
    EXPECT_EQ(set.GetW(), 16 + 8 + set.font->TextDim(u"Longest").w);
    // GetH counts each row as the taller of frame and text and adds 10 between rows, so it differs
    // from the distance that AddTo has covered.
    EXPECT_EQ(set.GetH(), 3 * std::max(16, line) + 2 * 10);

    set.Move(50, 100);
    EXPECT_EQ(set.items[2]->GetX(), 50);
    // Move spaces the rows by the frame height plus 10 and not by the font: the third row goes to
    // 100 + 2 * 26 = 152.
    EXPECT_EQ(set.items[2]->GetY(), 100 + 2 * (set.items[0]->GetFrameHeight() + 10));

    ControlRadioSet empty;
    Add(empty, "img=box.png");
    EXPECT_FALSE(empty.GetItem());
    EXPECT_EQ(empty.GetH(), 0);
}

TEST_F(ControlsTest, AnAnimationPlaysItsPassesInItsDirectionAndHoldsItsEnds) {
    // Each digit is the frame after one step of 100 ms. With repeatstart=3 frame 0 is held for
    // three steps before the next pass, and with repeatend=2 frame 3 is held for two. At speed=300
    // a frame lasts three steps, and with loops=0 nothing moves.
    const std::pair<std::string, std::string> cases[] = {
        {"loops=2;repeatstart=3", "123000123000"},
        {"loops=2;repeatend=2", "123301233000"},
        {"direction=-1", "333333333333"},
        {"direction=0;loops=2", "321033333333"},
        {"speed=300", "111222333000"},
        {"loops=0", "000000000000"},
    };
    for (const auto& [keys, frames] : cases) {
        ControlAnimation animation;
        // The key frame=2 does not shift these sequences, because playing counts from frame 0.
        Add(animation, "img=box.png;frames=4;frame=2;" + keys);
        EXPECT_EQ(Play(animation, 12), frames) << keys;
        EXPECT_EQ(Dimension(animation.GetW(), animation.GetH()), Dimension(16, 16));
    }
}

TEST_F(ControlsTest, AnAnimationShowsItsFirstFrameUntilItPlaysRowZeroFromFrameZero) {
    // Each of the eight frames is 4 by 4 pixels and has a colour of its own within its row, so one
    // pixel tells which frame is painted.
    WritePng("strip.png", {"MRRRGGGGBBBBYYYY", "RRRRGGGGBBBBYYYY", "RRRRGGGGBBBBYYYY", "RRRRGGGGBBBBYYYY",
                           "CCCCWWWWYYYYGGGG", "CCCCWWWWYYYYGGGG", "CCCCWWWWYYYYGGGG", "CCCCWWWWYYYYGGGG"});
    ControlAnimation animation;
    Add(animation, "img=strip.png;frames=4;rows=2;frame=2;row=1;pos=0,0");
    ASSERT_EQ(Dimension(animation.GetW(), animation.GetH()), Dimension(4, 4));
    const auto shown = [&] {
        auto canvas = MakeCanvas(SolidPicture(8, 8, 'K'), kRgb32);
        animation.GetItem()->SetDirty();
        animation.GetItem()->Paint(canvas.get(), 0, 0, true);
        return PictureOf(*canvas, 2, 2, 1, 1)[0];
    };
    // Frame 2 of row 1 is yellow. The first step then shows frame 1 of row 0, which is green, so
    // both start keys are dropped once it plays.
    EXPECT_EQ(shown(), "Y");
    EXPECT_EQ(Play(animation, 1), "1");
    EXPECT_EQ(shown(), "G");
}

TEST_F(ControlsTest, AnAnimationSoundsWhenItLeavesFrameOne) {
    WriteWav("beep.wav", 60'000);
    ControlAnimation animation;
    Add(animation, "img=box.png;frames=4;sound=BEEP;[sounds];BEEP=beep.wav");
    // This step goes from frame 0 to frame 1 and is silent. The next one leaves frame 1 and starts
    // the sound.
    Play(animation, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    Play(animation, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);

    ControlAnimation silent;
    // The name none means no sound, even where a sound of that name exists.
    Add(silent, "img=box.png;frames=4;sound=none;[sounds];none=beep.wav");
    Play(silent, 2);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a sound that is registered as none";
}

TEST_F(ControlsTest, ABackgroundResolvesItsFadeKeys) {
    // A fade time that is absent or -1 falls back to fadetime, and a time of 0 becomes 1, as it
    // does without any key. So fadetime=300 with fadeouttime=0 gives 300 and 1.
    const std::pair<std::string, KvPoint> cases[] = {
        {"id=0", {1, 1}},
        {"fadeintime=500", {500, 1}},
        {"fadetime=300;fadeouttime=0", {300, 1}},
        {"fadetime=300;fadeintime=-1;fadeouttime=40", {300, 40}},
    };
    // Stands in for the dialog and notes the two times that the background passes to it, x for
    // fading in and y for fading out.
    struct Recorder : CastMemberDialogResizable {
        using CastMemberDialogResizable::CastMemberDialogResizable;
        void SetFadeInTime(int ms) override { fades.x = ms; }
        void SetFadeOutTime(int ms) override { fades.y = ms; }
        KvPoint fades;
    };
    auto* recorder = NewDialog<Recorder>();
    for (const auto& [keys, times] : cases) {
        ControlBackground background;
        Add(background, keys + ";img=missing.png;shadow=3,-4");
        EXPECT_EQ(KvPoint(background.fadeInTime, background.fadeOutTime), times) << keys;
        EXPECT_EQ(background.fadeTime, times.x) << keys;

        background.AddTo(recorder);
        EXPECT_EQ(recorder->fades, times) << keys;
        // The tiles are missing, but the fade times and the shadow still reach the dialog. No item
        // is made in any case.
        EXPECT_EQ(recorder->GetShadowPos(), KvPoint(3, -4)) << "without its tiles";
        EXPECT_FALSE(background.GetItem());
        EXPECT_TRUE(recorder->GetItems().empty());
    }
}

TEST_F(ControlsTest, ABackgroundFindsItsTilesAndItsFillColor) {
    // The image is looked for under imgname first, then img, then tileimage. With the registered
    // image the fill is red and the fillcolor key has no effect.
    const struct {
        std::string keys;
        int tileSize;
        Color fill;
    } cases[] = {
        {"img=tiles.png;tileimage=box.png", 10, Color(1, 2, 3)},
        {"img=missing.png;tileimage=tiles.png", 10, Color(1, 2, 3)},
        {"imgname=TILES;img=box.png", 10, Color::Red()},
        {"img=missing.png", 0, Color(1, 2, 3)},
    };
    for (const auto& c : cases) {
        ControlBackground background;
        // Load fails only when no image is found, and the fill colour is read even then.
        EXPECT_EQ(Load(background, "tilecols=3;tilerows=3;fillcolor=1,2,3;" + c.keys), c.tileSize > 0) << c.keys;
        EXPECT_EQ(Dimension(background.GetW(), background.GetH()), Dimension(c.tileSize, c.tileSize)) << c.keys;
        EXPECT_EQ(background.fillColor, c.fill) << c.keys;
    }
}

TEST_F(ControlsTest, ASliderKeysTheImagesThatAreNotPerPixel) {
    const auto keyed = [](const Image* image) { return image->GetCanvas()->HasColorKey(); };
    // An image gets a colour key unless it is per-pixel. The knob follows perpixel when
    // perpixelknob is absent, and perpixelknob decides when it is there.
    const struct {
        std::string keys;
        bool track, knob;
    } cases[] = {
        {"", true, true},
        {"perpixelknob=1", true, false},
        {"perpixel=1", false, false},
        {"perpixel=1;perpixelknob=0", false, true},
    };
    for (const auto& c : cases) {
        ControlSlider slider;
        ASSERT_TRUE(Load(slider, "leftimage=button.png;knobimage=box.png;" + c.keys));
        EXPECT_EQ(keyed(slider.leftImage), c.track) << c.keys;
        EXPECT_EQ(keyed(slider.knobImage), c.knob) << c.keys;
    }

    ControlSlider named;
    // The registered name wins over the file, so the width is the 64 of box.png and not the 160 of
    // button.png. Without a knob Load fails, although the left image is there.
    EXPECT_FALSE(Load(named, "leftimagename=BOX;leftimage=button.png"));
    EXPECT_EQ(named.GetW(), 64);
    EXPECT_FALSE(named.orientation);

    // The right image is optional, and a slider is made with whatever images it has.
    for (const std::string images : {"leftimage=button.png;knobimage=box.png", "leftimage=button.png", ""}) {
        ControlSlider slider;
        Add(slider, images + ";id=8;orientation=1;knoboffset=3");
        ASSERT_TRUE(slider.GetItem()) << images;
        EXPECT_EQ(dialog->GetItemByID(8), slider.GetItem());
        // A slider whose section gives no value starts in the middle.
        EXPECT_EQ(slider.GetItem()->GetSliderValue(), 50);
        EXPECT_EQ(slider.GetW(), images.empty() ? 0 : 160);
        // The next slider has the same id, so this item has to leave the dialog before GetItemByID
        // is asked again.
        dialog->RemoveElementFromItems(slider.GetItem());
    }
}

TEST_F(ControlsTest, LinesInputsAndListBoxesKeepTheirOwnRules) {
    ControlLine line;
    Add(line, "upperleft=10,20;lowerright=110,20;pos=1,1");
    // The two corners decide the place and pos is ignored. Both ends belong to the line, so its
    // width is 110 - 10 + 1 = 101.
    EXPECT_EQ(Rectangle(line.item->GetX(), line.item->GetY(), line.GetW(), line.GetH()), Rectangle(10, 20, 101, 1));

    ControlInput input;
    Add(input, "dim=120,24;limit=3;alphanumeric=0");
    // An input without an id gets 6.
    EXPECT_EQ(dialog->GetItemByID(6), input.GetItem());
    // The text starts as one blank, so "-a" brings it to the limit of 3 characters and the next
    // letter is refused. The minus gets in because alphanumeric is 0.
    EXPECT_TRUE(input.item->InsertText(u"-a"));
    EXPECT_FALSE(input.item->InsertText(u"b")) << "the leading blank counts";

    ControlListBox list;
    // A list box needs font keys in its own section, since the theme's font does not serve it.
    // Without them Load fails and buttonwidth keeps its default of 16.
    EXPECT_FALSE(Load(list, "buttonwidth=3"));
    EXPECT_EQ(list.buttonWidth, 16);
    dialog->GetListBoxEntries() = {u"old"};
    Add(list, "buttonwidth=3;" + kFontKeys);
    EXPECT_EQ(list.buttonWidth, 3);
    EXPECT_EQ(dialog->GetListboxItem(), list.GetItem());
    // Adding the list box has cleared the old entry, so a caller fills the entries afterwards.
    EXPECT_TRUE(dialog->GetListBoxEntries().empty());
}

/// Neither the theme nor the sections give a font.
class FontlessControlsTest : public ControlsTest {
protected:
    // Takes the place of the base's SetUp, which would give the theme a font.
    void SetUp() override {
        WriteAssets();
        WriteConfig("cfg/skin.cfg", "[controllabel];col=255,0,0");
        Start();
        dialog = NewDialog();
    }
};

TEST_F(FontlessControlsTest, TextMeasuresNothingAndOnlyAnInputIsMadeOutsideTheDialog) {
    ControlLabel label;
    ControlCheckBox box;
    ControlRadioSet set;
    ControlTextBox text;
    ControlInput input;
    Add(label, "str=Words;pos=1,1");
    Add(box, "img=box.png;str=Tick;indent=5");
    Add(set, "img=box.png;pos=10,30;text1=A;text2=B");
    Add(text, "str=Words;dim=100,40");
    Add(input, "dim=120,24");
    ASSERT_FALSE(label.font);

    // These four make no item without a font, although label and box were given a text.
    for (const Control* control : {static_cast<Control*>(&label), static_cast<Control*>(&box),
                                   static_cast<Control*>(&set), static_cast<Control*>(&text)}) {
        EXPECT_FALSE(control->GetItem()) << static_cast<int>(control->kind);
    }
    EXPECT_EQ(Dimension(label.GetW(), label.GetH()), Dimension(0, 0));
    // Only the text's share is missing: the frame and the indent still count. For the radio set
    // that is 16 + 8 wide and two frames with a gap of 10, or 42, high.
    EXPECT_EQ(Dimension(box.GetW(), box.GetH()), Dimension(16 + 5, 16));
    EXPECT_EQ(Dimension(set.GetW(), set.GetH()), Dimension(16 + 8, 2 * 16 + 10));
    EXPECT_EQ(set.position.y, 30) << "the lines have no height";
    EXPECT_EQ(Dimension(text.GetW(), text.GetH()), Dimension(0, 0));

    ASSERT_TRUE(input.GetItem());
    // The input has its item and its size, but the dialog does not know it, neither by id nor in
    // its list.
    EXPECT_FALSE(dialog->GetItemByID(6));
    EXPECT_EQ(Dimension(input.GetW(), input.GetH()), Dimension(120, 24));
    EXPECT_TRUE(dialog->GetItems().empty());
}

}  // namespace
}  // namespace Kv::Test
