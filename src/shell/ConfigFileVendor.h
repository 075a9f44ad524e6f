#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"
#include "foundation/KvPoint.h"

class Image;

/// `cfg/vendor.cfg`: who distributes this copy of the game, and the two link buttons that the menu shows for them.
///
/// The game may read keys of its own from its sections. With "usedebugvar", the keys that nothing has read are named
/// in the log when this object dies.
class KORVANE_API ConfigFileVendor : public ConfigFile {
public:
    /// The fields of one link button, so that the same code can serve both.
    struct Link {
        const char16_t* section;
        std::u16string& url;
        std::u16string& posKey;  ///< The key, in the menu file's section of the same name, that holds the position.
        KvPoint& pos;            ///< Filled in by the menu. An x of -1 means no button.
        KvPoint& shadow;
        Image*& image;  ///< Four frames in a row, or null. This object owns it.
        bool& useColorKey;
        bool& perPixel;
        bool& perPixelAccuracy;
    };

    explicit ConfigFileVendor(const std::u16string& path);
    ~ConfigFileVendor() override;

    Link HostLink();
    Link DistLink();

    std::u16string vendorName;
    bool canConnect = true;  ///< The check for news and updates may run at the start.

    std::u16string hostLinkURL;
    std::u16string hostLinkPosKey;
    KvPoint hostLinkPos;
    KvPoint hostLinkShadow;
    Image* hostLinkImage = nullptr;
    bool hostLinkUseColorKey = true;
    bool hostLinkPerPixel = false;
    bool hostLinkPerPixelAccuracy = true;

    std::u16string distLinkURL;
    std::u16string distLinkPosKey;
    KvPoint distLinkPos;
    KvPoint distLinkShadow;
    Image* distLinkImage = nullptr;
    bool distLinkUseColorKey = true;
    bool distLinkPerPixel = false;
    bool distLinkPerPixelAccuracy = true;

private:
    void ReadLink(const Link& link);
};
