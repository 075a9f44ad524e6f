#include "media/MissingFile.h"

#include "foundation/Debug.h"
#include "foundation/Misses.h"
#include "foundation/Utf.h"
#include "platform/FileSystem.h"

namespace Kv {

void ReportIfMissing(std::u16string_view text, const std::u16string& name, const std::string& path,
                     const Origin& namedAt) {
    if (Platform::PathExists(path) && !Platform::IsUnreadable(path)) return;
    Debug(u"Media").DebugErrorAlways(-1, text, MissedFile(name, FromUtf8(path), namedAt));
}

}  // namespace Kv
