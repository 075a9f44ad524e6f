/*
 * Plays ads through CastMemberEB against the test's own ad server, which notes calls it gets, and
 * checks those notes, the screen and the clicks reported back. The helpers build on one another:
 * StartWithServer installs the server, writes the images and initializes the library; NewMember
 * puts a member on the stage; Play creates its ad and clears the notes of doing so. Tests then
 * steer the ad through the server's fields and Report, and run a Frame before they look at the
 * screen.
 */
#include <filesystem>
#include <thread>
#include <tuple>

#include "cast/listeners/ButtonListener.h"
#include "media/CastMemberEB.h"
#include "media/EyeBlaster.h"
#include "media/MediaFixture.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kAdId = 11, kSkipId = 22;
// Bits of the ad's properties: the first offers the full screen, the second shows the second image
// with its close button.
constexpr uint32_t kSwitch = 2, kSecondFrame = 4;

/// At 2.43 times its size the frame covers the whole screen.
const Rectangle kFrame(230, 170, 340, 260);
const Rectangle kAd(240, 190, 31, 25);
const Rectangle kSkipArea(500, 175, 30, 14);
const Rectangle kFullScreenArea(460, 175, 30, 14);

class AdTest : public MediaFixture, public ButtonListener {
protected:
    void StartWithImages(const SceneOptions& options = {}) {
        std::string registry = "[images]\n";
        for (const auto& [key, w, h, color] : {std::tuple("frame", int{kFrame.w}, int{kFrame.h}, 'B'),
                                               {"second", kFrame.w, kFrame.h, 'G'},
                                               {"close", 14, 14, 'R'},
                                               {"leave", 14, 14, 'Y'},
                                               {"enter", 14, 14, 'W'}}) {
            Picture picture = SolidPicture(w, h, color);
            picture[0][0] = 'M';
            WritePng(key + std::string(".png"), picture, PngKind::Rgb);
            registry += key + ("=" + std::string(key)) + ".png\n";
        }
        WriteFile("cfg/images.cfg", registry);
        Start(options);
    }

    void StartWithServer(const SceneOptions& options = {}) {
        Install("ads", kAdServerFile);
        server = StateOf<AdStandIn>(kAdServerFile);
        StartWithImages(options);
        ASSERT_TRUE(EyeBlasterInit("ads/"));
    }

    CastMemberEB& NewMember(const Rectangle& place = kAd, const char16_t* enterKey = u"enter") {
        auto* member = new CastMemberEB(&Stage(), kFrame.x, kFrame.y, 5, place.x - kFrame.x, place.y - kFrame.y,
                                        place.w, place.h, u"frame", u"second", u"close", u"leave", enterKey);
        member->SetButtonListener(this);
        member->SetControlIDs(kAdId, kSkipId);
        member->SetSkipButtonArea(&kSkipArea);
        member->SetFullscreenButtonArea(&kFullScreenArea);
        return *member;
    }

    CastMemberEB& Play(CastMemberEB& member, uint32_t properties) {
        server->properties = properties;
        // The properties are set first so that the new ad has them from the start. CreateAD also
        // replaces an ad that the member already has, so Play can be called again on one member.
        member.CreateAD(0, false);
        member.AD_Play();
        Frame();
        server->Heard();
        return member;
    }

    // Drives a member that has no ad through its controls and questions; callers with a server
    // check that it heard none of this.
    void ExpectInert(CastMemberEB& member) {
        member.AD_Play();
        member.AD_Pause();
        member.AD_Stop();
        member.AD_SetIsMute(true);
        member.AD_OnClick();
        member.Refresh();
        EXPECT_FALSE(member.IsPaused() || member.AD_GetIsMute() || member.AD_IsLooping() || member.AD_IsRunning() ||
                     member.AD_CanClick() || member.AD_GetWidth() || member.AD_Getheight());
        member.DestroyAD();
        Frame();
    }

    void ButtonClicked(int id, int) override { clicks.push_back(id); }

    /// The id that a click reports, or 0.
    int ClickAt(int x, int y) {
        Click(x, y);
        const std::vector<int> heard = std::exchange(clicks, {});
        EXPECT_LE(heard.size(), 1U);
        return heard.empty() ? 0 : heard[0];
    }

