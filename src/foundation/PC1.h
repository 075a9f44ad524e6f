#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/Debug.h"

/// The PC1 stream cipher with a 128-bit key, for short texts that a game wants to keep from casual eyes.
class KORVANE_API PC1 : public Debug {
public:
    /// Enciphers the low byte of each unit, and writes each result as a signed decimal number followed by ".".
    static std::u16string Encrypt(const std::u16string& text);
    /// The inverse of `Encrypt`. A byte above 127 comes back as a unit from 0xFF80 to 0xFFFF.
    static std::u16string Decrypt(const std::u16string& text);

    /// Replaces the default key by the low bytes of `key`. Unless that has exactly 16 characters, it changes nothing
    /// and returns false. Call it before other threads use the cipher.
    static bool SetKey(const std::u16string& key);
};
