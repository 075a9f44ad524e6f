#include "cast/SpriteBlits.h"

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/Numbers.h"
#include "graphics/Canvas.h"
#include "graphics/PixelCopy.h"
#include "graphics/SDL_VideoWrapper.h"

namespace Kv {
namespace {

using Video = SDL_VideoWrapper;

constexpr double kWhole = 100;  // In percent.

/// A surface with the format, colour key and alpha of `model`, filled with the key.
SurfacePtr SurfaceLike(const SDL_Surface& model, int w, int h) {
    const SDL_PixelFormat& format = *model.format;
    SurfacePtr surface = CreateSurface(w, h, PixelLayout::Of(format));
    if (!surface) return nullptr;

    if (format.palette) SDL_SetColors(surface.get(), format.palette->colors, 0, format.palette->ncolors);
    if (model.flags & SDL_SRCCOLORKEY) {
        Video::SDL_FillRect(surface.get(), nullptr, format.colorkey);
        Video::SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY, format.colorkey);
    }
    Video::SDL_SetAlpha(surface.get(), model.flags & SDL_SRCALPHA, format.alpha);
    return surface;
}

/// Which columns of a source row go where.
struct RowSpan {
    int sourceX, sourceW, x, w;
};

std::optional<RowSpan> NarrowedRow(int fullWidth, int left, double narrowing, int rightLimit) {
    const int width = ToInt(fullWidth - fullWidth * narrowing / kWhole);
    if (width <= 0) return std::nullopt;

    RowSpan row{0, fullWidth, left + (fullWidth - width) / 2, width};
    const bool cutOnLeft = row.x < 0;
    const int cut = cutOnLeft ? -row.x : std::max(row.x + width - rightLimit, 0);
    const int sourceCut = ToInt(kWhole * cut / (kWhole - narrowing));
    row.w -= cut;
    row.sourceW -= sourceCut;
    if (cutOnLeft) {
        row.x = 0;
        row.sourceX = sourceCut;
    }
    return row.w > 0 && row.sourceW > 0 ? std::optional(row) : std::nullopt;
}

struct Channel {
    Uint32 mask;
    int shift, loss;

    Uint32 Of(Uint32 pixel) const { return (pixel & mask) >> shift << loss; }
    Uint32 Holding(Uint32 value) const { return value >> loss << shift; }
};
using Channels = std::array<Channel, 3>;

Channels ChannelsOf(const SDL_PixelFormat& f) {
    return {{{f.Rmask, f.Rshift, f.Rloss}, {f.Gmask, f.Gshift, f.Gloss}, {f.Bmask, f.Bshift, f.Bloss}}};
}

Uint32 Sum(Uint32 source, const Channels& from, Uint32 target, const Channels& to) {
    for (size_t i = 0; i < from.size(); ++i) {
        const Uint32 sum = std::min<Uint32>(from[i].Of(source) + to[i].Of(target), UINT8_MAX);
        target = (target & ~to[i].mask) | to[i].Holding(sum);
    }
    return target;
}

}  // namespace

SurfacePtr SurfacePart(SDL_Surface* surface, const SDL_Rect& area) {
    if (!surface || area.w == 0 || area.h == 0) return nullptr;
    if (area.x == 0 && area.y == 0 && area.w == surface->w && area.h == surface->h) return ShareSurface(surface);

    SurfacePtr part = SurfaceLike(*surface, area.w, area.h);
    const SurfaceLock lock(surface);
    if (part && lock) CopyPixels(*surface, *part, {.from = area});
    return part;
}

SurfacePtr ShadowOf(SurfacePtr shape, MemberShadow shadow, int memberAlpha) {
    Canvas canvas(shape.release());
    return ShareSurface(canvas.CreateDropShadow(shadow.color, ToAlpha(shadow.alpha) * memberAlpha / SDL_ALPHA_OPAQUE));
}

void BlitSkewed(SDL_Surface* source, SDL_Surface* target, int x, int y, const Skew& skew) {
    // A stretch knows no clip, key or alpha, so each row is stretched into this one and blitted from there.
    const SurfacePtr scratch = SurfaceLike(*source, source->w, 1);
    const SurfaceLock lock(source);
    if (!scratch || !lock) return;

    const int lastRow = source->h - 1;
    const double step = static_cast<double>(skew.percent) / lastRow;
    const SDL_Rect& clip = target->clip_rect;
    for (int i = std::max(clip.y - y, 0); i <= lastRow && y + i < clip.y + clip.h; ++i) {
        const double narrowing = (skew.towardTop ? lastRow - i : i) * step;
        const std::optional<RowSpan> row = NarrowedRow(source->w, x, narrowing, skew.rightLimit);
        if (!row) continue;

        SDL_Rect from = MakeSdlRect(row->sourceX, i, row->sourceW, 1);
        SDL_Rect stretched = MakeSdlRect(0, 0, row->w, 1);
        Video::SDL_SoftStretch(source, &from, scratch.get(), &stretched);
        for (int shift = 0; shift <= int{skew.bold}; ++shift) {
            SDL_Rect to = MakeSdlRect(row->x + shift, y + i, 0, 0);
            Video::SDL_UpperBlit(scratch.get(), &stretched, target, &to);
        }
    }
}

bool ClipBlit(const SDL_Surface& source, SDL_Rect& from, const SDL_Surface& target, SDL_Rect& to,
              const SDL_Rect* clip) {
    const SDL_Rect limit = clip ? *clip : MakeSdlRect(0, 0, target.w, target.h);
    const int sourceX = to.x - from.x;  // Where the source's corner would land.
    const int sourceY = to.y - from.y;

    const int left = std::max<int>({to.x, limit.x, 0, sourceX});
    const int top = std::max<int>({to.y, limit.y, 0, sourceY});
    const int right = std::min({to.x + from.w, limit.x + limit.w, target.w, sourceX + source.w});
    const int bottom = std::min({to.y + from.h, limit.y + limit.h, target.h, sourceY + source.h});
    if (left >= right || top >= bottom) return false;

    from = MakeSdlRect(left - sourceX, top - sourceY, right - left, bottom - top);
    to = MakeSdlRect(left, top, right - left, bottom - top);
    return true;
}

void AddColors(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const SDL_Rect& to,
               const SparsePattern& pattern) {
    const SurfaceLock sourceLock(source);
    const SurfaceLock targetLock(target);
    if (!sourceLock || !targetLock) return;

    const Channels sourceChannels = ChannelsOf(*source->format);
    const Channels targetChannels = ChannelsOf(*target->format);
    for (int row = 0; row < from.h; ++row) {
        for (int column = 0; column < from.w; ++column) {
            const Uint32 added = ReadPixel(*source, from.x + column, from.y + row);
            const Uint32 under = ReadPixel(*target, to.x + column, to.y + row);
            WritePixel(*target, to.x + column, to.y + row, Sum(added, sourceChannels, under, targetChannels));

            if (pattern.period > 0 && (row + column) % pattern.period == pattern.phase && column < from.w - 2) ++column;
        }
    }
}

}  // namespace Kv
