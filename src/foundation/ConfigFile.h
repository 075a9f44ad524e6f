#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/Dimension.h"
#include "foundation/Encoding.h"
#include "foundation/KvPoint.h"
#include "foundation/MultiType.h"
#include "foundation/Origin.h"
#include "foundation/Weak.h"

class Font;
class Image;
class ImageResource;

namespace Kv {
class ConfigEntries;
class ConfigSounds;
class Section;
}  // namespace Kv

using FontMap = std::map<std::u16string, Font*>;

/// A text file of "[section]" headers and "key=value" lines, read once into memory. Names are case-sensitive, and
/// "#" starts a comment anywhere in a line.
///
/// While enciphering is on, as it is by default, the file that is read and written is the twin: the name followed by
/// "e". A missing twin is made from the plain file, which is not looked at again. A copy in the data folder hides
/// the installed file, and everything is written there. A copy that cannot be read hides it too, and is never
/// replaced.
///
/// Any number of threads may look values up, as long as none writes.
class KORVANE_API ConfigFile : public Debug, public virtual Kv::Watchable {
public:
    /// What `Find` gives when nothing was found.
    static constexpr const char16_t* kDoesNotExist = u"DoesNotExist";
    /// As a default, marks a required key: a miss gives "0", and is reported under fast failure.
    static constexpr const char16_t* kNoDefault = u"NoDefault";

    /// A file that cannot be read leaves a usable object without entries, and counts as an error.
    /// - `pause`: sleep 1 ms for each image, font and sound made from this file, to let other threads run.
    /// - `plain`: never enciphered.
    /// - `twinRequired`: a missing twin is an error, instead of being made.
    /// - `optional`: a missing file is not logged.
    /// - `keepBareLines`: a line without "=" is an entry, with the line as its key and its value.
    explicit ConfigFile(const std::u16string& file, bool pause = false, bool plain = false, bool twinRequired = false,
                        bool optional = false, bool keepBareLines = false);
    /// `parent` answers the lookups that this file cannot. It is not owned, and may be null.
    ConfigFile(const std::u16string& file, ConfigFile* parent, bool pause = false, bool plain = false,
               bool twinRequired = false, bool optional = false, bool keepBareLines = false);
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;
    /// Releases the file's sounds and flushes.
    ~ConfigFile() override;

    /// Files that could not be read, plus malformed points, sizes and colours asked for.
    int NumErrors() const { return _errorCount; }
    virtual bool HasContent() const;

    // Looking values up

    /// Searches this file, then (with a global config) its section "globals", then the parent or else the global
    /// config. The config that holds the value expands it, at every call:
    /// - "(ID)" is the string of that identifier, when the strings config is loaded;
    /// - "<NAME>" is that key of the section "Defines" (">>NAME" without a global config);
    /// - "[1,6]" is a random number in that range ("[[1/6]]" without a global config).
    MultiType Find(const std::u16string& section, const std::u16string& key) const;
    /// Where the log says that `Find` took the value from: the file and section that hold it. Empty when none does,
    /// for then no configuration named what the caller uses in its place.
    Kv::Origin Where(const std::u16string& section, const std::u16string& key) const;
    MultiType Value(const std::u16string& section, const std::u16string& key, const std::u16string& fallback) const;
    /// A miss gives the text of `fallback` with six decimals.
    MultiType Value(const std::u16string& section, const std::u16string& key, double fallback) const;
    /// Reads "x,y".
    KvPoint ValueAsPoint(const std::u16string& section, const std::u16string& key, const KvPoint& fallback) const;
    /// Reads "width,height".
    Dimension ValueAsDimension(const std::u16string& section, const std::u16string& key,
                               const Dimension& fallback) const;
    /// Reads "red,green,blue". The alpha is 255, or 0 when a component lies outside 0 to 255.
    Color ValueAsColor(const std::u16string& section, const std::u16string& key, const Color& fallback) const;

    // These three see the file's own entries only, in code-unit order of the section, "/" and the key. Names may hold
    // "/": an entry is its section and its key, whatever the two give joined.
    virtual bool ValueExists(const std::u16string& section, const std::u16string& key) const;
    std::vector<std::u16string> GetKeysInSection(const std::u16string& section) const;
    /// Names the section of each entry whose section, "/" and key begin with `prefix`. A section's entries come in a
    /// row, unless another section's name is its own, "/" and more.
    std::vector<std::u16string> GetSectionsThatStartWith(const std::u16string& prefix) const;

