#pragma once

#include <memory>
#include <string>

namespace Kv {

/// An order in which to show the frames of a sheet, and the position reached in it.
class FrameSequence {
public:
    /// `Parse` stops at this length, so that a mistyped repeat count cannot exhaust the memory.
    static constexpr int kMaxParsedLength = 1 << 24;

    FrameSequence() = default;
    /// Takes over `frames`, which may be null.
    FrameSequence(std::unique_ptr<int[]> frames, int length);

    /// Reads comma-separated pieces, each a frame or "count-frame": "0,1,3-2" is 0, 1, 2, 2, 2. An empty piece is
    /// frame 0.
    static FrameSequence Parse(const std::u16string& text);
    static FrameSequence CopyOf(const int* frames, int length);

    int* Frames() const { return _frames.get(); }
    int Length() const { return _length; }
    bool Empty() const { return _length == 0; }
    /// The frames, joined by commas.
    std::u16string ToText() const;
    /// Gives the array up, and leaves the sequence empty.
    std::unique_ptr<int[]> Release();

    /// Steps to the next entry; true when that wrapped to the first. The sequence must not be empty.
    bool Advance();
    /// The frame at the position, which starts at the first entry; 0 when the sequence is empty.
    int Current() const { return Empty() ? 0 : _frames[_index]; }

private:
    std::unique_ptr<int[]> _frames;
    int _length = 0;
    int _index = 0;
};

}  // namespace Kv
