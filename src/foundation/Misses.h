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
/// "sea")". An empty `origin` is that of a name that no configuration gave. A `missing` one names no file, but the
/// key that should have: "no file named (key "anim1config" is missing in cfg/menu.cfg, section [animations])".
std::u16string MissedFile(const std::u16string& name, const std::u16string& tried, const Origin& origin = {});

/// That a thing was `given` nothing, "the text was given no font", by `origin`, where a `what` ("font", "file")
/// should have been named. Of a `missing` origin, the key that should have named it: "no font named (key "font" is
/// missing in cfg/dialog.cfg, section [title])"; of another, where: "the text was given no font by cfg/dialog.cfg,
/// section [title], key "font"".
std::u16string GivenNothing(std::u16string_view given, std::u16string_view what, const Origin& origin);

/// What a loader did with a file that gave nothing.
struct Attempt {
    std::u16string path;  ///< What was handed to the system; empty when nothing was tried.
    /// A literal: what it was to be read as, "a picture", "a sound", "music", "a font". Empty when the decoder could
    /// not have read any file, as when the mixer is closed or SDL_ttf is not running: its reason is then not the
    /// file's.
    std::u16string_view as;
    std::string reason;  ///< The decoder's error, taken as it failed. It counts only when the file was there.
};

/// The one account of a file that did not load. Of one that is not there to read, `MissedFile`'s text. Of one that
/// is, that text, then what it could not be read as and why: the decoder's reason, or that the file is empty.
/// "images/sea.png (tried /home/ann/sea/images/sea.png; named in cfg/images.cfg, section [images], key "sea"): the
/// file is there, but could not be read as a picture: Unsupported image format".
std::u16string FailedFile(const std::u16string& name, const Attempt& tried, const Origin& origin = {});

/// Whether `text` is new in this run; it is not, from then on. For what is said once in a run.
bool FirstTimeInRun(const std::u16string& text);

/// While `by`'s debug-var flag is on, logs the error line "Unknown KIND "NAME" in ORIGIN", once in a run for each
/// kind, name and origin. `kind` says what was looked for: "image name", "control type", "key".
void ReportUnknown(const Debug& by, std::u16string_view kind, std::u16string_view name, const Origin& origin);
/// For a name that reaches the library with no origin, from code that has no object of its own: while `useDebugVar`,
/// logs "Unknown KIND "NAME"" once in a run for each kind and name, unless `ReportUnknown` has named it already, with
/// or without an origin. One mistake that a reader named where it lies is not named again where it is used.
void ReportUnknownName(bool useDebugVar, std::u16string_view kind, std::u16string_view name);

/// Logs the error line `line` of a mistake that `by` found: at once with `by`'s debug-var flag, else once the flag is
/// known to be on (`Kv::LogWhenDebugVarIsOn`), for an object made before the settings said, as they are themselves.
void ReportMistake(const Debug& by, const std::u16string& line);

// The two below are found as values are looked up, which the settings are before they have said whether to report:
// for an object made then, whose debug-var flag is off, the line waits until the flag is known
// (`Kv::LogWhenDebugVarIsOn`).

/// Logs the error line "Bad value "VALUE" in ORIGIN: expected EXPECTED", once in a run for each value, origin and
/// expectation, with `by`'s debug-var flag: "Bad value "abc" in cfg/fish.cfg, section [State1], key "MoveToTime":
/// expected a number".
void ReportBadValue(const Debug& by, std::u16string_view value, std::u16string_view expected, const Origin& origin);
/// As `ReportUnknown` of the kind "define", for the value at `origin` that names the define `name`.
void ReportUnknownDefine(const Debug& by, std::u16string_view name, const Origin& origin);

/// Which of a section's keys is known to its readers beside those that they read: the keywords of the animation
/// language, say, some of which a state may leave unread. Null knows none.
using KnownKey = bool (*)(std::u16string_view key);

/// For readers that are done with `section`: while `by`'s debug-var flag is on, reports each key of the file's own
/// section that no lookup has found and `known` does not know, as `ReportUnknown` reports the kind "key": "Unknown key
/// "Imgae" in cfg/fish.cfg, section [State1]". A section that several readers share is reported once all are done.
void ReportUnreadKeys(const Debug& by, const Section& section, KnownKey known = nullptr);

/// Whether the readers of a file know a section of that name, though nothing may have asked about it yet: a state of
/// a sprite that it has not entered, say.
using KnownSection = bool (*)(std::u16string_view section);

/// For a file whose readers know the names of all the sections that they may read: while `by`'s debug-var flag is on,
/// names each section of `config`'s own that nothing has asked about and that `known` does not know, once in a run:
/// "Unknown section [Stat0] in cfg/fish.cfg". The section "Defines", and "globals", which every lookup may reach, are
/// known to every reader.
void ReportUnknownSections(const Debug& by, const ConfigFile& config, KnownSection known);

/// For a section whose readers cannot know when they are done, as when the game reads it too: while `by`'s debug-var
/// flag is on, the keys of the file's own section that are still unread when the configuration is destroyed are
/// named then, once in a run: "Key "volume" in game.cfg, section [game] was never read".
void ReportUnreadKeysWhenGone(const Debug& by, const Section& section);
/// The same for code that has no object of its own made since "usedebugvar" was known: while `useDebugVar`.
void ReportUnreadKeysWhenGone(bool useDebugVar, const Section& section);

/// For a file whose readers have all had their turn, though the game may still read it: while `by`'s debug-var flag is
/// on, each section of `config`'s own that nothing has asked about when the configuration is destroyed is named then,
/// once in a run: "Section [optionbutton] in cfg/doptions.cfg was never read". A lookup asks about a section even when
/// it lacks the key, and so do the readers of lists; those of the game count as the library's. The shared sections
/// are never named.
void ReportUnreadSectionsWhenGone(const Debug& by, const ConfigFile& config);
/// The same for code that has no object of its own made since "usedebugvar" was known: while `useDebugVar`.
void ReportUnreadSectionsWhenGone(bool useDebugVar, const ConfigFile& config);

/// What `ReportUnreadKeysWhenGone` and `ReportUnreadSectionsWhenGone` asked for of `config`, sections first; its
/// destructor calls it.
void ReportNeverRead(const ConfigFile& config);

}  // namespace Kv
