/*
 * Keeps a registry of named fonts and supplies the font that a config section describes. `GetFont`
 * prefers a registered font and otherwise loads one from the section's file, size and style keys.
 * The registry is created on first use, and one mutex guards it. Fonts are deleted outside that
 * lock.
 */
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Font.h"
#include "graphics/FontKeys.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

constexpr int kDefaultFontSize = 16;

/// Guards the registered fonts, which configs look up on loading threads too.
std::mutex registryMutex;

}  // namespace

FontMap* ConfigFile::_registeredFonts = nullptr;

// Call with `registryMutex` held, since two threads could otherwise each create a map. After
// `DestroyRegisteredFonts` the next call starts an empty one.
FontMap* ConfigFile::_GetRegisteredFontsMap() {
    if (!_registeredFonts) _registeredFonts = new FontMap;
    return _registeredFonts;
}

void ConfigFile::RegisterFont(Font* font, const std::u16string& name) {
    // Registering a name again replaces the pointer without deleting the earlier font.
    const std::lock_guard lock(registryMutex);
    (*_GetRegisteredFontsMap())[name] = font;
}

Font* ConfigFile::GetRegisteredFont(const std::u16string& name) {
    const std::lock_guard lock(registryMutex);
    const FontMap& fonts = *_GetRegisteredFontsMap();
    const auto found = fonts.find(name);
    return found == fonts.end() ? nullptr : found->second;
}

void ConfigFile::RemoveRegisteredFont(const std::u16string& name) {
    const std::lock_guard lock(registryMutex);
    _GetRegisteredFontsMap()->erase(name);
}

// Deletes a font only if no name refers to it, and returns false when it is registered. The search
// compares pointers, so it goes through the whole map.
bool ConfigFile::SafeFontDelete(Font* font) {
    {
        const std::lock_guard lock(registryMutex);
        const auto isFont = [font](const auto& entry) { return entry.second == font; };
        if (std::ranges::any_of(*_GetRegisteredFontsMap(), isFont)) return false;
    }
    delete font;
    return true;
}

void ConfigFile::DestroyRegisteredFonts() {
    std::unique_ptr<FontMap> fonts;
    {
        const std::lock_guard lock(registryMutex);
        // Taking the map out under the lock means that other threads find an empty registry, not
        // fonts that are being deleted.
        fonts.reset(std::exchange(_registeredFonts, nullptr));
    }
    if (!fonts) return;

    // One font may have several names.
    std::unordered_set<const void*> deleted;
    for (const auto& [name, font] : *fonts) {
        // `insert` reports true only the first time, so a font registered as both "a" and "b" is
        // deleted once.
        if (deleted.insert(font).second) delete font;
    }
}

// The result is either shared with the registry or new and unregistered. `SafeFontDelete` tells
// the two apart.
Font* ConfigFile::GetFont(const std::u16string& section) {
    Font* font = RegisteredFont(section);
    if (!font) return NewFont(section, Kv::kFontFileKey, Kv::kFontSizeKey, Kv::kFontStyleKey);

    // The keys of a font of the section's own are still this reader's, though the registered font makes them needless.
    const Kv::Section keys(*this, section);
    for (const char16_t* key : {Kv::kFontFileKey, Kv::kFontSizeKey, Kv::kFontStyleKey}) keys.Knows(key);
    return font;
}

Font* ConfigFile::NewFont(const std::u16string& section, const std::u16string& fileKey, const std::u16string& sizeKey,
                          const std::u16string& styleKey) {
    const Kv::Section keys(*this, section);
    const Kv::Named file = keys.Name(fileKey);
    const int size = keys.Int(sizeKey, kDefaultFontSize);
    const int style = keys.Int(styleKey, 0);
    // Checked after all three keys were read, so that size and style are looked up even without a
    // file.
    if (file.text.empty()) return nullptr;

    if (_pause) SDL_VideoWrapper::SDL_Delay(1);
    // Not null even when the file fails to open: such a font logs the failure, its metrics are 0
    // and `Render` returns null.
    return Kv::LoadFont(file, size, style).release();
}

Font* ConfigFile::RegisteredFont(const std::u16string& section) {
    const Kv::Named name = Kv::Section(*this, section).Name(Kv::kRegisteredFontKey);
    Font* font = GetRegisteredFont(name.text);
    // Without the key the section describes a font of its own.
    if (!font && !name.text.empty()) Kv::ReportUnknown(*this, u"font name", name.text, name.origin);
    return font;
}
