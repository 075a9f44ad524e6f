/*
 * Sorts a system version into one of the known Windows releases and gives each release its display
 * name, both from a single table. Classification walks the rows from the top and stops at the
 * first that `Matches`, so a row with release letters has to stand before the plain row of the
 * same number. Whatever fits no row, such as an NT-family 6.2, ends as `OS_UNDEFINED`, which has
 * no row either and so gets the fallback name.
 */
#include "app/OsVersion.h"

#include <cstdint>
#include <string_view>

#include "platform/SystemVersion.h"

namespace Kv {
namespace {

using Family = Platform::SystemVersion::Family;

constexpr int kAny = -1;

struct KnownVersion {
    OS_VERSION version;
    const char16_t* name;
    Family family;
    int oldestMajor;
    int newestMajor;
    int minor;
    std::string_view releaseLetters = {};  // When given, the service pack's second character must be one of these.
};

// The first match counts.
constexpr KnownVersion kKnownVersions[] = {
    {OS_WIN32S, u"Microsoft Win32s", Family::Win32s, 0, INT32_MAX, kAny},
    {OS_WINDOWS_95_OSR2, u"Microsoft Windows 95 OSR2", Family::Windows9x, 4, 4, 0, "BC"},
    {OS_WINDOWS_95, u"Microsoft Windows 95", Family::Windows9x, 4, 4, 0},
    {OS_WINDOWS_98_SE, u"Microsoft Windows 98 SE", Family::Windows9x, 4, 4, 10, "A"},
    {OS_WINDOWS_98, u"Microsoft Windows 98", Family::Windows9x, 4, 4, 10},
    {OS_WINDOWS_ME, u"Microsoft Windows Millennium Edition", Family::Windows9x, 4, 4, 90},
    {OS_WINDOWS_NT, u"Microsoft Windows NT", Family::WindowsNt, 0, 4, kAny},
    {OS_WINDOWS_2000, u"Microsoft Windows 2000", Family::WindowsNt, 5, 5, 0},
    {OS_WINDOWS_XP, u"Microsoft Windows XP", Family::WindowsNt, 5, 5, 1},
    {OS_WINDOWS_SERVER_2003, u"Microsoft Windows Server 2003", Family::WindowsNt, 5, 5, 2},
    {OS_WINDOWS_VISTA, u"Microsoft Windows Vista", Family::WindowsNt, 6, 6, 0},
    {OS_WINDOWS_7, u"Microsoft Windows 7", Family::WindowsNt, 6, 6, 1},
};

bool Matches(const KnownVersion& known, const Platform::SystemVersion& version) {
    if (version.family != known.family) return false;
    // Both bounds are inclusive, so one row covers NT 0 to 4.
    if (version.majorVersion < known.oldestMajor || version.majorVersion > known.newestMajor) return false;
    if (known.minor != kAny && version.minorVersion != known.minor) return false;
    if (known.releaseLetters.empty()) return true;
    // The size check keeps index 1 in range. A Windows9x 4.10 whose service pack is a space and an
    // A is taken by the 98 SE row; with an empty one it fails there and falls through to plain 98.
    return version.servicePack.size() > 1 && known.releaseLetters.find(version.servicePack[1]) != std::string::npos;
}

}  // namespace

OS_VERSION ClassifyOsVersion(const Platform::SystemVersion& version) {
    for (const KnownVersion& known : kKnownVersions) {
        if (Matches(known, version)) return known.version;
    }
    return OS_UNDEFINED;
}

std::u16string OsVersionName(OS_VERSION version) {
    for (const KnownVersion& known : kKnownVersions) {
        if (known.version == version) return known.name;
    }
    return u"Version Undefined";
}

}  // namespace Kv
