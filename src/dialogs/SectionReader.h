#pragma once

#include <string>
#include <utility>

#include "foundation/ConfigFile.h"
#include "graphics/Font.h"

namespace Kv {

/// Reads one section of a configuration over the values already held: `Read` leaves a field as it is when its key is
/// missing.
class SectionReader {
public:
    SectionReader(ConfigFile* config, std::u16string section) : _config(*config), _section(std::move(section)) {}

    int Int(const std::u16string& key, int fallback) const { return _config.Value(_section, key, fallback).ToInt(); }
    /// On when the number is not 0.
    bool Flag(const std::u16string& key, bool fallback = false) const {
        return _config.Value(_section, key, fallback ? 1.0 : 0.0).ToBool();
    }
    std::u16string Text(const std::u16string& key, const std::u16string& fallback = {}) const {
        return _config.Value(_section, key, fallback).Text();
    }

    void Read(const std::u16string& key, int& field) const { field = Int(key, field); }
    void Read(const std::u16string& key, bool& field) const { field = Flag(key, field); }
    void Read(const std::u16string& key, std::u16string& field) const { field = Text(key, field); }
    void Read(const std::u16string& key, KvPoint& field) const { field = _config.ValueAsPoint(_section, key, field); }
    void Read(const std::u16string& key, Color& field) const { field = _config.ValueAsColor(_section, key, field); }
    void Read(const std::u16string& key, Dimension& field) const {
        field = _config.ValueAsDimension(_section, key, field);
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
    ConfigFile& _config;
    std::u16string _section;
};

}  // namespace Kv
