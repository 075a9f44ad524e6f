#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"

/// `cfg/vendordetails.cfg`: the name of the vendor's folder, inside which the game's data folder lies.
class KORVANE_API ConfigFileVendorDetails : public ConfigFile {
public:
    explicit ConfigFileVendorDetails(const std::u16string& path);

    std::u16string vendorName;
};
