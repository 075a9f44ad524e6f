#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

/// File access by wide path. Paths are used as passed, except by the operations that speak of the data folder.
namespace Kv {

/// The path to hand to the system or to SDL: UTF-8, with '/' for '\', and, when there is no such file, matched without
/// regard to case. Empty for a path that holds a zero unit.
std::string NativePath(std::u16string_view path);

/// Null on failure, and for anything but a regular file.
Platform::Stream OpenFile(std::u16string_view path, Platform::Access access);
std::optional<std::string> ReadWholeFile(std::u16string_view path);
/// Makes every missing folder of `path` for the library's own files, which only the player may use. True when it is a
/// folder afterwards, and for an empty path.
bool MakeDataFolders(const std::u16string& path);
/// Makes `bytes` the file's content in one step, creating its folders as `MakeDataFolders` does. A failure leaves the
/// file as it was.
bool ReplaceFile(const std::u16string& path, std::string_view bytes);

/// Whether anything, of any kind, has that path: unlike `File::Exists`, also what cannot be opened.
bool IsPresent(const std::u16string& path);
/// Whether something has that path that cannot be opened for reading as a file.
bool IsUnreadable(const std::u16string& path);

/// The path to read `name` from: its copy in the data folder when there is one, else `name`. A copy that cannot be
/// read counts too, so that reading fails rather than take the installed file for it.
///
/// A copy that hides an installed file of the same name is logged once in a run, as `LogWhenDebugVarIsOn` logs: one
/// read while the debug-var flag was off, by the first call once it is on.
std::u16string ShadowedPath(const std::u16string& name);
/// Logs, as `ShadowedPath` does, that `copy` in the data folder is read in place of the installed file `installed`:
/// for a copy under another name, such as an enciphered twin made from a plain file.
void ReportCopyInPlaceOf(const std::u16string& copy, const std::u16string& installed);
/// Says on standard error, once in a run, that the data folder's copy of the installed file `name` is read in its
/// place, with the full paths of both, and whether the installed file is the newer: "Korvane: reading the data
/// folder's copy /home/ann/.local/share/Zarn/game.cfg in place of the newer /home/ann/sea/game.cfg". For a file whose
/// copy decides whether the log says so. Nothing when there is no such copy.
void AnnounceCopyInPlaceOf(const std::u16string& name);
/// Opens `name` in the data folder for writing, creating its folders as `MakeDataFolders` does. An access that keeps
/// the content starts from a copy of the installed file when the data folder has none.
Platform::Stream OpenInDataFolder(const std::u16string& name, Platform::Access access);

/// Moves in a stream and gives the new position: -1 for a null stream, -2 when it cannot move there.
int SeekStream(std::FILE* stream, int offset, int whence);
/// -1 for a null stream.
int TellStream(std::FILE* stream);

}  // namespace Kv
