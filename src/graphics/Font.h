#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Dimension.h"
#include "foundation/Origin.h"
#include "foundation/Weak.h"

/// A TrueType font at one size and style. SDL_ttf must be running before a font is opened.
///
/// A font that is not open is safe to use: it measures 0 and renders nothing. Release a font that may be registered
/// by name with `ConfigFile::SafeFontDelete`.
class KORVANE_API Font : public Debug, public virtual Kv::Watchable {
public:
    /// Style bits, to be combined.
    enum Style : int {
        Plain = TTF_STYLE_NORMAL,
        Bold = TTF_STYLE_BOLD,
        Italic = TTF_STYLE_ITALIC,
        Underline = TTF_STYLE_UNDERLINE,
    };

    Font();
    /// `size` is in points.
    Font(const std::u16string& file, int size);
    Font(const std::u16string& file, int size, int style);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() override;

    /// Closes the open font and opens another. `style` goes to SDL_ttf unchecked.
    void Init(const std::u16string& file, int size, int style);
    void Close();
    /// Null while no font is open.
    TTF_Font* GetRawFont() const { return _font; }

    int Ascent() const;
    int Descent() const;
    int GetH() const;
    int LineSkip() const;
    /// Not 0 for a fixed-width face.
    int Monospaced() const;

    /// Anything but a combination of the `Style` bits means plain.
    void SetStyle(int style);
    int GetStyle() const;

    /// The size of a text whose lines, divided by line feeds, are stacked by their own heights.
    Dimension TextDim(const std::u16string& text) const;
    /// Appends the text's lines to `lines`. The height is that of the last line plus one line skip for every other
    /// entry of `lines`, those that were there before included.
    void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& size) const;
    void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines) const;

private:
    friend class TextSurface;
    friend class Kv::Loader<Font>;

    /// A file that does not open is logged with `namedAt`, where a configuration named it.
    KORVANE_INTERNAL Font(const std::u16string& file, int size, int style, const Kv::Origin& namedAt);
    KORVANE_INTERNAL void Open(const std::u16string& file, int size, int style, const Kv::Origin& namedAt);

    /// A new 32-bit surface with smooth edges, or null.
    SDL_Surface* Render(const std::u16string& text, SDL_Color color) const;
    /// For the log, while no font is open: the file that was to be opened, with the path tried, and where a
    /// configuration named it, or should have.
    KORVANE_INTERNAL std::u16string DescribeFile() const;
    Dimension LineDim(const std::u16string& line) const;
    int Query(int (*query)(const TTF_Font*)) const;
    bool IsUsable() const;

    TTF_Font* _font = nullptr;
    std::u16string _file;  ///< The file last handed to `Open`.
    Kv::Origin _namedAt;
};
