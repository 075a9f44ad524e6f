/*
 * Lays out resizable dialogs from configuration text and checks their size, place, painting and
 * reports. A test composes the text with Framed, has LayOut build the dialog from it, and then
 * compares coordinates directly or opens the dialog and samples screen pixels. The expected
 * numbers rest on the 10 x 10 tiles and the 40 x 20 button frames that LayoutFixture writes. The
 * second fixture, at the end, feeds in unusable layouts and requires only that the dialog still
 * opens, repaints consistently and closes.
 */
#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "dialogs/LayoutFixture.h"
#include "dialogs/controls/ControlAnimation.h"
#include "graphics/Font.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A dialog whose subclass would place its buttons.
struct ButtonRowDialog : CastMemberDialogResizable {
    using CastMemberDialogResizable::CastMemberDialogResizable;

    // Keeps the top that the layout hands to a subclass for its buttons, so that a test can
    // compare it with the space above.
    int RepositionControls(int top, int /*width*/) override { return buttonsTop = top; }

    int buttonsTop = 0;
};

class ResizableDialogTest : public LayoutFixture {
protected:
    /// A layout with the keys of "dialog", more keys of the background, and more controls with their sections.
    static std::string Framed(const std::string& dialog, const std::string& background = "",
                              const std::string& controls = "") {
        // The default picture is left out when the background keys begin with "img", which covers
        // "imgname" too, so such a key has to come first. The controls text continues the [list]
        // section: entries for the list go first, and sections of their own may follow.
        return "[dialog];controls=list;" + dialog + ";[back];type=background;tilecols=3;tilerows=3;shadow=0,0;" +
               (background.starts_with("img") ? "" : "img=tiles.png;") + background + ";[list];0=back;" + controls;
    }

    // In the order x, y, width, height, as the expected rectangles are written.
    static Rectangle Area(CastMember* dialog) {
        return {dialog->GetX(), dialog->GetY(), dialog->GetW(), dialog->GetH()};
    }
    static KvPoint Place(const DialogItem* item) { return {item->GetX(), item->GetY()}; }

    /// The colours at the middle of each tile of a frame whose corner is at (x, y) of the screen.
    Picture TilesAt(int x, int y, int columns, int rows) {
        // One pixel in the middle of each 10 x 10 tile stands for the whole tile, so nothing else
        // may be painted there.
        Picture tiles(rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                tiles[row] += PictureOf(Manager(), x + 10 * column + 5, y + 10 * row + 5, 1, 1)[0];
            }
        }
        return tiles;
    }
};

TEST_F(ResizableDialogTest, TakesTheWholeTilesThatHoldItsContentAndCentresItself) {
    // The button ends at 173, 91. With margins of 20 that makes 193 x 111, and the width rounds up
    // to 200. In height only the part below the header is rounded: a minimum of 96 with a header
    // of 5 leaves 91, which becomes 100, so the dialog is 105 high. The footer adds nothing. A
    // coordinate of -1 centres that axis: (600 - 105) / 2 gives 247.
    const std::string button = "1=b;[b];type=button;img=button.png;pos=133,71";
    const std::pair<std::string, Rectangle> cases[] = {
        {Framed(""), {350, 279, 100, 41}},
        {Framed("minsize=101,96;pos=10,-1", "headerheight=5;footerheight=9"), {10, 247, 110, 105}},
        {Framed("pos=-1,7", "", button), {300, 7, 200, 111}},
        {Framed("pos=0,0;margin=0;marginright=8", "headerheight=0", button), {0, 0, 190, 100}},
    };
    for (const auto& [layout, area] : cases) EXPECT_EQ(Area(LayOut(layout)), area) << layout;
}

