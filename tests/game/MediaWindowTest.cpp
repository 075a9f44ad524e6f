#include <optional>

#include "media/CastMemberEB.h"
#include "media/CastMemberFlash.h"
#include "media/EyeBlaster.h"
#include "media/MediaFixture.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

const Rectangle kMovie(24, 40, 96, 72);
// The ad lies 16 right of and 12 below this corner (176 - 160 and 40 - 28), so the frame's picture
// stays visible around it. The point 4,4 that the test reads falls in that margin.
const Rectangle kFrame(160, 28, 136, 96);
const Rectangle kAd(176, 40, 96, 72);

/// The movie and ad members in a real window, with the stand-ins behind them.
class MediaWindowTest : public MediaFixture {
protected:
    Xvfb display{400, 300};
};

TEST_F(MediaWindowTest, TheWindowShowsEachFrameOfTheMovieAndOfTheAd) {
    Install("ads", kAdServerFile);
    AdStandIn& server = *StateOf<AdStandIn>(kAdServerFile);
    Picture border = SolidPicture(kFrame.w, kFrame.h, 'B');
    border[0][0] = 'M';  // the image's colour key
    WritePng("frame.png", border, PngKind::Rgb);
    WriteFile("cfg/images.cfg", "[images]\nframe=frame.png\n");
    StartWithPlayer({.width = 320, .height = 240});
    App().SetTitle(u"Media", nullptr);
    ASSERT_TRUE(EyeBlasterInit(""));

    new CastMemberFlash(&Stage(), u"a.swf", kMovie.x, kMovie.y, kMovie.w, kMovie.h, 5, nullptr);
    auto* ad = new CastMemberEB(&Stage(), kFrame.x, kFrame.y, 5, kAd.x - kFrame.x, kAd.y - kFrame.y, kAd.w, kAd.h,
                                u"frame", u"frame", u"", u"", u"");
    ASSERT_TRUE(ad->CreateAD(0, false));
    ad->AD_Play();
    std::optional<SDL_Rect> window;
    ASSERT_TRUE(WaitUntil([&] {
        Frame();
        return (window = display.FindWindow("Media")).has_value();
    }));

    SurfacePtr shot;
    // Where the capture shows `frame` of a stand-in's picture over the whole of `area`.
    const auto shows = [&](int frame, const Rectangle& area) {
        const Rectangle shown(window->x + area.x, window->y + area.y, area.w, area.h);
        return Shows(shot.get(), frame, shown, shown);
    };
    // The ad runs three frames ahead, in the pairs 1 and 4, 2 and 5, 3 and 6, so neither member's
    // picture can pass for the other's.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        flash->Newest().frame = frame;
        flash->Newest().Redraw(0, 0, kMovie.w, kMovie.h);
        server.frame = frame + 3;
        server.Report(5);
        // The result is dropped, because the expectations below test the last capture again and
        // tell which picture is missing.
        WaitUntil([&] {
            Frame();
            shot = display.Capture();
            return shows(frame, kMovie) && shows(frame + 3, kAd);
        });
        EXPECT_TRUE(shows(frame, kMovie));
        EXPECT_TRUE(shows(frame + 3, kAd));
        EXPECT_EQ(RgbAt(shot.get(), window->x + kFrame.x + 4, window->y + kFrame.y + 4), kBlue) << "the ad's frame";
    }
    SaveShot(shot.get(), "media-window");
}

}  // namespace
}  // namespace Kv::Test
