/*
 * Enciphers text byte by byte with a key stream that depends on the key and on the plain bytes
 * before. `Encrypt` and `Decrypt` each start a fresh `KeyStream` from a copy of `currentKey`, so a
 * text has to be deciphered from its start and under the key that enciphered it. `SetKey` changes
 * that shared key for later calls.
 */
#include "foundation/PC1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"

namespace {

constexpr size_t kKeyBytes = 16;
using Key = std::array<uint8_t, kKeyBytes>;

// Reads exactly 16 units without checking, so the caller must ensure that `text` has them, as
// `SetKey` does.
constexpr Key LowBytes(std::u16string_view text) {
    Key key{};
    std::copy_n(text.begin(), key.size(), key.begin());
    return key;
}

Key currentKey = LowBytes(u"3kqv71596RT)!%^^");

/// The cipher's state over one text.
class KeyStream {
public:
    uint8_t Encipher(uint8_t plain) {
        const uint8_t cipher = plain ^ NextByte();
        FeedBack(plain);
        return cipher;
    }

    uint8_t Decipher(uint8_t cipher) {
        const uint8_t plain = cipher ^ NextByte();
        // Both directions feed back the plain byte, which keeps their keys in step. It must follow
        // `NextByte`, since deciphering learns the plain byte only from that result.
        FeedBack(plain);
        return plain;
    }

private:
    uint8_t NextByte() {
        const uint16_t schedule = Assemble();
        // Folds the two halves together: 0x1234 gives 0x12 ^ 0x34 = 0x26.
        return static_cast<uint8_t>(schedule >> 8 ^ schedule);
    }

    uint16_t Assemble() {
        uint16_t schedule = 0;
        uint16_t word = 0;
        for (unsigned index = 0; index < kKeyBytes / 2; ++index) {
            const size_t high = 2 * size_t{index};
            // `word` carries over from the round before, so each round depends on all key bytes up
            // to its own pair.
            word ^= static_cast<uint16_t>(_key[high] << 8 | _key[high + 1]);
            schedule ^= Code(word, index);
        }
        return schedule;
    }

    /// The mixing step, which transforms `word` too.
    uint16_t Code(uint16_t& word, unsigned index) {
        constexpr unsigned kLowMultiplier = 20021;
        constexpr unsigned kHighMultiplier = 346;
        const auto product = static_cast<uint16_t>(word * kHighMultiplier);
        // Uses the product of the previous round, so `_carry` may be replaced only afterwards.
        // Both members persist from one text byte to the next.
        _run = static_cast<uint16_t>((_run + index) * kLowMultiplier + product + _carry);
        _carry = product;
        word = static_cast<uint16_t>(word * kLowMultiplier + 1);
        return word ^ _run;
    }

    void FeedBack(uint8_t plain) {
        for (uint8_t& byte : _key) byte ^= plain;
    }

    Key _key = currentKey;
    uint16_t _run = 0;
    uint16_t _carry = 0;
};

}  // namespace

std::u16string PC1::Encrypt(const std::u16string& text) {
    KeyStream stream;
    std::u16string numbers;
    for (const char16_t unit : text) {
        // The signed cast makes a cipher byte of 0xF0 come out as "-16."; `Decrypt` casts -16 back
        // to 0xF0.
        numbers += Kv::IntToText(static_cast<int8_t>(stream.Encipher(static_cast<uint8_t>(unit))));
        numbers += u'.';
    }
    return numbers;
}

std::u16string PC1::Decrypt(const std::u16string& text) {
    // Like the text that was enciphered, the numbers are read from the low byte of each unit.
    std::vector<std::u16string> numbers;
    // `Encrypt` puts a "." after the final number too, so the last piece is no number.
    if (StringUtils::SplitString(Kv::FromLatin1(WS2S(text)), u".", numbers) > 0) numbers.pop_back();

    KeyStream stream;
    std::string bytes;
    for (const std::u16string& number : numbers) {
        bytes += static_cast<char>(stream.Decipher(static_cast<uint8_t>(Kv::ParseInt(number))));
    }
    return S2WS(bytes);
}

bool PC1::SetKey(const std::u16string& key) {
    if (key.size() != kKeyBytes) return false;
    currentKey = LowBytes(key);
    return true;
}
