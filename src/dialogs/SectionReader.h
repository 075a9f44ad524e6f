#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/ConfigFile.h"
#include "graphics/Font.h"

namespace Kv {

/// Reads one section of a configuration over the values already held: `Read` leaves a field as it is when its key is
/// missing. Points, sizes and other numbers of pixels are limited to what SDL can address, so that a layout can add
/// them up without overflow.
class SectionReader {
public:
    SectionReader(ConfigFile* config, std::u16string section) : _config(*config), _section(std::move(section)) {}

    int Int(const std::u16string& key, int fallback) const { return _config.Value(_section, key, fallback).ToInt(); }
    int Pixels(const std::u16string& key, int fallback) const { return Limited(Int(key, fallback)); }
    KvPoint Point(const std::u16string& key, const KvPoint& fallback = {}) const {
        const KvPoint point = _config.ValueAsPoint(_section, key, fallback);
        return {Limited(point.x), Limited(point.y)};
    }
    /// On when the number is not 0.
    bool Flag(const std::u16string& key, bool fallback = false) const {
        return _config.Value(_section, key, fallback ? 1.0 : 0.0).ToBool();
    }
    std::u16string Text(const std::u16string& key, const std::u16string& fallback = {}) const {
        return _config.Value(_section, key, fallback).Text();
    }

    void Read(const std::u16string& key, int& field) const { field = Int(key, field); }
    void ReadPixels(const std::u16string& key, int& field) const { field = Pixels(key, field); }
    void Read(const std::u16string& key, bool& field) const { field = Flag(key, field); }
    void Read(const std::u16string& key, std::u16string& field) const { field = Text(key, field); }
    void Read(const std::u16string& key, KvPoint& field) const { field = Point(key, field); }
    void Read(const std::u16string& key, Color& field) const { field = _config.ValueAsColor(_section, key, field); }
    void Read(const std::u16string& key, Dimension& field) const {
        const KvPoint size = Point(key, {field.w, field.h});
        field.Set(size.x, size.y);
    }

    /// When the section has a font, releases `font`, replaces it and answers true.
    bool ReadFont(Weak<Font>& font) const {
        Font* found = _config.GetFont(_section);
        if (!found) return false;
        ConfigFile::SafeFontDelete(font);
        font = found;
        return true;
    }

private:
    static constexpr int kMostPixels = 32767;

    static int Limited(int pixels) { return std::clamp(pixels, -kMostPixels, kMostPixels); }

    ConfigFile& _config;
    std::u16string _section;
};

}  // namespace Kv
