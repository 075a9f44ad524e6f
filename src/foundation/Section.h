#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Color.h"
#include "foundation/ConfigFile.h"
#include "foundation/Dimension.h"
#include "foundation/KvPoint.h"
#include "foundation/MultiType.h"
#include "foundation/Origin.h"
#include "foundation/Weak.h"

class Font;

namespace Kv {

/// A text of a configuration, with where it came from. When the key was missing, the text is the reader's default; the
/// origin is empty for a default of the reader's own, which no configuration named, and that of the missing key for
/// one that names no file. What a loader is handed when a configuration names its file.
struct Named {
    std::u16string text;
    Origin origin;
};

/// One section of a configuration, as the library's readers read it. Lookups follow the configuration's own rules:
/// parent, globals and defines, as `ConfigFile::Value` does.
///
/// Every key that a reader asks for counts as read in the configuration that holds it, and so does every key that a
/// game asks for through `ConfigFile`. What the readers of a section know is therefore what they asked for, and
/// `ReportUnreadKeys` names the rest once they are done.
///
/// A value of a number, a point, a size or a colour that its parser does not read in full, the blanks around it aside,
/// is named with "usedebugvar" (`Kv::ReportBadValue`), and still reads as `ConfigFile` reads it.
///
/// The `Read` forms leave a field as it is when its key is missing. Those of points, sizes and other numbers of
/// pixels limit them to what SDL can address, so that a layout can add them up without overflow.
class Section {
public:
    Section(ConfigFile& config, std::u16string name) : _config(config), _name(std::move(name)) {}

    ConfigFile& Config() const { return _config; }
    const std::u16string& Name() const { return _name; }

    /// As `ConfigFile::Value`: `ConfigFile::kNoDefault` marks a required key.
    MultiType Value(const std::u16string& key, const std::u16string& fallback) const {
        return _config.Value(_name, key, fallback);
    }
    MultiType Value(const std::u16string& key, double fallback) const { return _config.Value(_name, key, fallback); }
    /// A missing key reads as "0", and is reported under fast failure.
    MultiType Required(const std::u16string& key) const { return Value(key, ConfigFile::kNoDefault); }
    /// The number of a required key, judged as `Int` and `Flag` judge theirs.
    int RequiredInt(const std::u16string& key) const { return RequiredNumber(key).ToInt(); }
    bool RequiredFlag(const std::u16string& key) const { return RequiredNumber(key).ToBool(); }

    int Int(const std::u16string& key, int fallback) const { return Number(key, fallback).ToInt(); }
    double Real(const std::u16string& key, double fallback) const { return Number(key, fallback).ToDouble(); }
    /// On when the number is not 0.
    bool Flag(const std::u16string& key, bool fallback = false) const {
        return Number(key, fallback ? 1.0 : 0.0).ToBool();
    }
    std::u16string Text(const std::u16string& key, const std::u16string& fallback = {}) const {
        return Value(key, fallback).Text();
    }
    /// "x,y".
    KvPoint Point(const std::u16string& key, const KvPoint& fallback = {}) const {
        return Pair(key, fallback, u"two numbers x,y");
    }
    /// "width,height".
    Dimension Size(const std::u16string& key, const Dimension& fallback = {}) const {
        const KvPoint size = Pair(key, {fallback.w, fallback.h}, u"two numbers width,height");
        return {size.x, size.y};
    }
    /// "red,green,blue".
    Color Rgb(const std::u16string& key, const Color& fallback) const;
    int Pixels(const std::u16string& key, int fallback) const { return Limited(Int(key, fallback)); }
    KvPoint PixelPoint(const std::u16string& key, const KvPoint& fallback = {}) const {
        const KvPoint point = Point(key, fallback);
        return {Limited(point.x), Limited(point.y)};
    }

