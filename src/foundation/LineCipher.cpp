/*
 * Shifts each unit by an amount that depends on its place in the enciphered line and on the line
 * number, so deciphering needs the same number. Units that would pass 255 are written unshifted
 * behind an introducer.
 */
#include "foundation/LineCipher.h"

namespace Kv {
namespace {

// Stored files depend on these: they must never change.
constexpr unsigned kOffset = 29;
constexpr unsigned kPositionPeriod = 7;
constexpr unsigned kLinePeriod = 5;
constexpr std::u16string_view kIntroducer = u"\x01\x01";

constexpr unsigned kLargestShifted = 255;
constexpr unsigned kEndOfFileControl = 26;
// Shifts run from 29 to 29 + 6 + 4 = 39, so a shifted unit is at least 29 and cannot be mistaken
// for the introducer's 1 or a line break.
static_assert(kOffset > kEndOfFileControl, "no unit may shift onto the introducer or a code that a line cannot carry");

/// `position` counts in the enciphered line.
unsigned Shift(size_t position, int lineNumber) {
    return kOffset + position % kPositionPeriod + static_cast<unsigned>(lineNumber) % kLinePeriod;
}

}  // namespace

std::u16string EncipherLine(std::u16string_view line, int lineNumber) {
    std::u16string cipher;
    cipher.reserve(line.size());
    for (const char16_t unit : line) {
        const unsigned shifted = unit + Shift(cipher.size(), lineNumber);
        if (shifted > kLargestShifted) {
            cipher.append(kIntroducer).push_back(unit);
        } else {
            cipher.push_back(static_cast<char16_t>(shifted));
        }
    }
    return cipher;
}

std::u16string DecipherLine(std::u16string_view line, int lineNumber) {
    std::u16string plain;
    plain.reserve(line.size());
    for (size_t position = 0; position < line.size(); ++position) {
        if (line.substr(position).starts_with(kIntroducer)) {
            // Lands on the unit kept as it was, and the loop's own step then passes it. An
            // introducer at the end of a cut-off line adds nothing.
            position += kIntroducer.size();
            if (position < line.size()) plain.push_back(line[position]);
        } else {
            plain.push_back(static_cast<char16_t>(line[position] - Shift(position, lineNumber)));
        }
    }
    return plain;
}

}  // namespace Kv