TEST_F(ResizableDialogTest, AnOwnSectionOverridesTheDefaultsButNotTheirSideMarginsOrText) {
    const std::string layout = Framed("margin=30;pos=3,4;text=Default", "headerheight=0",
                                      "1=b;[b];type=button;img=button.png;id=1;pin=5;"
                                      "[own];controls=list;margin=10;minsize=200,100");
    // The size comes from [own] and the position from [dialog]. The button's x of 30 follows the
    // default margin, not the 10 of [own], and the default text is not shown.
    auto* dialog = LayOut(layout, u"own");
    EXPECT_EQ(Area(dialog), Rectangle(3, 4, 200, 100));
    EXPECT_EQ(Place(dialog->GetItemByID(1)), KvPoint(30, 30));
    EXPECT_FALSE(dialog->GetTextItem(0));

    // With this switch the margin of 10 is added to the minimum size, so 200 x 100 becomes 210 x
    // 110.
    App().resizableDialogLayout = true;
    EXPECT_EQ(Area(LayOut(layout, u"own")), Rectangle(3, 4, 210, 110));
}

TEST_F(ResizableDialogTest, AUniformMarginCentresTheTextAcrossTheWholeDialog) {
    const std::string layout = Framed("pos=0,0;text=Hi;textoffset=3,0;marginleft=60;minsize=200,50", "headerheight=0");
    const int half = App().fontNormal->TextDim(u"Hi").w / 2;
    // Without the switch the text is centred between the left margin of 60 and the right one of
    // 20: (60 + 180) / 2 = 120, plus the offset of 3. With it the width grows to 220 and the
    // centre is 110 + 3. The tolerance of 1 allows for halved odd widths.
    for (const bool uniform : {false, true}) {
        App().resizableDialogLayout = uniform;
        auto* dialog = LayOut(layout);
        const DialogItem& line = *dialog->GetTextItem(0);
        const int width = uniform ? 220 : 200;
        EXPECT_EQ(dialog->GetW(), width) << uniform;
        // Without it the text is centred between the side margins.
        EXPECT_NEAR(line.GetX() + line.GetOffsetX() + half, uniform ? 3 + width / 2 : 3 + (width + 60 - 20) / 2, 1)
            << uniform;
        // The item itself starts at the text offset; the shift that centres the text is in
        // GetOffsetX.
        if (uniform) {
            EXPECT_EQ(line.GetX(), 3);
        }
        delete dialog;
    }
}

TEST_F(ResizableDialogTest, MakesRoomForTheButtonsThatHaveNoPlaceOfTheirOwn) {
    WritePng("tall.png", Enlarged({"RGBY"}, 50, 30));
    // Only "loose" and "tall" count: the others have a position or a pin, or are no button.
    const std::string controls =
        "1=loose;2=pinned;3=tall;4=placed;5=label;[loose];type=button;img=button.png;[tall];type=button;img=tall.png;"
        "[pinned];type=button;img=button.png;pos=0,0;pin=10;id=2;[placed];type=button;img=button.png;pos=0,0;"
        "[label];type=label;str=Not counted";
    Dimension row;
    LayOut(Framed("", "", controls))->CalculateButtonDims(row.w, row.h);
    // Side by side the widths add up with 20 for each button, 40 + 20 + 50 + 20 = 130, and the
    // taller one gives the height.
    EXPECT_EQ(row, Dimension(130, 30));

    auto* column = LayOut<ButtonRowDialog>(Framed("orientation=1;text=Hi", "headerheight=4;footerheight=3", controls));
    column->CalculateButtonDims(row.w, row.h);
    // Stacked, the heights add up with 18 for each button, 20 + 18 + 30 + 18 = 86, and the wider
    // one gives the width.
    EXPECT_EQ(row, Dimension(50, 86));
    // Header, top margin, one line of text and a gap of 8 lie above the buttons.
    EXPECT_EQ(column->buttonsTop, 4 + 20 + App().fontNormal->TextDim(u"Hi").h + 8);
    // Adding 9 before the division rounds the part below the header up to whole tiles; the header
    // of 4 stays outside the rounding.
    EXPECT_EQ(column->GetH(), 4 + (column->buttonsTop - 4 + 86 + 20 + 9) / 10 * 10);
    // The pinned button keeps the margin of 20 from the right edge and from the footer of 3, and
    // its "pos" has no effect.
    EXPECT_EQ(Place(column->GetItemByID(2)), KvPoint(100 - 20 - 40, column->GetH() - 3 - 20 - 20));

    column->SetInactive(2, true);
    EXPECT_TRUE(column->GetItemByID(2)->GetInactive());
}