    /// Where the value of `key` comes from: the file and section that hold it, and the key. Empty when none holds it.
    Origin OriginOf(const std::u16string& key) const { return _config.Where(_name, key); }
    /// Where a reader should find `key`: as `OriginOf`, or when no file holds it, `missing`, with this file and
    /// section. Like `HoldsText`, it reads no value, so nothing is counted as read, expanded or drawn.
    Origin PlaceOf(const std::u16string& key) const;
    /// Whether a file holds `key` with a value that is not empty, as it is written.
    bool HoldsText(const std::u16string& key) const;
    /// The text of `key`, with its origin, for a loader that is handed a name. When no configuration holds the key,
    /// the text is `fallback`, as `Value` gives it; when that is empty or `ConfigFile::kNoDefault`, whose "0" names no
    /// file either, the origin is `missing`: this file and section, and the key.
    Named Name(const std::u16string& key, const std::u16string& fallback = {}) const;
    /// Whether the file's own section holds `key`, parent and globals aside, as `ConfigFile::ValueExists` says. A key
    /// that it holds counts as read.
    bool Holds(const std::u16string& key) const { return _config.ValueExists(_name, key); }
    /// Counts `key` as read without looking its value up: for a key that the reader knows but did not need, since
    /// another one took its place.
    void Knows(const std::u16string& key) const;

    void Read(const std::u16string& key, int& field) const { field = Int(key, field); }
    void ReadPixels(const std::u16string& key, int& field) const { field = Pixels(key, field); }
    void Read(const std::u16string& key, bool& field) const { field = Flag(key, field); }
    void Read(const std::u16string& key, std::u16string& field) const { field = Text(key, field); }
    void Read(const std::u16string& key, KvPoint& field) const { field = PixelPoint(key, field); }
    void Read(const std::u16string& key, Color& field) const { field = Rgb(key, field); }
    void Read(const std::u16string& key, Dimension& field) const {
        const Dimension size = Size(key, field);
        field.Set(Limited(size.w), Limited(size.h));
    }

    /// When the section has a font, releases `font`, replaces it and answers true. Defined with the fonts.
    bool ReadFont(Weak<Font>& font) const;
    /// The same, and keeps in `noneFrom`, while `font` has none, where the section should have named one: its key
    /// "RegisteredFont" when that is written with a name, which no registered font has, else its key "font". Told
    /// from the keys as they are written, so that nothing is read twice: a define there that reads as empty still
    /// counts as a name. Empty while `font` has one.
    bool ReadFont(Weak<Font>& font, Origin& noneFrom) const;

    /// The keys of the file's own section that no lookup has found, in the order of `GetKeysInSection`.
    std::vector<std::u16string> UnreadKeys() const;

    /// Counts the section as asked about without looking anything up in it: for a reader that a switch of the file
    /// leaves out. With "usedebugvar", every lookup in a section asks about it, even of a key that it lacks, and so do
    /// the readers of lists: `GetKeysInSection` and `GetSectionsThatStartWith`.
    void Skip() const;
    /// Where the sections of `config`'s own entries are that nothing has asked about: the file and the section, in
    /// the order of the entries.
    static std::vector<Origin> Unasked(const ConfigFile& config);

private:
    static constexpr int kMostPixels = 32767;

    static int Limited(int pixels);

    /// `Value` of a number.
    MultiType Number(const std::u16string& key, double fallback) const;
    /// `Required` of a number.
    MultiType RequiredNumber(const std::u16string& key) const;
    /// `Point` and `Size`: `expected` says what the value should be, for the log.
    KvPoint Pair(const std::u16string& key, const KvPoint& fallback, std::u16string_view expected) const;
    /// Whether a value is one that its parser reads in full.
    using Fits = bool (*)(std::u16string_view value);
    /// Reports the value of `key` as bad unless it `fits`.
    void Check(const std::u16string& key, const MultiType& value, Fits fits, std::u16string_view expected) const;

    ConfigFile& _config;
    std::u16string _name;
};

}  // namespace Kv
