#include "foundation/ConfigStorage.h"

#include <algorithm>

#include "foundation/File.h"
#include "foundation/FileIo.h"

namespace Kv {
namespace {

bool SurvivesAnsi(std::u16string_view text) {
    constexpr size_t kLongestMark = 3;
    const bool looksMarked = DetectEncoding(EncodeText(text.substr(0, kLongestMark), Encoding::Ansi)) != Encoding::Ansi;
    return !looksMarked && std::ranges::all_of(text, [](char16_t unit) { return unit <= 0xFF; });
}

}  // namespace

bool StoreLines(const std::u16string& name, const std::vector<std::u16string>& lines, Encoding encoding) {
    std::u16string text;
    for (const std::u16string& line : lines) text.append(line).append(u"\r\n");

    if (encoding == Encoding::Unknown || encoding == Encoding::Ansi) {
        encoding = SurvivesAnsi(text) ? Encoding::Ansi : Encoding::Utf8;
    }
    const std::string bytes = std::string(ByteOrderMark(encoding)) + EncodeText(text, encoding);
    return ReplaceFile(File::GetAppDataFolder() + name, bytes);
}

}  // namespace Kv
