/*
 * Checks which values the start-up records take from their configuration files and which they fall
 * back on. Each test writes a small file, builds the record from its name and compares the fields,
 * so all the reading is done by the constructor. Keys left out on purpose show the defaults, and
 * odd numbers show how values are cut or limited.
 */
#include "graphics/Image.h"
#include "shell/ConfigFileSplash.h"
#include "shell/ConfigFileVendor.h"
#include "shell/ConfigFileVendorDetails.h"
#include "support/Fixture.h"

namespace Kv::Test {
namespace {

using StartUpRecordsTest = Fixture;

TEST_F(StartUpRecordsTest, TheSplashFileGivesCursorsAndPages) {
    WriteFile("splash.cfg",
              "[background]\nimg=logo.png\nfadetime=250.9\n[handcursor]\nimg=hand.png\nframes=3\nhotspot=5,1\n"
              "[splashpages]\nsplash2img=two.png\nsplash3img=three.png\nsplash3displaytime=0\nsplash3fadetime=50\n");
    const ConfigFileSplash splash(u"splash.cfg");
    // The fraction is dropped, not rounded: 250.9 becomes 250.
    EXPECT_EQ(splash.fadeTime, 250);
    EXPECT_FALSE(splash.noMenu);
    EXPECT_EQ(splash.defaultFont, u"fonts/arial.ttf");
    EXPECT_EQ(splash.handCursor.frames, 3);
    EXPECT_EQ(splash.handCursor.hotspot, KvPoint(5, 1));
    // The file has no [waitcursor] section. A missing image name reads as "0", whereas the missing
    // music below reads as an empty text.
    EXPECT_EQ(splash.waitCursor.image, u"0");
    EXPECT_EQ(splash.waitCursor.hotspot, KvPoint(0, 0));
    EXPECT_EQ(std::pair(splash.waitCursor.loopDelay, splash.waitCursor.loopSpeed), std::pair(32, 32));
    EXPECT_EQ(splash.cursorShadow, KvPoint(4, 4));
    EXPECT_EQ(splash.music, u"");

    EXPECT_EQ(splash.GetPage(2).image, u"two.png");
    // Page 2 gives only an image, so both of its times are defaults.
    EXPECT_EQ(splash.GetPage(2).displayTime, 2000);
    EXPECT_EQ(splash.GetPage(2).fadeTime, 700);
    // The file says 0, which is raised to 1. The fade time of 50 is taken as it stands.
    EXPECT_EQ(splash.GetPage(3).displayTime, 1);
    EXPECT_EQ(splash.GetPage(3).fadeTime, 50);
    EXPECT_EQ(splash.GetPage(4).image, u"");

    // Page 1 is the splash itself, so an image given for it starts no pages.
    WriteFile("nomenu.cfg",
              "[background]\nnomenu=2\ncursorshadow=-1,2\n[splashpages]\nsplash1img=one.png\n"
              "splash2displaytime=-5\n");
    const ConfigFileSplash bare(u"nomenu.cfg");
    // The flag is not limited to 1: the file's 2 turns it on as well.
    EXPECT_TRUE(bare.noMenu);
    EXPECT_EQ(bare.cursorShadow, KvPoint(-1, 2));
    EXPECT_EQ(bare.GetPage(2).image, u"");
    // A negative time is raised to the same minimum, -5 to 1, even though the page has no image.
    EXPECT_EQ(bare.GetPage(2).displayTime, 1);
}

TEST_F(StartUpRecordsTest, TheDistributorsLinkImagesLoadBeforeAnyScreenExists) {
    // A binary pixmap of 8 by 2 pixels with three bytes each, so 48 bytes must follow the header.
    WriteFile("link.ppm", "P6 8 2 255\n" + std::string(size_t{8} * 2 * 3, 'x'));
    WriteFile("vendor.cfg",
              "[vendor]\nname=Portal\ncanconnect=0\n[hostlink]\nurl=http://localhost/\nrelpos=left\nimg=link.ppm\n"
              "[distlink]\nimg=link.ppm\nimgusecolorkey=0\nshadow=2,3\n");
    const ConfigFileVendor vendor(u"vendor.cfg");
    EXPECT_EQ(vendor.vendorName, u"Portal");
    // The file's "canconnect=0" has no effect, and the value keeps its default of true.
    EXPECT_TRUE(vendor.canConnect) << "the key is case-sensitive";
    EXPECT_EQ(vendor.hostLinkPosKey, u"left");
    EXPECT_EQ(vendor.distLinkPosKey, u"0");
    EXPECT_EQ(vendor.distLinkShadow, KvPoint(2, 3));
    // A quarter of the sheet's 8 pixels, as for four frames side by side.
    EXPECT_EQ(vendor.hostLinkImage->GetW(), 2);
    EXPECT_EQ(vendor.distLinkImage->GetW(), 2);

    // A file that does not exist still gives a usable record, with a null image and a default
    // name.
    EXPECT_EQ(ConfigFileVendor(u"missing.cfg").hostLinkImage, nullptr);
    EXPECT_EQ(ConfigFileVendorDetails(u"missing.cfg").vendorName, u"none");
}

}  // namespace
}  // namespace Kv::Test
