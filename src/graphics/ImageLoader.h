#pragma once

#include <string>

#include "graphics/SdlSurface.h"

// Any thread may load images; they are decoded one at a time. A failure gives null and is not logged here.

namespace Kv {

/// Decodes exactly the file `path`.
SurfacePtr DecodeImageFile(const std::u16string& path);

/// Asks the application for a movie or an address; failing that, decodes the file or its scrambled twin. When
/// `tried` is given, it receives the path of the file that was handed to the system.
SurfacePtr LoadImageSurface(const std::u16string& path, std::u16string* tried = nullptr);

/// While it lives, an image that fails to load on this thread is not logged where it fails: the code that set it up
/// logs the failure in its own words, so that one failure makes one line. Scopes nest, and the innermost one takes
/// the failure.
class OwnLoadFailures {
public:
    OwnLoadFailures();
    OwnLoadFailures(const OwnLoadFailures&) = delete;
    OwnLoadFailures& operator=(const OwnLoadFailures&) = delete;
    ~OwnLoadFailures();

    /// `file` as the log names a file that did not load, when a load in this scope failed; else `file` alone.
    std::u16string Named(const std::u16string& file) const;

    /// Hands the failure of a load that tried `tried` to the innermost scope of this thread. False when there is
    /// none, and the failure is for the caller to log.
    static bool Take(const std::u16string& tried);

private:
    std::u16string _tried;
    OwnLoadFailures* _outer;
};

}  // namespace Kv