    // Changing values. Nothing reaches the disk before `Flush`.

    void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value);
    void Write(const std::u16string& section, const std::u16string& key, int value);
    void Write(const std::u16string& section, const std::u16string& key, double value);
    void Write(const std::u16string& section, const std::u16string& key, const KvPoint& value);
    void Write(const std::u16string& section, const std::u16string& key, const Dimension& value);
    /// The alpha is not stored.
    void Write(const std::u16string& section, const std::u16string& key, const Color& value);
    /// As `Write`, but gives `Flush` no reason to rewrite the file. The value stands in for the file's: a key that
    /// `Write` sets is the program's own, and so counts as read, and one that this sets counts as read only when what
    /// it replaces had been.
    void WriteInMemory(const std::u16string& section, const std::u16string& key, const std::u16string& value);
    void DeleteKey(const std::u16string& section, const std::u16string& key);
    void DeleteSection(const std::u16string& section);

    /// Replaces a changed file: sorted, without its comments, in the encoding that it was read in (UTF-8 once ANSI
    /// cannot hold it). An entry whose line would not read back as written is left out of the file and logged, and
    /// keeps its value in memory. If the write fails, the old file stays, the changes remain pending, and the log says
    /// so. It fails, and logs why, while the file cannot be read, and always when this object found its copy in the
    /// data folder but could not read it.
    void Flush();
    /// While flushes are not allowed, changes remain pending, and the destructor drops them.
    virtual void AllowFlushes(bool allow);

    // Enciphering and backups

    /// Applies to every later construction and `Flush`.
    static void TurnEncryption(bool on);
    /// Writes the enciphered form of `plainFile` into the data folder, whole or not at all.
    static bool Encrypt(const std::u16string& plainFile, const std::u16string& cipherFile);
    /// Lines are numbered from 0.
    static std::u16string EncryptLine(const std::u16string& line, int lineNumber);

    /// When false, `Flush` keeps the previous file under its name followed by "b", and construction restores a
    /// missing or damaged file from there.
    static bool _disableCfgBackupGeneration;
    /// A file of fewer bytes counts as damaged.
    static int _cfgRestoreFromBackupIfSmallerThan;

    // The global configs

    /// Loads "cfg/globals.cfg", and "cfg/strings.cfg" or else "cfg/oldstrings.cfg". Files read from then on lose the
    /// spaces before "=" (given the first) and the blanks around values (given the second).
    static void LoadGlobals();
    static void DeleteGlobalConfigs();
    /// A new config that the caller owns, or null when neither the file nor its twin exists.
    static ConfigFile* GetGlobalConfig(const std::u16string& file);
    /// The text of a string identifier; empty when there is none.
    static std::u16string GetString(const std::u16string& identifier);
    /// Whether configs made from now on report missing required keys. Also switches `Debug::ShowFastFailure` off.
    static void SetFastFailure(bool on);

    // Images. The caller owns the result, which is null when the entry is missing or empty.

    /// A sheet described as "file,columns,rows", followed by any of "perpixel", "opaque" and "rle".
    virtual ImageResource* NewImageResource(const std::u16string& section, const std::u16string& key);
    /// An image of the file that the entry names. `rows` counts only with more than one column.
    virtual Image* NewImage(const std::u16string& section, const std::u16string& key, bool perPixel = false,
                            int columns = 1, int rows = 1);
    /// `NewImage` of `fileKey`, or else an image on the cached sheet that `imageKey` names. Applies the section's
    /// key "transparent".
    virtual Image* SmartNewImage(const std::u16string& section, const std::u16string& imageKey,
                                 const std::u16string& fileKey, bool perPixel = false, int columns = 1, int rows = 1);

    // Fonts

    /// The section's registered font, or else a new one from its keys "font", "fontsize" and "fontstyle", or null.
    /// Release it with `SafeFontDelete`.
    virtual Font* GetFont(const std::u16string& section);
    /// A font that the caller owns; null when the section names no file.
    virtual Font* NewFont(const std::u16string& section, const std::u16string& fileKey, const std::u16string& sizeKey,
                          const std::u16string& styleKey);
    /// The font that the section's key "RegisteredFont" names, or null.
    virtual Font* RegisteredFont(const std::u16string& section);

    /// Takes ownership. A font that had the name before is not deleted.
    static void RegisterFont(Font* font, const std::u16string& name);
    static Font* GetRegisteredFont(const std::u16string& name);
    /// Does not delete the font.
    static void RemoveRegisteredFont(const std::u16string& name);
    /// Deletes the font and returns true, unless it is registered.
    static bool SafeFontDelete(Font* font);
    static void DestroyRegisteredFonts();

    // Sounds

    /// Registers the sounds of the section "sounds", for as long as this object lives. Construction calls it.
    virtual void HandleSounds(bool pause);

