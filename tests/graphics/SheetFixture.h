#pragma once

#include <tuple>

#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "support/Screen.h"

namespace Kv::Test {

/// Runs a test at 16 and 32 bits, with frames copied on demand and pre-cut.
class SheetFixture : public ScreenFixture, public testing::WithParamInterface<std::tuple<int, bool>> {
public:
    static auto Modes() { return testing::Combine(testing::Values(16, 32), testing::Bool()); }
    static std::string ModeName(const testing::TestParamInfo<ParamType>& info) {
        return std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "BitsPreCut" : "BitsOnDemand");
    }

protected:
    /// "sheet.png" has 3 x 2 frames of 2 x 2 pixels, each magenta at its top left, and a last column left over.
    SheetFixture() {
        host.preCutFrames = std::get<1>(GetParam());
        OpenScreen(std::get<0>(GetParam()));
        WritePng("sheet.png", {"MRMGMBW",  //
                               "WKWKWKW",  //
                               "MYMWMKW",  //
                               "RRGGBBW"});
    }

    static std::unique_ptr<ImageResource> NewSheet(SDL_PixelFormat* format = nullptr) {
        return std::make_unique<ImageResource>(u"sheet.png", 3, 2, format, true, false);
    }

    /// What the image looks like on a cyan screen.
    Picture Drawn(Image& image) {
        screen->Clear(Color::Cyan());
        image.Blit(screen.get(), 3, 5);
        return PictureOf(*screen, 3, 5, image.GetW(), image.GetH());
    }
};

}  // namespace Kv::Test
