// The default fonts, and those that cfg/fonts.cfg registers by name.

#include <SDL_ttf.h>

#include <utility>

#include "app/Korvane.h"
#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Font.h"
#include "graphics/Loaders.h"

namespace {

// Reads font names and sizes from cfg/fonts.cfg, then fills the default font fields and the
// registry of named fonts. OpenFonts sets the order: TTF first, then the file, then the default
// fonts, which need the name and sizes just read. One table drives both closing and creating the
// default fonts, so the two loops cover the same fields. A font that is replaced moves to
// _closedFonts instead of being deleted on the spot.
constexpr int kRegisteredFontSize = 16;

struct DefaultFont {
    Font* Korvane::*field;
    int (Korvane::*size)() const;
    Font::Style style;
};

constexpr DefaultFont kDefaultFonts[] = {
    {&Korvane::fontNormal, &Korvane::GetDefaultFontSize, Font::Plain},
    {&Korvane::fontBold, &Korvane::GetDefaultFontSize, Font::Bold},
    {&Korvane::fontItalic, &Korvane::GetDefaultFontSize, Font::Italic},
    {&Korvane::fontUnderline, &Korvane::GetDefaultFontSize, Font::Underline},
    {&Korvane::smallFontNormal, &Korvane::GetDefaultSmallFontSize, Font::Plain},
    {&Korvane::smallFontBold, &Korvane::GetDefaultSmallFontSize, Font::Bold},
    {&Korvane::smallFontItalic, &Korvane::GetDefaultSmallFontSize, Font::Italic},
    {&Korvane::smallFontUnderline, &Korvane::GetDefaultSmallFontSize, Font::Underline},
    {&Korvane::dialogFontBold, &Korvane::GetDefaultDialogSize, Font::Bold},
};

/// The default font as cfg/fonts.cfg named it, for the log line of a font that does not open. One application runs at
/// a time, on the main thread.
Kv::Named namedDefaultFont;

}  // namespace

bool Korvane::OpenFonts() {
    if (!TTF_WasInit() && TTF_Init() == -1) {
        DebugError(-1, u"Could not initialize TTF system");
        return false;
    }

    // This must precede CreateFonts, and it already loads the registered fonts, so TTF has to be
    // running by now.
    ReadFontsFile();
    CreateFonts();
    return true;
}

void Korvane::ReadFontsFile() {
    ConfigFile file(u"cfg/fonts.cfg");
    const Kv::Section font(file, u"font");

    namedDefaultFont = font.Name(u"name", ConfigFile::kNoDefault);
    defaultFontName = namedDefaultFont.text;
    defaultFontSize = font.RequiredInt(u"size");
    defaultSmallFontSize = font.RequiredInt(u"smallsize");
    defaultDialogSize = font.RequiredInt(u"dialogsize");
    CreateRegisteredFonts(&file);
    Kv::ReportUnreadSectionsWhenGone(file, file);
}

// Each value in registeredfonts is both the font's registered name and the section that describes
// it. With "a=Big", the section Big gives the file, and a missing fontsize or fontstyle falls back
// to 16 and Plain.
void Korvane::CreateRegisteredFonts(ConfigFile* file) {
    const Kv::Section names(*file, u"registeredfonts");
    for (const std::u16string& key : file->GetKeysInSection(names.Name())) {
        const std::u16string name = names.Text(key);
        const Kv::Section font(*file, name);
        const Kv::Named fontFile = font.Name(u"font");
        const int size = font.Int(u"fontsize", kRegisteredFontSize);
        const int style = font.Int(u"fontstyle", Font::Plain);

        // The registry forgets a font whose name is taken over.
        if (Font* replaced = ConfigFile::GetRegisteredFont(name)) _closedFonts.emplace_back(replaced);
        ConfigFile::RegisterFont(Kv::LoadFont(fontFile, size, style).release(), name);
    }
}

void Korvane::CreateFonts() {
    CloseKorvaneFonts();
    CreateKorvaneFonts();
}

// The exchange leaves null in each field, so a second call in a row finds nothing to close.
// CreateFonts relies on that, since CreateKorvaneFonts closes again.
void Korvane::CloseKorvaneFonts() {
    for (const DefaultFont& font : kDefaultFonts) {
        if (Font* closed = std::exchange(this->*font.field, nullptr)) _closedFonts.emplace_back(closed);
    }
}

void Korvane::CreateKorvaneFonts() {
    Korvane::CloseKorvaneFonts();
    // The game may have set or supplied another file.
    const std::u16string file = GetDefaultFontName();
    // The origin in the config file applies only while the name is still the one read from there.
    // Another name gets an empty origin.
    const Kv::Origin origin = file == namedDefaultFont.text ? namedDefaultFont.origin : Kv::Origin{};
    for (const DefaultFont& font : kDefaultFonts) {
        this->*font.field = Kv::LoadFont({GetDefaultFontName(), origin}, (this->*font.size)(), font.style).release();
    }
}
