// Mutations that keep a configuration file well-formed, beside libFuzzer's own: those seldom make an extreme number,
// or take a whole line to another section.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// libFuzzer defines this, its own mutation, and has no header that declares it.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr std::string_view kNumbers[] = {
    "0",     "1",      "-1",    "2",      "3",          "7",          "-40",         "255",   "256", "0.001", "0.5",
    "32767", "-32768", "65536", "-92573", "1073741824", "2147483647", "-2147483648", "1e300", "nan", "inf"};

struct Span {
    size_t start;
    size_t length;
};

// The line around `position`, with its newline if it has one. A newline belongs to the line it
// ends: in "a=1\nb=2", position 3 gives {0, 4} and position 5 gives {4, 3}. The text must not be
// empty, or `size() - 1` wraps around.
Span LineAt(const std::string& text, size_t position) {
    const size_t start = position == 0 ? 0 : text.rfind('\n', position - 1) + 1;
    return {start, std::min(text.find('\n', start), text.size() - 1) + 1 - start};
}

// The first run of these characters at or after `position`; from inside a number, only its rest.
// Without one, the span is empty at the end of the text, where a replacement is then appended.
Span NumberFrom(const std::string& text, size_t position) {
    constexpr char kDigits[] = "-.0123456789";
    const size_t start = std::min(text.find_first_of(kDigits, position), text.size());
    return {start, std::min(text.find_first_not_of(kDigits, start), text.size()) - start};
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    // An empty input has to go this way, since the picks below divide by `size`.
    if (size == 0 || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);

    std::string text(data, data + size);
    const Span line = LineAt(text, random() % size);
    const Span number = NumberFrom(text, random() % size);
    switch (random() % 4) {
        case 0: text.erase(line.start, line.length); break;
        case 1: text.insert(LineAt(text, random() % size).start, text.substr(line.start, line.length)); break;
        default: text.replace(number.start, number.length, kNumbers[random() % std::size(kNumbers)]); break;
    }
    // A copied line or a longer number may outgrow the buffer; `copy` cuts the text at `maxSize`
    // and returns the length written.
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}
