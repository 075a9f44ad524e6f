#pragma once

namespace Kv::Test {

/// The system's DejaVu fonts (fonts-dejavu-core), which all tests use.
inline constexpr char16_t kFontFile[] = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr char16_t kMonoFontFile[] = u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

/// `kFontFile` for the text of a configuration file.
inline constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace Kv::Test