TEST_F(ResizableDialogTest, PaintsNinePartsBetweenSeeThroughBands) {
    for (const bool alphaBlended : {false, true}) {
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(alphaBlended);
        auto* dialog = LayOut(Framed("pos=100,100;margin=0;minsize=50,56",
                                     std::string("headerheight=6;footerheight=10;perpixel=") + "01"[alphaBlended]));
        Open(dialog);
        // Corners appear once, while edges and the middle repeat. Of the height of 56, the header
        // takes 6 and the footer 10, which leaves four rows of tiles from y = 106.
        EXPECT_EQ(TilesAt(100, 106, 5, 4), (Picture{"RGGGB", "CWWWM", "CWWWM", "YKKKG"})) << alphaBlended;
        // These are the last row of the header and the first row of the footer, where the scene
        // has to show through.
        EXPECT_EQ(Pixel(120, 105), BackgroundPixel(120, 105));
        EXPECT_EQ(Pixel(120, 146), BackgroundPixel(120, 146));
        EXPECT_TRUE(dialog->UsesTiles());
        // The next round opens its dialog in the same place, so this one has to be gone first.
        delete dialog;
    }
}

TEST_F(ResizableDialogTest, WithOneTileEveryPartOfTheFrameIsTheWholeImage) {
    // button.png is one strip of red, green, blue and yellow blocks of 40 x 20.
    Open(LayOut(Framed("pos=0,0;margin=0;minsize=480,60", "img=button.png;tilecols=1;tilerows=1;headerheight=0")));
    // The single tile is the whole strip of 160 x 20, so 480 x 60 holds exactly three by three of
    // them. Each part must show all four colours in order, not a slice of the strip.
    for (const int y : {0, 20, 40}) {
        for (const int x : {0, 160, 320}) {
            std::string colors;
            for (int block = 0; block < 4; ++block)
                colors += PictureOf(Manager(), x + 40 * block + 20, y + 10, 1, 1)[0];
            EXPECT_EQ(colors, "RGBY") << x << "," << y;
        }
    }
}

TEST_F(ResizableDialogTest, ShowsItsTextLineByLineUpToOneLineBeyondTheLimit) {
    auto* dialog =
        LayOut(Framed("text=one@@three four five six;maxlines=3;shortestfullline=45;minsize=300,0;"
                      "textoffset=0,5",
                      "headerheight=0"));
    std::vector<std::string> lines;
    for (int i = 0; dialog->GetTextItem(i); ++i) lines.push_back(ToUtf8(dialog->GetTextItem(i)->GetText()));
    // The empty line between the two "@" keeps its place, and the fourth line is the one allowed
    // beyond maxlines=3.
    EXPECT_THAT(lines, ElementsAre("one", "", "three four", "five six"));
    EXPECT_FALSE(dialog->GetTextItem(-1));

    const Font& font = *App().fontNormal;
    const DialogItem& first = *dialog->GetTextItem(0);
    const int firstCentre = first.GetX() + first.GetOffsetX() + font.TextDim(u"one").w / 2;
    EXPECT_NEAR(firstCentre, 150, 1);
    // The text is centred vertically in the room that is left. The 45 is the two margins of 20 and
    // the offset of 5, the 8 is the gap below the text, and the 1 rounds the half up.
    EXPECT_EQ(first.GetY(), 20 + 5 + (dialog->GetH() - 45 - 4 * font.GetH() - 8 + 1) / 2);
    EXPECT_EQ(dialog->GetTextItem(3)->GetY(), first.GetY() + 3 * font.GetH());

    auto* cut = LayOut(Framed("text=a@b@c@d;maxlines=1"));
    EXPECT_TRUE(cut->GetTextItem(1));
    EXPECT_FALSE(cut->GetTextItem(2));
}

