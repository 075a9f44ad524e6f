#include "shell/ConfigFileVendor.h"

#include "graphics/Image.h"

ConfigFileVendor::ConfigFileVendor(const std::u16string& path) : ConfigFile(path) {
    SetName(u"ConfigFileVendor");
    vendorName = Value(u"vendor", u"name", u"").Text();
    canConnect = Value(u"vendor", u"canConnect", 1).ToBool();
    ReadLink(HostLink());
    ReadLink(DistLink());
}

ConfigFileVendor::~ConfigFileVendor() {
    delete hostLinkImage;
    delete distLinkImage;
}

ConfigFileVendor::Link ConfigFileVendor::HostLink() {
    return {u"hostlink",         hostLinkURL,      hostLinkPosKey,          hostLinkPos, hostLinkShadow, hostLinkImage,
            hostLinkUseColorKey, hostLinkPerPixel, hostLinkPerPixelAccuracy};
}

ConfigFileVendor::Link ConfigFileVendor::DistLink() {
    return {u"distlink",         distLinkURL,      distLinkPosKey,          distLinkPos, distLinkShadow, distLinkImage,
            distLinkUseColorKey, distLinkPerPixel, distLinkPerPixelAccuracy};
}

void ConfigFileVendor::ReadLink(const Link& link) {
    constexpr int kButtonFrames = 4;

    link.url = Value(link.section, u"url", u"").Text();
    link.posKey = Value(link.section, u"relpos", kNoDefault).Text();
    link.shadow = ValueAsPoint(link.section, u"shadow", KvPoint(0, 0));
    link.useColorKey = Value(link.section, u"imgusecolorkey", 1).ToBool();
    link.image = NewImage(link.section, u"img", !link.useColorKey, kButtonFrames, 1);
    link.perPixel = Value(link.section, u"imgperpixel", 0).ToBool();
    link.perPixelAccuracy = Value(link.section, u"imgperpixelaccuracy", 1).ToBool();
}