    AdStandIn* server = nullptr;
    std::vector<int> clicks;
};

TEST_F(AdTest, WithoutACompleteServerOnlyTheFrameShows) {
    StartWithImages();
    EXPECT_FALSE(EyeBlasterInit(""));
    Install("ads_incomplete", kAdServerFile);
    EXPECT_FALSE(EyeBlasterInit(""));
    EXPECT_FALSE(IsInMemory(kAdServerFile));
    EyeBlasterSetAdapater(nullptr);
    EyeBlasterFree();

    CastMemberEB& member = NewMember();
    EXPECT_FALSE(member.CreateAD(0, true));
    ExpectInert(member);
    EXPECT_EQ(Pixel(kAd.x, kAd.y), kBlue);
    EXPECT_EQ(member.GetClassMemberType(), 16);
}

TEST_F(AdTest, PlacementsAreMadeAndReleasedOnce) {
    StartWithServer();
    char adapter[] = "mine";
    // A second call succeeds but changes nothing: one init is heard, with the first path.
    EXPECT_TRUE(EyeBlasterInit("other/"));
    EyeBlasterSetAdapater(adapter);
    EXPECT_THAT(server->Heard(), ElementsAre("init 1 ads/Scripts/ebConfig.js", "adapter mine"));

    CastMemberEB* member = &NewMember();
    // Kinds go out one higher, 3 as 4, and those out of range, 7 and -1, as 1. Each further
    // CreateAD releases the ad before it, and the destructor releases the last.
    for (const CMEB_ENUM kind : {3, 7, -1}) EXPECT_TRUE(member->CreateAD(kind, kind == 3));
    delete member;
    const std::string place = "place ads/Scripts/ebInitial.js 31 25 ";
    EXPECT_THAT(server->Heard(), ElementsAre(place + "1 kind 4", "release 31", place + "0 kind 1", "release 31",
                                             place + "0 kind 1", "release 31"));

    member = &NewMember();
    server->makesPlacements = false;
    EXPECT_FALSE(member->CreateAD(1, false));
    ExpectInert(*member);
    EXPECT_THAT(server->Heard(), ElementsAre(place + "0 kind 2"));

    server->makesPlacements = true;
    Play(*member, 0);
    // Ends the server while the member still has its ad. The server has dropped that ad, so after
    // the new start the member must not pass on its old pointer: no release is heard.
    EyeBlasterFree();
    EyeBlasterInit("");
    ExpectInert(*member);
    EXPECT_THAT(server->Heard(), ElementsAre("terminate 1", "init 1 Scripts/ebConfig.js"));
}

TEST_F(AdTest, AScriptThatIsNotThereIsNamedWithThePathTried) {
    Install("ads", kAdServerFile);
    server = StateOf<AdStandIn>(kAdServerFile);
    StartWithImages();
    OpenLog();
    const std::pair<const char*, const char*> cases[] = {
        {"Scripts/ebInitial.js", "Scripts/ebConfig.js"},
        {"Scripts/ebConfig.js", "Scripts/ebInitial.js"},
    };
    // The other script is written anew because the round before may have deleted it, and the log
    // is read from the length it had before the round.
    for (const auto& [missing, there] : cases) {
        SCOPED_TRACE(missing);
        std::filesystem::remove(GameDir() / "ads" / missing);
        WriteFile(std::string("ads/") + there, "");
        const size_t before = ReadLog().size();
        ASSERT_TRUE(EyeBlasterInit("ads/"));
        NewMember().CreateAD(0, false);
        EyeBlasterFree();

        const std::string log = ReadLog().substr(before);
        const std::string line = std::string("Ad script not found - ads/") + missing + " (tried " +
                                 (GameDir() / "ads" / missing).string() + ")";
        EXPECT_EQ(Occurrences(log, line), 1) << log;
        EXPECT_EQ(Occurrences(log, "Ad script not found"), 1);
    }
}

