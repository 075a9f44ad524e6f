#pragma once

#include <string>
#include <string_view>

enum class Encoding {
    Unknown = 0,  ///< Of an input file that has not been opened.
    Ansi = 1,     ///< One byte per unit; no mark.
    Ucs2 = 2,     ///< Two bytes per unit, the low one first; the mark FF FE.
    Utf8 = 3,     ///< The mark EF BB BF.
};

enum class Encryption {
    Plain = 0,
    Scrambled = 1,  ///< By `File::DecryptData`.
};

enum class OpenMode {
    Text = 0,  ///< Carriage returns are removed on reading.
    Raw = 1,
};

namespace Kv {

std::string_view ByteOrderMark(Encoding encoding);
/// The encoding whose mark `bytes` begin with; ANSI without one.
Encoding DetectEncoding(std::string_view bytes);
/// The bytes of `text` in a file of that encoding, without the mark.
std::string EncodeText(std::u16string_view text, Encoding encoding);

}  // namespace Kv
