#include "foundation/ConfigStorage.h"

#include <algorithm>

#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/TextLines.h"

namespace Kv {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

bool SurvivesAnsi(std::u16string_view text) {
    constexpr size_t kLongestMark = 3;
    const bool looksMarked = DetectEncoding(EncodeText(text.substr(0, kLongestMark), Encoding::Ansi)) != Encoding::Ansi;
    return !looksMarked && std::ranges::all_of(text, [](char16_t unit) { return unit <= 0xFF; });
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) text.append(line).append(kLineEnd);
    return text;
}

}  // namespace

Encoding StoredEncoding(const std::vector<std::u16string>& lines, Encoding encoding) {
    if (encoding != Encoding::Unknown && encoding != Encoding::Ansi) return encoding;
    return SurvivesAnsi(JoinLines(lines)) ? Encoding::Ansi : Encoding::Utf8;
}

bool StoreLines(const std::u16string& name, const std::vector<std::u16string>& lines, Encoding encoding) {
    encoding = StoredEncoding(lines, encoding);
    const std::string bytes = std::string(ByteOrderMark(encoding)) + EncodeText(JoinLines(lines), encoding);
    return ReplaceFile(File::GetAppDataFolder() + name, bytes);
}

bool ReadsBackAsItself(std::u16string_view line, Encoding encoding) {
    std::string text = EncodeText(line, encoding) + EncodeText(kLineEnd, encoding);
    RemoveCarriageReturns(text, encoding);
    int position = 0;
    std::u16string read;
    return CutTextLine(text, position, encoding, read) && read == line && position == std::ssize(text);
}

}  // namespace Kv