TEST_F(AdTest, ControlsReachTheAd) {
    StartWithServer();
    CastMemberEB& member = Play(NewMember(), 0);
    member.AD_Pause();
    EXPECT_TRUE(member.IsPaused());
    member.AD_Stop();
    member.AD_SetIsMute(true);
    member.AD_OnClick();
    EXPECT_TRUE(member.AD_GetIsMute() && member.AD_IsLooping() && member.AD_IsRunning() && member.AD_CanClick());
    // Fetches a picture at once: the update is heard though no frame is run.
    member.AD_Play();
    EXPECT_FALSE(member.IsPaused());
    EXPECT_THAT(server->Heard(), ElementsAre("pause", "stop", "mute 1", "click", "mute?", "looping?", "running?",
                                             "clickable?", "play", "update"));

    // An answer of 2 counts as no, so not every non-zero answer means yes.
    server->answer = 2;
    EXPECT_FALSE(member.AD_GetIsMute() || member.AD_IsLooping() || member.AD_IsRunning() || member.AD_CanClick());
    EXPECT_EQ(std::pair(member.AD_GetWidth(), member.AD_Getheight()), std::pair(31, 25));
}

class AdDepthTest : public AdTest, public testing::WithParamInterface<std::pair<int, const char*>> {};
INSTANTIATE_TEST_SUITE_P(Screens, AdDepthTest,
                         testing::Values(std::pair(16, "usenewsetframe=0"), std::pair(32, "usenewsetframe=0"),
                                         std::pair(32, "usenewsetframe=1")));

