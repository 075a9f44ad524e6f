#pragma once

namespace Kv {

/// The keys of a section that describes a font: a registered one by its name, or a file of its own.
constexpr char16_t kRegisteredFontKey[] = u"RegisteredFont";
constexpr char16_t kFontFileKey[] = u"font";
constexpr char16_t kFontSizeKey[] = u"fontsize";
constexpr char16_t kFontStyleKey[] = u"fontstyle";

}  // namespace Kv
