#include "shell/ConfigFileVendorDetails.h"

#include "foundation/Section.h"

ConfigFileVendorDetails::ConfigFileVendorDetails(const std::u16string& path) : ConfigFile(path) {
    SetName(u"ConfigFileVendorDetails");
    _reportsMissingValues = false;
    vendorName = Kv::Section(*this, u"vendor").Text(u"name", u"none");
}