TEST_P(AdDepthTest, ThePictureShowsInItsOwnFrameOnly) {
    StartWithServer({.bitsPerPixel = GetParam().first, .settings = GetParam().second});
    // Uses the same image as the ad's frame. Its pixel (10, 20), where the ad begins in the frame,
    // must stay blue, so the ad's picture may not be painted into the shared image.
    new CastMemberImage(&Stage(), u"frame", 0, 0, 9, false);
    Play(NewMember(), 0);
    EXPECT_TRUE(ScreenShows(0, kAd));
    EXPECT_EQ(Pixel(kAd.x + kAd.w, kAd.y), kBlue);
    EXPECT_EQ(Pixel(kAd.x - kFrame.x, kAd.y - kFrame.y), kBlue);

    // Status 5 and 6 bring a new picture to the screen. Status 3 does not: the server is at frame
    // 3, the screen still shows 2.
    for (const auto& [status, frame] : {std::pair(5, 1), {6, 2}, {3, 2}}) {
        ++server->frame;
        server->Report(status);
        Frame();
        EXPECT_TRUE(ScreenShows(frame, kAd)) << status;
    }

    server->Report(7, kSecondFrame);
    // From here on the server delivers null, which must leave the picture of frame 3 standing.
    server->deliversPictures = false;
    server->Report(5);
    Frame();
    EXPECT_TRUE(ScreenShows(3, kAd));
    EXPECT_EQ(Pixel(kAd.x + kAd.w, kAd.y), kGreen);
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(AdTest, AMisplacedAdIsClippedAndAMissingButtonLeftOut) {
    StartWithServer();
    // Begins 5 left of and 7 above the frame and reaches past its other edges, so the frame shows
    // the picture from (5, 7) on.
    const Rectangle tooLarge(kFrame.x - 5, kFrame.y - 7, 400, 300);
    Play(NewMember(tooLarge, u"unknown"), kSwitch);
    EXPECT_TRUE(ScreenShows(0, kFrame, tooLarge));
}

TEST_F(AdTest, ClicksInPlace) {
    StartWithServer();
    CastMemberEB& member = Play(NewMember(), 0);
    EXPECT_EQ(ClickAt(250, 200), 0);
    // The ad takes clicks from status 2 on; before it, the same point gave 0.
    server->Report(2);
    Frame();
    EXPECT_EQ(ClickAt(250, 200), kAdId);
    EXPECT_EQ(ClickAt(505, 180), kAdId);
    EXPECT_EQ(ClickAt(465, 180), 0);
    EXPECT_EQ(member.GetScale(), 1);

    Press(250, 200);
    Stage().CancelTracking();
    Release(250, 200);
    EXPECT_THAT(clicks, IsEmpty());

    // Makes a new ad, which has not reported status 2, so its area is dead again while the skip
    // button works.
    Play(member, kSecondFrame);
    EXPECT_EQ(ClickAt(505, 180), kSkipId);
    EXPECT_EQ(ClickAt(250, 200), 0);
}

TEST_F(AdTest, FullScreenHasItsOwnButtons) {
    StartWithServer();
    CastMemberEB& member = NewMember();
    const struct {
        uint32_t properties;
        uint32_t inner, corner;
        int innerId, cornerId;
    } cases[] = {
        {kSecondFrame, kGreen, kRed, 0, kSkipId},
        {0, kBlue, kBlue, kAdId, 0},
        {kSwitch | kSecondFrame, kYellow, kRed, 0, kSkipId},
        {kSwitch, kBlue, kYellow, kAdId, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        // The switch is added to get into the full screen; the report below then sets the row's
        // own properties. In rows without the switch the member stays large, so Play has to bring
        // it back to its normal size for the next row.
        Play(member, c.properties | kSwitch);
        // Without the second image the enter button's picture moves to the skip area, yet the
        // click at (465, 180) works in both cases.
        const KvPoint enter = c.properties & kSecondFrame ? KvPoint(470, 176) : KvPoint(508, 176);
        EXPECT_EQ(Pixel(enter.x + 13, enter.y + 13), kWhite);
        EXPECT_NE(Pixel(enter.x + 14, enter.y + 13), kWhite);

        EXPECT_EQ(ClickAt(465, 180), 0);
        EXPECT_FLOAT_EQ(member.GetScale(), 2.43F);
        ++server->frame;
        server->Report(7, c.properties);
        Frame();
        SaveScreen("ad" + std::to_string(c.properties));
        // Scaled by 2.43 about the frame's middle, (400, 300), the ad's pixel (15, 12) goes from
        // (255, 202) to about (48, 62).
        EXPECT_THAT(Pixel(47, 63), IsNearColor(StandInColor(server->frame, 15, 12), 16));
        EXPECT_THAT(Pixel(760, 10), IsNearColor(c.inner));
        EXPECT_THAT(Pixel(780, 10), IsNearColor(c.corner));

        EXPECT_EQ(ClickAt(775, 10), kAdId);
        EXPECT_EQ(ClickAt(760, 18), kAdId);
        // The button that leaves the full screen reports nothing, and comes last.
        std::pair<KvPoint, int> buttons[] = {{{756, 6}, c.innerId}, {{787, 17}, c.cornerId}};
        if (c.innerId == 0) std::swap(buttons[0], buttons[1]);
        for (const auto& [at, id] : buttons) EXPECT_EQ(ClickAt(at.x, at.y), id);
        EXPECT_FLOAT_EQ(member.GetScale(), c.properties & kSwitch ? 1 : 2.43F);
        EXPECT_TRUE(MatchesFullRepaint());
    }
}

TEST_F(AdTest, AButtonOffTheFrameComesAndGoes) {
    StartWithServer();
    // Without the second image the enter button is drawn in this area. Once it goes, the
    // background must be repainted, though the frame does not reach there.
    const Rectangle farAway(20, 20, 30, 14);
    Play(NewMember(), kSwitch).SetSkipButtonArea(&farAway);
    Frame();
    EXPECT_EQ(Pixel(30, 25), kWhite);

    server->Report(7, 0);
    Frame();
    EXPECT_EQ(Pixel(30, 25), BackgroundPixel(30, 25));
}

TEST_F(AdTest, ReportsFromAnotherThreadWaitForTheNextFrame) {
    StartWithServer();
    CastMemberEB& member = Play(NewMember(), 0);
    server->frame = 1;
    std::thread([&] {
        server->Report(7, kSwitch | kSecondFrame);
        server->Report(5);
        server->Report(2);
    }).join();
    // The reports are merely queued: no picture is fetched and the image is unchanged until the
    // next frame applies them.
    EXPECT_THAT(server->Heard(), IsEmpty());
    EXPECT_EQ(member.GetImageResourceKey(), u"frame");

    Frame();
    EXPECT_TRUE(ScreenShows(1, kAd));
    EXPECT_EQ(ClickAt(250, 200), kAdId);
    EXPECT_EQ(ClickAt(505, 180), kSkipId);
    ClickAt(465, 180);
    EXPECT_FLOAT_EQ(member.GetScale(), 2.43F);
}

}  // namespace
}  // namespace Kv::Test