protected:
    /// The file's own entry as it is stored, not expanded. The view lasts until that entry is changed.
    std::optional<std::u16string_view> StoredValue(std::u16string_view section, std::u16string_view key) const;
    bool IsEnciphered() const { return _encryption && !_plain; }

    /// What the messages about malformed values call this kind of file.
    std::u16string _typeLabel = u"Config File";
    /// As given to the constructor, never the twin's.
    std::u16string _fileName;
    /// As read, and as `Flush` writes it.
    Encoding _encoding = Encoding::Unknown;
    bool _pause;
    /// Whether reading dropped a line, which a flush would therefore not write back.
    bool _hadBadLine = false;
    /// Whether a missing required key is reported.
    bool _reportsMissingValues = _fastFailure;

private:
    class Lookup;
    /// Which keys have been read is the entries' to keep, and the reader's to tell.
    friend class Kv::Section;
    friend class Kv::Loader<ConfigFile>;

    /// `StoredValue`, which also counts the section as asked about when it lacks the key.
    KORVANE_INTERNAL std::optional<std::u16string_view> AskedValue(std::u16string_view section,
                                                                   std::u16string_view key) const;

    /// A file that cannot be read is logged with `namedAt`, where a configuration named it.
    KORVANE_INTERNAL ConfigFile(const std::u16string& file, const Kv::Origin& namedAt, ConfigFile* parent, bool pause,
                                bool plain, bool twinRequired, bool optional, bool keepBareLines);

    /// Reads the file, and gives it its sounds. False when nothing could be read.
    KORVANE_INTERNAL bool Construct(bool twinRequired, bool optional, bool keepBareLines, const Kv::Origin& namedAt);
    bool ProvideTwin(bool twinRequired);
    /// Reports, as `Kv::ShadowedPath` reports a copy, that `twin`, made in the data folder by an earlier run, is read
    /// in place of the plain file.
    void ReportTwinInPlaceOfPlainFile(const std::u16string& twin) const;
    /// Logs, once in a run, that `source`, which was read, holds nothing but perhaps a byte-order mark.
    KORVANE_INTERNAL void ReportEmpty(const std::u16string& source, const Kv::Origin& namedAt) const;
    void RestoreIfDamaged(const std::u16string& source) const;
    /// `number` counts the file's lines from 0.
    void ParseLine(std::u16string_view text, int number, std::u16string& section, bool keepBareLines);
    void ReportBadLine(std::u16string_view line, int number) const;
    /// The lines of the entries that the file can store. `target` is the name of the file, for the log.
    std::vector<std::u16string> ComposeLines(const std::u16string& target) const;
    /// `ValueAsPoint` and `ValueAsColor` of a value that `Find` found.
    KORVANE_INTERNAL KvPoint PointOf(const MultiType& value, const std::u16string& section, const std::u16string& key,
                                     const KvPoint& fallback) const;
    KORVANE_INTERNAL Color ColorOf(const MultiType& value, const std::u16string& section, const std::u16string& key,
                                   const Color& fallback) const;
    /// `complaint` follows the type label, the section and the key.
    void ReportMalformed(const std::u16string& section, const std::u16string& key, std::u16string_view complaint) const;

    static FontMap* _GetRegisteredFontsMap();

    static bool _encryption;
    static bool _fastFailure;
    static ConfigFile* _globalCfg;
    static ConfigFile* _stringsCfg;
    static ConfigFile* _oldStringsCfg;
    static FontMap* _registeredFonts;

    std::unique_ptr<Kv::ConfigEntries> _entries;
    const ConfigFile* _parent;
    mutable std::atomic<int> _errorCount = 0;
    bool _plain;
    bool _changed = false;
    bool _flushesAllowed = true;
    /// The name of the copy in the data folder that construction found but could not read; empty when there was none.
    std::u16string _unreadCopy;
    /// Owns and unregisters the file's sounds. Shared only so that the type can stay incomplete here.
    std::shared_ptr<Kv::ConfigSounds> _sounds;
};