TEST_F(ResizableDialogTest, WhatIsBakedLooksTheSameAndHasNoItems) {
    // Paints the same layout with its parts either combined or as items, and returns the pixels of
    // the dialog. Uncombined there are five items: two text lines, the label, the animation and
    // the checkbox. The checkbox stays an item although it always has combine=1.
    const auto look = [&](const std::string& combine, size_t items) {
        auto* dialog =
            LayOut(Framed("pos=0,0;minsize=200,150;text=Two@text lines;textcombine=" + combine, "",
                          "1=l;2=a;3=c;[l];type=label;str=Label;justify=1;pos=20,80;combine=" + combine +
                              ";[a];type=animation;img=box.png;frames=4;frame=2;loops=0;pos=120,80;combine=" + combine +
                              ";[c];type=checkbox;img=box.png;str=Stays;pos=20,110;combine=1"));
        EXPECT_EQ(dialog->GetItems().size(), items);
        Open(dialog);
        std::vector<uint32_t> pixels;
        pixels.reserve(size_t{200} * 150);
        for (int i = 0; i < 200 * 150; ++i) pixels.push_back(Pixel(i % 200, i / 200));
        delete dialog;
        return pixels;
    };
    const std::vector<uint32_t> baked = look("1", 1);
    // The point (125, 85) lies in the animation, whose frame 2, counted from 0, is blue. This
    // proves that the baked picture holds the controls before the two pictures are compared.
    EXPECT_EQ(baked[85 * 200 + 125], kBlue);
    EXPECT_TRUE(baked == look("0", 5));
}

TEST_F(ResizableDialogTest, APressOutsideReplaysTheAnimations) {
    Open(LayOut(Framed("pos=0,0", "", "1=a;[a];type=animation;img=button.png;frames=4;speed=50;pos=20,20")));
    // Opening takes longer than one pass of four frames at speed 50, so the animation is back on
    // frame 0, and the white middle tile shows through it.
    EXPECT_EQ(Pixel(25, 25), kWhite) << "frame 0 has the colour of the key";

    Click(700, 500);
    RunFor(60);
    // The flash changes the exact colour, so only its nature is checked: much blue in the lowest
    // byte and little red in the third. White from the tile below would fail the second check.
    EXPECT_GT(Pixel(25, 25) & 0xFF, 0x80U);
    EXPECT_LT(Pixel(25, 25) >> 16, 0x40U) << "frame 2 is blue, and dimmed by the flash";
}

TEST_F(ResizableDialogTest, APressThatDisposesOfTheDialogReplaysNothing) {
    struct AnimatedDialog : CastMemberDialogResizable {
        using CastMemberDialogResizable::CastMemberDialogResizable;
        // Reads the protected list of controls. The cast relies on the kind just matched, and the
        // layout must contain an animation, or the iterator would have nothing to point to.
        const ControlAnimation& Animation() const {
            const auto found = std::ranges::find(_controls, ControlKind::Animation, [](auto& c) { return c->kind; });
            return static_cast<const ControlAnimation&>(**found);
        }
    };
    const std::string layout =
        Framed("pos=0,0", "",
               "1=a;2=x;[x];type=button;img=button.png;esc=1;[a];type=animation;img=button.png;frames=4;speed=50");
    for (const bool disposes : {false, true}) {
        auto* dialog = LayOut<AnimatedDialog>(layout);
        if (disposes) dialog->DisposeOnMouseDownOutside();
        Open(dialog);
        // The first pass has to be over, or an animation that still runs could not be told from
        // one that was started again.
        ASSERT_FALSE(dialog->Animation().running) << "one pass is over";

        Click(700, 500);
        // Read straight after the press: a dialog that is going away must not start its animation
        // again.
        EXPECT_EQ(dialog->Animation().running, !disposes);
        RunFor(kSettleMs);
        // Closing takes the dialog off the stage but does not delete it, so the test deletes it in
        // both rounds.
        EXPECT_EQ(Stage().GetDialog() == nullptr, disposes);
        delete dialog;
    }
}

