#include "audio/Sound.h"
#include "cast/CastMemberButtonText.h"
#include "cast/WidgetFixture.h"
#include "cast/listeners/ButtonListener.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

/// Writes down each report with the frame that the button shows at that moment.
struct Listener : ButtonListener {
    void ButtonClicked(int id, int mouseButton) override { Note(Call("clicked", id, mouseButton)); }
    void OnButtonOver(int id, bool over) override { Note(Call("over", id, over)); }
    void OnMouseUp(int id) override { Note(Call("up", id)); }
    void Note(const std::string& what) {
        calls.push_back(Call(what + " on", button->GetFrame()));
        if (deletesOnClick && what.starts_with("clicked")) delete button;
    }

    CastMemberButton* button = nullptr;
    bool deletesOnClick = false;
    Calls calls;
};

class ButtonTest : public WidgetFixture {
protected:
    CastMemberButton& AddButton() {
        listener.button = new CastMemberButton(&Stage(), u"strip", 7, 100, 100, 5);
        listener.button->SetButtonListener(&listener);
        return *listener.button;
    }

    /// The frames that the button goes through in this time.
    std::vector<int> FramesOver(uint32_t ms) {
        std::vector<int> frames = {listener.button->GetFrame()};
        for (uint32_t time = 0; time < ms; time += kFrameMs) {
            Frame();
            EXPECT_TRUE(listener.button->IsVisible());
            if (listener.button->GetFrame() != frames.back()) frames.push_back(listener.button->GetFrame());
        }
        return frames;
    }

    Listener listener;
};

TEST_F(ButtonTest, ItsLookFollowsThePointerAndTheClickIsReportedBeforeTheRelease) {
    AddButton();
    MovePointer(105, 105);  // Solid in the normal frame, a hole in the others.
    EXPECT_EQ(Middle(), kBlue);
    Press(105, 105);
    EXPECT_EQ(Middle(), kGreen);
    MovePointer(300, 300);
    EXPECT_EQ(Middle(), kRed);
    MovePointer(105, 105);
    EXPECT_EQ(Middle(), kGreen);
    Release(105, 105);
    EXPECT_EQ(listener.calls, (Calls{"over 7 1 on 2", "clicked 7 1 on 1", "up 7 on 0"}));

    listener.deletesOnClick = true;
    Click(110, 110);
    EXPECT_TRUE(ShowsBackground(112, 112));
}

TEST_F(ButtonTest, ADisabledButtonKeepsItsLookAndStaysSilent) {
    WriteWav("beep.wav", 10);
    Sound beep(u"beep.wav", false);
    Sound::RegisterSounds({{u"click", &beep}});
    CastMemberButton& button = AddButton();
    button.SetMouseClickSound(u"click");

    button.SetEnabled(false);
    MovePointer(112, 112);
    Click(112, 112);
    EXPECT_EQ(Middle(), kWhite);
    EXPECT_EQ(listener.calls, Calls{});
    EXPECT_TRUE(Sound::CheckSoundRecords(u"click"));

    button.SetEnabled(true);
    Click(112, 112);
    EXPECT_EQ(listener.calls, (Calls{"clicked 7 1 on 1", "up 7 on 0"}));
    EXPECT_FALSE(Sound::CheckSoundRecords(u"click"));
}

TEST_F(ButtonTest, ItBlinksBetweenTwoFramesWithoutACue) {
    CastMemberButton& button = AddButton();
    button.SetCueListener(&owner);
    button.SetBlinkCue();
    button.Blink(2);
    EXPECT_EQ(FramesOver(1000), (std::vector{0, 1, 0, 1, 0}));
    EXPECT_EQ(owner.calls, Calls{});

    button.Blink(-1);
    EXPECT_EQ(FramesOver(2050).size(), 22U);
    button.StopBlinking();
    EXPECT_EQ(FramesOver(500), (std::vector{1, 0}));

    button.SetEnabled(false);
    button.Blink(1);
    EXPECT_EQ(FramesOver(500), (std::vector{3, 1, 3}));
}

