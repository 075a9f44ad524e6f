/*
 * Checks the rules dialog and the menu dialog against small layouts written to disk, by way of
 * clicks, screen pixels and item positions. A dialog keeps a pointer to its layout, so the tests
 * that open one build the layout first and destroy it last. The rules tests turn pages by button
 * or by calling the click handler directly, then compare text, picture and greyed buttons. The
 * menu tests compare the buttons' places with fixed coordinates.
 */
#include "audio/Channel.h"
#include "audio/Sound.h"
#include "graphics/Font.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/MenuDialog.h"
#include "stock/RulesDialog.h"
#include "stock/StockFixture.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RulesDialogTest : public StockFixture {
protected:
    static constexpr int kDone = 1, kNext = 3, kPrevious = 4;

    /// The pictures of the pages are red, yellow and cyan. The second page has no title. `done` are further keys of
    /// [donebutton].
    std::unique_ptr<ConfigFileRulesDialog> Book(int pages, const std::string& done = "") {
        // One strip of three pictures, 40 x 40 each, so the sheet is 120 wide and the second page
        // shows columns 40 to 79.
        Picture sheet(40, std::string(40, 'R') + std::string(40, 'Y') + std::string(40, 'C'));
        sheet[0][0] = 'M';
        WritePng("art/pages.png", sheet, PngKind::Rgb);
        // Long enough to be still playing when a test looks for it after the dialog has closed.
        WriteWav("select.wav", 60000);

        const std::string look = "col=255,255,255\n" + FontKeys();
        return OpenLayout<ConfigFileRulesDialog>(
            "cfg/drules.cfg", DialogSection(300, 200) + "[background]\npages=" + std::to_string(pages) +
                                  "\nrulesimgs=art/pages.png\nrulesimgspos=20,50\n"
                                  "[sounds]\nAU_DIALOG_SELECT=select.wav\n"
                                  "[prevbutton]\nimg=art/button.png\npos=20,150\n"
                                  "[nextbutton]\nimg=art/button.png\npos=90,150\n"
                                  "[donebutton]\nimg=art/button.png\npos=220,150\n" +
                                  done +
                                  "[page1]\ntitle=One\nrule=Match three stones of one colour to clear them.\n"
                                  "[page2]\nrule=Second\n[page3]\ntitle=Three\nrule=Third\n"
                                  "[title]\npos=20,15\nwidth=260\njustify=2\n" +
                                  look + "[text]\npos=80,50\ndim=200,80\n" + look);
    }

    // Needs a book of two pages or more, since with fewer the two buttons do not exist and
    // GetItemByID gives null.
    void ExpectPage(RulesDialog& dialog, const std::u16string& title, uint32_t picture, bool back, bool forth) {
        SCOPED_TRACE(Debug::WS2S(title));
        Frame();
        EXPECT_EQ(Texts(dialog).at(0), title);
        // The picture lies at 20,50 in the dialog and is 40 x 40, so 40,70 is its centre.
        EXPECT_EQ(Pixel(dialog.GetX() + 40, dialog.GetY() + 70), picture);
        EXPECT_EQ(dialog.GetItemByID(kPrevious)->GetInactive(), !back);
        EXPECT_EQ(dialog.GetItemByID(kNext)->GetInactive(), !forth);
        EXPECT_TRUE(MatchesFullRepaint());
    }
};

TEST_F(RulesDialogTest, PagesTurnBetweenGreyedEnds) {
    const auto book = Book(3);
    RulesDialog dialog(book.get(), &Stage(), 5, nullptr, nullptr);
    Open(dialog, book.get());
    ExpectPage(dialog, u"One", kRed, false, true);
    SaveScreen("stock-rules");

    ClickItem(dialog, kNext);
    ExpectPage(dialog, u"0", kYellow, true, true);
    ClickItem(dialog, kNext);
    // Next is greyed on the last page, so the handler is called directly instead of through a
    // click; the third page has to stay.
    dialog.DialogButtonClicked(5, kNext, 0);
    ExpectPage(dialog, u"Three", kCyan, true, false);
    EXPECT_EQ(Texts(dialog).at(1), u"Third");

    ClickItem(dialog, kPrevious);
    ExpectPage(dialog, u"0", kYellow, true, true);
    ClickItem(dialog, kPrevious);
    dialog.DialogButtonClicked(5, kPrevious, 0);
    ExpectPage(dialog, u"One", kRed, false, true);
}

