/*
 * Logs an error, then frees the data and leaves null, so a repeated call frees nothing.
 */
#include "graphics/Asset.h"

#include <utility>

#include "foundation/Debug.h"

void Asset::Delete() {
    Debug().DebugErrorAlways(-1, u"Asset::Delete() virtual function call");
    Debug::DebugFlush();
    ::operator delete(std::exchange(_data, nullptr));
}