TEST_F(ButtonTest, ItFreesAGivenSheetButNeitherAGivenImageNorTheRegistrysSheet) {
    const Weak<ImageResource> own = new ImageResource(u"strip.png", 4, 2, nullptr, true, false);
    const Weak<ImageResource> cached = ImageResources::Get(u"strip");
    Image image(own, 0, 0, false, false);

    delete new CastMemberButton(&Stage(), &image, 1, 0, 0, 1);
    EXPECT_TRUE(own);
    delete new CastMemberButton(&Stage(), 1, 0, 0, 1, own);
    delete new CastMemberButton(&Stage(), 1, 0, 0, 1, cached);
    EXPECT_FALSE(own);
    EXPECT_TRUE(cached);
}

TEST_F(ButtonTest, AnAnimatedButtonTakesClicks) {
    listener.button =
        new CastMemberButton(WriteAnimation("[Init];Image=strip;Move=100,100"), nullptr, nullptr, nullptr);
    listener.button->SetButtonListener(&listener);
    listener.button->StartAnimation(0, false);
    Click(112, 112);
    EXPECT_EQ(listener.calls, (Calls{"clicked 0 1 on 1", "up 0 on 0"}));
}

/// The parameter is the "usenewsetframe" setting.
class TextButtonTest : public WidgetFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StartWithFont({.settings = "usenewsetframe=" + std::to_string(GetParam())});
        WritePng("plate.png", SolidPicture(400, 60, 'M'), PngKind::Rgb);
        WriteFile("menu.cfg",
                  "[play]\nid=9\ntext=H\npos=50,40\nimg=plate.png\nregisteredfont=mono\ntextcol1=255,0,0\n"
                  "shadowoffset1=30,3\nshadowcol1=0,255,0\ntextoffset2=0,5\ntextalpha3=0\n"
                  "[broken]\ntext=H\nimg=missing.png\nregisteredfont=mono\n[fontless]\ntext=H\nimg=plate.png\n");
        config = std::make_unique<ConfigFile>(u"menu.cfg");
    }

    std::unique_ptr<ConfigFile> config;
};

TEST_P(TextButtonTest, EachFrameShowsTheTextInItsOwnLook) {
    auto* button = new CastMemberButtonText(&Stage(), config.get(), u"play");
    const auto inkOn = [&](int frame, uint32_t rgb) {
        button->SetFrame(frame, 0);
        Frame();
        return Ink(rgb, {40, 30, 120, 80});
    };
    EXPECT_EQ(button->GetID(), 9);
    EXPECT_EQ(button->GetPriority(), 1);
    EXPECT_EQ(button->GetRect(), Rectangle(50, 40, 100, 60));

    const Rectangle normal = inkOn(0, kWhite);
    const int centreX = normal.x + normal.w / 2;
    const int centreY = normal.y + normal.h / 2;
    EXPECT_NEAR(centreX, 100, 1);
    EXPECT_NEAR(centreY, 70, 2);
    EXPECT_TRUE(ShowsBackground(52, 42));
    EXPECT_EQ(inkOn(1, kRed), normal);
    EXPECT_EQ(inkOn(1, kGreen), normal + KvPoint(30, 3));
    EXPECT_EQ(inkOn(2, kWhite), normal + KvPoint(0, 5));
    EXPECT_TRUE(inkOn(3, kWhite).IsEmpty());
}

TEST_P(TextButtonTest, ANewTextFreesTheOldSheetAndLeavesADisabledButtonDisabled) {
    auto* button = new CastMemberButtonText(&Stage(), config.get(), u"play");
    Weak<ImageResource> sheet = button->GetImage()->GetImageResource();
    button->SetEnabled(false);
    button->SetText(u"");
    EXPECT_FALSE(sheet);
    EXPECT_EQ(button->GetFrame(), CastMemberButton::Disabled);

    sheet = button->GetImage()->GetImageResource();
    delete button;
    EXPECT_FALSE(sheet);
}

TEST_P(TextButtonTest, WithoutItsImageOrItsFontItShowsNoText) {
    new CastMemberButtonText(&Stage(), config.get(), u"broken");
    new CastMemberButtonText(&Stage(), config.get(), u"fontless");
    Click(5, 5);
    EXPECT_TRUE(Ink(kWhite, {0, 0, 100, 60}).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PreCutFrames, TextButtonTest, testing::Values(0, 1));

}  // namespace
}  // namespace Kv::Test
