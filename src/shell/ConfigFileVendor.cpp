#include "shell/ConfigFileVendor.h"

#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

// The game may read keys and sections of its own, so they are judged when it is gone.
ConfigFileVendor::ConfigFileVendor(const std::u16string& path) : ConfigFile(path) {
    SetName(u"ConfigFileVendor");
    const Kv::Section vendor(*this, u"vendor");
    vendorName = vendor.Text(u"name");
    canConnect = vendor.Flag(u"canConnect", true);
    Kv::ReportUnreadKeysWhenGone(*this, vendor);
    ReadLink(HostLink());
    ReadLink(DistLink());
    Kv::ReportUnreadSectionsWhenGone(*this, *this);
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

    const Kv::Section keys(*this, link.section);
    link.url = keys.Text(u"url");
    link.posKey = keys.Required(u"relpos").Text();
    link.shadow = keys.Point(u"shadow", KvPoint(0, 0));
    link.useColorKey = keys.Flag(u"imgusecolorkey", true);
    link.image = NewImage(link.section, u"img", !link.useColorKey, kButtonFrames, 1);
    link.perPixel = keys.Flag(u"imgperpixel");
    link.perPixelAccuracy = keys.Flag(u"imgperpixelaccuracy", true);
    Kv::ReportUnreadKeysWhenGone(*this, keys);
}
