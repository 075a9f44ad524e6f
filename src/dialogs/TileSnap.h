#pragma once

namespace Kv {

struct SnappedLength {
    int length;
    int extra;  ///< One more than the pixels that were added.

    bool operator==(const SnappedLength&) const = default;
};

/// Rounds `length` up until all but its first `header` pixels are whole tiles. A `tile` below 1 counts as 1.
constexpr SnappedLength SnapToTiles(int length, int tile, int header = 0) {
    const int extra = tile > 1 ? tile - (length - header - 1) % tile : 1;
    return {length + extra - 1, extra};
}

}  // namespace Kv