TEST_F(RulesDialogTest, ItsButtonsSoundsAreLookedUpWhenTheDialogIsBuilt) {
    OpenLog();
    // LATER is registered only after the layout is loaded. A lookup at loading would log it as
    // unknown, so its absence from the log shows that the lookup waits for the dialog.
    const auto book = Book(1, "MouseClickSound=LATER\nMouseOverSound=NOPE\n");
    WriteWav("tap.wav", 10);
    Sound tap(u"tap.wav", false);
    Sound::RegisterSounds({{u"LATER", &tap}});
    {
        RulesDialog dialog(book.get(), &Stage(), 5, nullptr, nullptr);
        Open(dialog, book.get());
    }
    Sound::UnRegisterSounds({{u"LATER", &tap}});

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "\"LATER\""), 0) << log;
    EXPECT_EQ(Occurrences(log,
                          "Unknown sound name \"NOPE\" in cfg/drules.cfg, section [donebutton], key "
                          "\"MouseOverSound\""),
              1);
}

TEST_F(RulesDialogTest, AnotherDialogOfTheSameLayoutDoesNotTakeTheButtons) {
    const auto book = Book(3);
    RulesDialog dialog(book.get(), &Stage(), 5, nullptr, nullptr);
    Open(dialog, book.get());
    RulesDialog other(book.get(), &Stage(), 5, nullptr, nullptr);

    ClickItem(dialog, kNext);
    ExpectPage(dialog, u"0", kYellow, true, true);
    EXPECT_TRUE(other.GetItemByID(kPrevious)->GetInactive());
}

TEST_F(RulesDialogTest, FewerThanTwoPagesLeaveOnlyTheDoneButton) {
    for (const int pages : {1, 0, -2}) {
        SCOPED_TRACE(pages);
        const auto book = Book(pages);
        RulesDialog dialog(book.get(), &Stage(), 5, nullptr, nullptr);
        Open(dialog, book.get());
        EXPECT_EQ(dialog.GetItemByID(kNext), nullptr);
        EXPECT_EQ(dialog.GetItemByID(kPrevious), nullptr);
        // One page shows its title and its rule; with zero or a negative number of pages no item
        // has text.
        EXPECT_EQ(Texts(dialog).size(), pages == 1 ? 2U : 0U);

        // The sound of the round before must have ended with its dialog and layout, or the check
        // after the click would pass without the click having played anything.
        ASSERT_TRUE(Channel::AllStopped());
        ClickItem(dialog, kDone);
        Settle();
        EXPECT_FALSE(Channel::AllStopped());
        EXPECT_EQ(Stage().GetDialog(), nullptr);
    }
}

