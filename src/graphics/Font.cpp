#include "graphics/Font.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "foundation/FileIo.h"
#include "foundation/Format.h"
#include "foundation/Misses.h"
#include "foundation/StringUtils.h"
#include "graphics/Loaders.h"

namespace {

constexpr int kAllStyles = Font::Bold | Font::Italic | Font::Underline;

/// All fonts share one FreeType library and each has a glyph cache, neither of which is safe between threads.
std::mutex ttfMutex;

const Uint16* Units(const std::u16string& text) {
    return reinterpret_cast<const Uint16*>(text.c_str());
}

/// At least one, even for an empty text.
std::vector<std::u16string> LinesOf(const std::u16string& text) {
    std::vector<std::u16string> lines;
    if (StringUtils::SplitString(text, u"\n", lines, false) == 0) lines.emplace_back();
    return lines;
}

/// What the log says after the fixed text of a font file that did not open: " (tried ...)", and what `tried` says
/// of a file that is there. An empty name tried nothing.
std::u16string WhatWentWrong(const std::u16string& file, const Kv::Attempt& tried, const Kv::Origin& namedAt) {
    return file.empty() ? file : Kv::FailedFile(file, tried, namedAt).substr(file.size());
}

}  // namespace

Font::Font() : Debug(u"Font 0") {}

Font::Font(const std::u16string& file, int size) : Debug(u"Font 1") {
    Init(file, size, Plain);
}

Font::Font(const std::u16string& file, int size, int style) : Font(file, size, style, Kv::Origin{}) {}

Font::Font(const std::u16string& file, int size, int style, const Kv::Origin& namedAt) : Debug(u"Font 2") {
    Open(file, size, style, namedAt);
}

Font::~Font() {
    Close();
}

void Font::Init(const std::u16string& file, int size, int style) {
    Open(file, size, style, {});
}

void Font::Open(const std::u16string& file, int size, int style, const Kv::Origin& namedAt) {
    Close();
    _file = file;
    _namedAt = namedAt;

    // Without SDL_ttf no font is read, whatever its file holds.
    Kv::Attempt tried{file, TTF_WasInit() ? u"a font" : u"", {}};
    try {
        if (TTF_WasInit() && FileExists(file)) {
            const std::string path = Kv::NativePath(file);
            const std::lock_guard lock(ttfMutex);
            SDL_ClearError();
            _font = TTF_OpenFont(path.c_str(), size);
            if (_font) TTF_SetFontStyle(_font, style);
            // Taken at once: SDL keeps each thread's last error, and the next call may replace it.
            if (!_font) tried.reason = TTF_GetError();
        }
    } catch (...) {
        Close();
    }
    if (_font) return;

    if (!namedAt.missing) {
        DebugErrorAlways(-1, u"Cannot create %s font of size: %d%s", file, size, WhatWentWrong(file, tried, namedAt));
        return;
    }
    // Every font made from the same missing key, as the default fonts are, would say the same.
    const std::u16string line =
        Kv::Format(u"Cannot create font of size: %d, %s", size, Kv::MissedFile(file, file, namedAt));
    if (Kv::FirstTimeInRun(line)) DebugErrorAlways(-1, u"%s", line);
}

namespace Kv {

template <>
class Loader<Font> {
public:
    static std::unique_ptr<Font> Load(const Named& file, int size, int style) {
        return std::unique_ptr<Font>(new Font(file.text, size, style, file.origin));
    }
};

std::unique_ptr<Font> LoadFont(const Named& file, int size, int style) {
    return Loader<Font>::Load(file, size, style);
}

}  // namespace Kv

std::u16string Font::DescribeFile() const {
    if (!_file.empty()) return Kv::MissedFile(_file, _file, _namedAt);

    return Kv::GivenNothing(u"the font was given no file", u"file", _namedAt);
}

void Font::Close() {
    const std::lock_guard lock(ttfMutex);
    if (IsUsable()) TTF_CloseFont(_font);
    _font = nullptr;
}

/// `TTF_Quit` frees the faces of all open fonts.
bool Font::IsUsable() const {
    return _font && TTF_WasInit();
}

int Font::Query(int (*query)(const TTF_Font*)) const {
    const std::lock_guard lock(ttfMutex);
    return IsUsable() ? query(_font) : 0;
}

int Font::Ascent() const {
    return Query(TTF_FontAscent);
}

int Font::Descent() const {
    return Query(TTF_FontDescent);
}

int Font::GetH() const {
    return Query(TTF_FontHeight);
}

int Font::LineSkip() const {
    return Query(TTF_FontLineSkip);
}

int Font::Monospaced() const {
    return Query(TTF_FontFaceIsFixedWidth);
}

int Font::GetStyle() const {
    return Query(TTF_GetFontStyle);
}

void Font::SetStyle(int style) {
    const std::lock_guard lock(ttfMutex);
    if (IsUsable()) TTF_SetFontStyle(_font, style >= Plain && style <= kAllStyles ? style : Plain);
}

Dimension Font::TextDim(const std::u16string& text) const {
    Dimension size;
    for (const std::u16string& line : LinesOf(text)) {
        const Dimension lineSize = LineDim(line);
        size.Set(std::max(size.w, lineSize.w), size.h + lineSize.h);
    }
    return size;
}

void Font::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& size) const {
    size = Dimension();
    for (std::u16string& line : LinesOf(text)) {
        const Dimension lineSize = LineDim(line);
        size.Set(std::max(size.w, lineSize.w), lineSize.h);
        lines.push_back(std::move(line));
    }
    size.h += static_cast<int>(lines.size() - 1) * LineSkip();
}

void Font::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines) const {
    for (std::u16string& line : LinesOf(text)) lines.push_back(std::move(line));
}

Dimension Font::LineDim(const std::u16string& line) const {
    const std::lock_guard lock(ttfMutex);
    Dimension size;
    if (!IsUsable() || TTF_SizeUNICODE(_font, Units(line), &size.w, &size.h) != 0) return {};
    return size;
}

SDL_Surface* Font::Render(const std::u16string& text, SDL_Color color) const {
    const std::lock_guard lock(ttfMutex);
    return IsUsable() ? TTF_RenderUNICODE_Blended(_font, Units(text), color) : nullptr;
}
