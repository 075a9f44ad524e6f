#include "shell/ConfigFileVendorDetails.h"

ConfigFileVendorDetails::ConfigFileVendorDetails(const std::u16string& path) : ConfigFile(path) {
    SetName(u"ConfigFileVendorDetails");
    _reportsMissingValues = false;
    vendorName = Value(u"vendor", u"name", u"none").Text();
}