TEST_F(RulesDialogTest, PagesTurnWithoutFontsImagesOrButtons) {
    const auto book = OpenLayout<ConfigFileRulesDialog>("cfg/drules.cfg", "[background]\npages=2\n");
    RulesDialog dialog(book.get(), &Stage(), 5, nullptr, nullptr);
    Open(dialog, book.get());
    dialog.DialogButtonClicked(5, kNext, 0);

    EXPECT_THAT(dialog.GetItems(), IsEmpty());
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

TEST_F(RulesDialogTest, ALayoutMayOutliveTheRegisteredFonts) {
    ConfigFile::RegisterFont(new Font(kFontFile, 14), u"TITLE");
    auto book = OpenLayout<ConfigFileRulesDialog>("cfg/drules.cfg", "[title]\nRegisteredFont=TITLE\n");
    // The layout holds the registered font itself, not a copy, so this pointer dangles once the
    // registered fonts are destroyed.
    ASSERT_EQ(book->titleFont, ConfigFile::GetRegisteredFont(u"TITLE"));

    ConfigFile::DestroyRegisteredFonts();
    book.reset();  // Must not delete the font again.
}

class MenuDialogTest : public StockFixture {
protected:
    using Place = std::pair<int, int>;

    /// Buttons of 80 x 20, 25 x 30 and 60 x 20, with the ids 1 to 3, and between them a slider with the id 4.
    ConfigFile& Layout(const std::string& keys) {
        // `keys` lands inside [dialog], ahead of the font lines, so it has to consist of whole
        // lines of that section.
        std::string text =
            "[dialog]\ncontrols=controls\nbuttonspacebetween=5\nmarginleft=20\nmarginright=41\n"
            "marginbottom=12\n" +
            keys + FontKeys() +
            "[controls]\na=frame\nb=b1\nc=slider\nd=b2\ne=b3\n"
            "[slider]\ntype=slider\nid=4\npos=7,9\nleftimage=art/htrack.png\nknobimage=art/knob.png\n";
        int id = 0;
        for (const Dimension& size : {Dimension(80, 20), Dimension(25, 30), Dimension(60, 20)}) {
            const std::string name = "b" + std::to_string(++id);
            Picture sheet = SolidPicture(4 * size.w, size.h, 'G');
            sheet[0][0] = 'M';
            WritePng(name + ".png", sheet, PngKind::Rgb);
            text += Cat("[", name, "]\ntype=button\nimg=", name, ".png\nid=", std::to_string(id), "\n");
        }
        WriteFile("cfg/pause.cfg", text);
        // Replaces the layout of an earlier call, so a dialog built on that one must be gone by
        // then. The member keeps the new one alive for the test's dialog.
        _layout = std::make_unique<ConfigFile>(u"cfg/pause.cfg", App().GetThemeConfig());
        return *_layout;
    }

    static std::vector<Place> Places(MenuDialog& dialog) {
        std::vector<Place> places;
        for (int id = 1; id <= 4; ++id)
            places.emplace_back(dialog.GetItemByID(id)->GetX(), dialog.GetItemByID(id)->GetY());
        return places;
    }

private:
    std::unique_ptr<ConfigFile> _layout;
};

// 293 x 195 grows to 300 x 201 in tiles of 10 below a header of 1, which makes the rounding terms 8 and 7.
constexpr char kUnevenSize[] = "minsize=293,195\n";

TEST_F(MenuDialogTest, AColumnIsCentredBetweenTheMargins) {
    ConfigFile& layout = Layout(std::string(kUnevenSize) + "orientation=1\nxoffset=3\ntext=Paused\n");
    ClickRecorder recorder;
    MenuDialog dialog(&layout, &Stage(), 30, &recorder);
    Open(dialog, &layout);
    SaveScreen("stock-menu-column");
    EXPECT_GT(dialog.GetItemByID(1)->GetY(), dialog.GetTextItem(0)->GetY() + 14);

    // The column stacks heights and gaps: 103 + 20 + 5 = 128, 128 + 30 + 5 = 163, and 163 + 20 + 5
    // = 188, the value returned.
    EXPECT_EQ(dialog.RepositionControls(100, 300), 188);
    // The margins leave 300 - 20 - 41 = 239 across, so the first button starts at 20 + (239 - 80)
    // / 2 + 3 = 102, in whole numbers and with xoffset as the 3. The slider keeps its own pos.
    EXPECT_THAT(Places(dialog), ElementsAre(Place(102, 103), Place(130, 128), Place(112, 163), Place(7, 9)));

    ClickItem(dialog, 2);
    EXPECT_THAT(recorder.clicks, ElementsAre(ClickRecorder::Click(30, 2)));
}

TEST_F(MenuDialogTest, ARowFillsFromTheRightAlongTheBottom) {
    ConfigFile& layout = Layout(kUnevenSize);
    MenuDialog dialog(&layout, &Stage(), 30, nullptr);
    Open(dialog, &layout);
    SaveScreen("stock-menu-row");

    // The bottoms line up at 201 - 12 = 189, so the button 30 high starts at 159 and the others at
    // 169. Going left, the second ends at 169 + 25 = 194, which is 5 before the first at 199.
    EXPECT_THAT(Places(dialog), ElementsAre(Place(199, 169), Place(169, 159), Place(104, 169), Place(7, 9)));
}

}  // namespace
}  // namespace Kv::Test