TEST_F(ResizableDialogTest, MarkupAddsStyledLinesAndALinkAndLeavesTheFontsAsTheyWere) {
    // Both fonts start with a style of their own, which shows whether SetHTMLText puts it back
    // after using the fonts for other styles.
    Font font(kFontFile, 14, Font::Bold);
    Font heading(kFontFile, 24, Font::Italic);
    Font plain(kFontFile, 14);
    auto* dialog = LayOut(Framed("pos=0,0;minsize=300,200"));
    dialog->SetHTMLText(u"<H>News</H><BR>same<BR><B>same</B>", u"More", Color::Blue(), {}, &font, &heading);
    EXPECT_EQ(font.GetStyle(), Font::Bold);
    EXPECT_EQ(heading.GetStyle(), Font::Italic);
    EXPECT_EQ(dialog->GetPriority(), -1);
    // Markup lines are ordinary items and are not counted among the text lines.
    EXPECT_FALSE(dialog->GetTextItem(0));

    const std::vector<DialogItem*> items = dialog->GetItems();
    // Three lines of markup and the link.
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[0]->GetFont(), &heading);
    EXPECT_EQ(Place(items[0]), KvPoint(30, 21));
    EXPECT_EQ(Place(items[1]), KvPoint(30, 21 + heading.LineSkip() - 2));

    Open(dialog);
    // The unmarked line has the width of the plain font although the given font is bold; only the
    // line in <B> is as wide as bold text. That is why the same word is used twice.
    EXPECT_EQ(items[1]->GetPaintRect().w, plain.TextDim(u"same").w + 2);
    EXPECT_EQ(items[2]->GetPaintRect().w, font.TextDim(u"same").w + 2);
    Click(items[3]->GetX() + 3, items[3]->GetY() + 5);
    EXPECT_THAT(reports.Take(), ElementsAre("click 5 by 1"));

    // Empty markup changes nothing: the four items stay, and no second link is added.
    dialog->SetHTMLText(u"", u"x", Color::Blue(), {}, &font, nullptr);
    EXPECT_EQ(dialog->GetItems().size(), 4U);
    delete dialog;
}

