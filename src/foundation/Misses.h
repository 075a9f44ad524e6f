#pragma once

#include <string>
#include <string_view>

#include "foundation/Origin.h"
#include "foundation/Section.h"

class ConfigFile;
class Debug;

/// What the log says of a file that did not load, or of a name that resolves to nothing: the game maker's mistakes,
/// named so that they can be found.
namespace Kv {

/// "cfg/fish.cfg, section [State1], key "Image"": the parts of `origin` that are known. Empty when none is.
std::u16string Describe(const Origin& origin);

/// The full path of `tried`, the path that was handed to the system: relative ones are in the working folder.
std::u16string FullPath(const std::u16string& tried);

/// A file that did not load, as the game wrote it, with the full path that was tried and, when a configuration named
/// it, where: "images/sea.jpg (tried /home/ann/sea/images/sea.jpg; named in cfg/images.cfg, section [images], key
/// "sea")". An empty `origin` is that of a name that no configuration gave.
std::u16string MissedFile(const std::u16string& name, const std::u16string& tried, const Origin& origin = {});

/// While `by`'s debug-var flag is on, logs the error line "Unknown KIND "NAME" in ORIGIN", once in a run for each
/// kind, name and origin. `kind` says what was looked for: "image name", "control type", "key".
void ReportUnknown(const Debug& by, std::u16string_view kind, std::u16string_view name, const Origin& origin);

/// While `by`'s debug-var flag is on, logs the error line "Bad value "VALUE" in ORIGIN: expected EXPECTED", once in
/// a run for each value, origin and expectation: "Bad value "abc" in cfg/fish.cfg, section [State1], key
/// "MoveToTime": expected a number".
void ReportBadValue(const Debug& by, std::u16string_view value, std::u16string_view expected, const Origin& origin);

/// Which of a section's keys is known to its readers beside those that they read: the keywords of the animation
/// language, say, some of which a state may leave unread. Null knows none.
using KnownKey = bool (*)(std::u16string_view key);

/// For readers that are done with `section`: while `by`'s debug-var flag is on, reports each key of the file's own
/// section that no lookup has found and `known` does not know, as `ReportUnknown` reports the kind "key": "Unknown key
/// "Imgae" in cfg/fish.cfg, section [State1]". A section that several readers share is reported once all are done.
void ReportUnreadKeys(const Debug& by, const Section& section, KnownKey known = nullptr);

/// For a section whose readers cannot know when they are done, as when the game reads it too: while `by`'s debug-var
/// flag is on, the keys of the file's own section that are still unread when the configuration is destroyed are
/// named then, once in a run: "Key "volume" in game.cfg, section [game] was never read".
void ReportUnreadKeysWhenGone(const Debug& by, const Section& section);
/// The same for code that has no object of its own made since "usedebugvar" was known: while `useDebugVar`.
void ReportUnreadKeysWhenGone(bool useDebugVar, const Section& section);

/// What `ReportUnreadKeysWhenGone` asked for of `config`; its destructor calls it.
void ReportKeysNeverRead(const ConfigFile& config);

}  // namespace Kv