TEST_F(ResizableDialogTest, ASecondLayoutReplacesTheFirstAndKeepsTheOwnersItems) {
    auto* dialog = NewDialog();
    dialog->SetDimensions(30, 40);
    EXPECT_EQ(dialog->GetH(), 40) << "before the first layout, the height is the member's";
    // Added by the owner and not by a layout, so the second Init must leave it in place.
    DialogItem* own = dialog->AddLine(0, 0, 1, 1);
    dialog->Init(Config(Framed("pos=0,0;minsize=300,300;text=Old", "",
                               "1=r;[r];type=radioset;img=box.png;text1=A;text2=B;pos=30,200")),
                 u"dialog");
    Open(dialog);

    // The dialog is on screen while it is laid out again. The text and the radio buttons of the
    // first layout have to go, and the size shrinks from 300 x 300 to 40 x 30.
    dialog->Init(Config(Framed("pos=0,0;margin=0;minsize=40,30", "headerheight=0")), u"dialog");
    Frame();
    EXPECT_THAT(dialog->GetItems(), ElementsAre(own));
    EXPECT_EQ(TilesAt(0, 0, 4, 3), (Picture{"RGGB", "CWWM", "YKKG"}));
    // This point was covered by the first layout, so the scene behind it has to be repainted.
    EXPECT_EQ(Pixel(100, 100), BackgroundPixel(100, 100));
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(ResizableDialogTest, AListenerMayDeleteItWhenARadioReportsDuringTheLayout) {
    struct Deleter : ReportLog {
        using ReportLog::DialogItemSet;
        // Runs inside Init, which must touch nothing of the dialog afterwards. A second report
        // would delete it twice, so the layout has to stop at the first.
        void DialogItemSet(int /*dialogId*/, int /*item*/, int /*subId*/, bool /*on*/) override { delete dialog; }
        CastMemberDialogResizable* dialog = nullptr;
    } deleter;
    // The listener deletes through its plain pointer; the weak one is there to show that the
    // object is gone.
    const Weak<CastMemberDialogResizable> dialog = deleter.dialog = NewDialog();
    dialog->SetListener(&deleter);
    dialog->Init(Config(Framed("text=Hi", "", "1=r;[r];type=radioset;img=box.png;text1=A;text2=B")), u"dialog");
    EXPECT_FALSE(dialog);
}

TEST_F(ResizableDialogTest, WithoutTilesItIsAPlainPanelThatLogsOnceAndStillWorks) {
    OpenLog();
    const std::string button = "1=b;[b];type=button;img=button.png;id=4;pos=20,20";
    // Three ways to have no tiles: no background control, an image file that does not exist, and
    // an unknown image name.
    for (const std::string& layout :
         {"[dialog];pos=0,0;controls=list;[list];" + button, Framed("pos=0,0", "img=missing.png", button),
          Framed("pos=0,0", "imgname=UNKNOWN", button)}) {
        const size_t logged = ReadLog().size();
        auto* dialog = LayOut(layout);
        const std::string log = ReadLog().substr(logged);
        EXPECT_THAT(log, HasSubstr("no background tile image"));
        // The first and the last match are the same, so the message was logged exactly once for
        // this layout.
        EXPECT_EQ(log.find("no background tile"), log.rfind("no background tile"));

        Open(dialog);
        EXPECT_EQ(Pixel(10, 10), 0xE0E0E0U) << layout;
        Click(25, 25);
        RunFor(kSettleMs);
        EXPECT_THAT(reports.Take(), ElementsAre("click 4 by 1", "detached"));
        EXPECT_EQ(Pixel(10, 10), BackgroundPixel(10, 10));
        delete dialog;
    }
}

class BrokenLayoutTest : public ResizableDialogTest {
protected:
    // WriteAssets writes a theme with a label font, so the file has to be replaced after it, and
    // before Start.
    void SetUp() override {
        WriteAssets();
        WriteFile("cfg/skin.cfg", "[theme]\nmusic=none\n");
        Start();
    }

    /// One control of every type, all with the same keys.
    static std::string EveryType(const std::string& keys) {
        // Builds the list entries and the sections side by side, such as "button=button;" and
        // "[button];type=button;...", and joins them with the entries first, as Framed needs it.
        // "unknown" is no valid type, and "z" points to a section that does not exist. exitcode=0
        // lets the presses of Exercise hit a button without closing the dialog.
        std::string list;
        std::string sections;
        for (const std::string type : {"animation", "button", "checkbox", "input", "label", "radio", "radioset",
                                       "slider", "textbox", "line", "listbox", "unknown"}) {
            list += Cat(type, "=", type, ";");
            sections += Cat("[", type, "];type=", type, ";exitcode=0;", keys, ";");
        }
        return list + "z=nowhere;" + sections;
    }

    /// Opens the layout, presses and types all over it, and closes it with Esc.
    void Exercise(const std::string& layout) {
        SCOPED_TRACE(layout);
        auto* dialog = NewDialog();
        // The button for Esc lies outside the dialog, where no press reaches it, and is added
        // before Init so that the layout keeps it. Each layout can thus be closed in the same way.
        dialog->SetEscKeyItem(dialog->AddButton(u"button.png", -100, -100, 2, 2));
        dialog->Init(Config(layout), u"dialog");
        Font unopened;
        // Neither a null font nor one that was never opened may stop the markup, which here also
        // has reversed, empty and unclosed tags.
        for (Font* font : {static_cast<Font*>(nullptr), &unopened}) {
            dialog->SetHTMLText(u"</H>a<H><BR><B></B><BR><I>", u"link", Color(), {}, font, nullptr);
        }
        dialog->GetListBoxEntries() = {u"one", u"two"};
        Open(dialog);
        // Ends only this call, so the layouts that follow are still tried.
        ASSERT_EQ(Stage().GetDialog(), dialog);

        // Presses along the diagonal from the corner, to hit controls at 5, 5 as well as the bare
        // frame.
        for (const int offset : {0, 5, 10, 30}) Click(dialog->GetX() + offset, dialog->GetY() + offset);
        Type(u"ab");
        TapKey(SDLK_BACKSPACE);
        RunFor(1000);
        EXPECT_TRUE(MatchesFullRepaint());

        TapKey(SDLK_ESCAPE);
        RunFor(kSettleMs);
        // The controls may add reports of their own, so only the click of the Esc button and the
        // detachment are required.
        EXPECT_THAT(reports.Take(), testing::IsSupersetOf({"click 2 by 1", "detached"}));
        EXPECT_FALSE(Stage().GetDialog());
        delete dialog;
    }

    // Both strings end with ";" so that more keys can be appended directly.
    const std::string texts = "pos=5,5;str=Some words;text1=A;";
    const std::string images = "img=box.png;leftimage=button.png;knobimage=box.png;";
};

// Each layout takes away something different: sections, fonts, images or all of them. Baked
// controls are tried as well, since they are painted without becoming items.
TEST_F(BrokenLayoutTest, MissingSectionsFontsAndImagesLeaveADialogThatCloses) {
    Exercise("[other];key=1");
    Exercise("[dialog];controls=nowhere;text=Hello");
    Exercise(Framed("", "", EveryType("")));
    Exercise(Framed("", "", EveryType(texts + images + "combine=1")));
    Exercise(Framed("text=a b@c;textcombine=1;font=missing.ttf", "", EveryType(texts + images + "font=missing.ttf")));
    Exercise(Framed("", "", EveryType(texts + kFontKeys)));
    Exercise(Framed("", "img=missing.png",
                    EveryType(texts + kFontKeys + "img=missing.png;leftimage=missing.png;knobimage=missing.png")));
    Exercise(Framed("", "imgname=NO", EveryType(texts + kFontKeys + "imgname=NO;rightimagename=NO;tooltip=no.cfg")));
}

TEST_F(BrokenLayoutTest, ZeroNegativeAndAbsurdNumbersLeaveADialogThatCloses) {
    const std::string all = texts + images + kFontKeys;
    Exercise("[dialog];margin=0;minsize=0,0");
    Exercise(Framed("margin=-50;minsize=-10,-10;maxlines=-1;shortestfullline=-1;text=a b", "headerheight=-30"));
    Exercise(Framed("margin=0;minsize=0,0", "footerheight=500"));
    Exercise(Framed("", "tilecols=0;tilerows=0"));
    Exercise(Framed("", "tilecols=3;tilerows=0"));
    // The picture is 30 x 30, so 99 tiles across leave less than one pixel for each.
    Exercise(Framed("", "tilecols=99;tilerows=99"));
    Exercise(Framed("", "", EveryType(all + "dim=0,0;frames=0;rows=0;speed=0;limit=0;direction=-1;loops=99")));
    Exercise(Framed("", "", EveryType(all + "dim=-9,-9;frames=-1;frame=9;row=9;speed=-1;lowerright=-5,-5")));
    Exercise(Framed("pos=0,0;minsize=30000,100"));
    // Words stand where numbers are expected.
    Exercise(Framed("pos=here;minsize=big;fontcolor=red;margin=wide", "", EveryType(all + "dim=x;col=1")));
}

TEST_F(BrokenLayoutTest, NumbersAtTheEndsOfTheRangeNeitherOverflowNorHang) {
    // The largest and the smallest int: adding 1 to the one or negating the other already
    // overflows.
    for (const std::string end : {"2147483647", "-2147483648"}) {
        // Appends the extreme value to each key: "pos=0," becomes "pos=0,2147483647;", so in a
        // pair only the second number is extreme.
        const auto keys = [&](std::initializer_list<const char*> starts) {
            std::string lines;
            for (const char* start : starts) lines += start + end + ";";
            return lines;
        };
        Exercise(Framed("margin=0;pos=0,0", keys({"headerheight=", "footerheight=", "tilerows="})));
        Exercise(Framed("text=a;pos=0,0;" + keys({"marginleft=", "marginright=", "textoffset=0,"})));
        Exercise(Framed("pos=0,0", "",
                        EveryType(texts + images + kFontKeys +
                                  keys({"pos=0,", "dim=9,", "lowerright=0,", "indent=", "ytextoffset=", "subid=",
                                        "frame=", "row=", "buttonwidth=", "knoboffset=", "knobleftrightoffset="}))));
    }
}

}  // namespace
}  // namespace Kv::Test
