#include "cast/animation/FrameSequence.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"

namespace Kv {

FrameSequence::FrameSequence(std::unique_ptr<int[]> frames, int length)
    : _frames(std::move(frames)), _length(_frames ? std::max(length, 0) : 0) {}

FrameSequence FrameSequence::Parse(const std::u16string& text) {
    std::vector<int> frames;
    for (const std::u16string_view piece : Split(text, u",")) {
        const size_t dash = piece.find(u'-');
        const bool repeats = dash != std::u16string_view::npos;
        const int count = repeats ? ParseInt(piece.substr(0, dash)) : 1;
        const int frame = ParseInt(repeats ? piece.substr(dash + 1) : piece);
        frames.insert(frames.end(), std::clamp(count, 0, kMaxParsedLength - static_cast<int>(frames.size())), frame);
    }
    return CopyOf(frames.data(), static_cast<int>(frames.size()));
}

FrameSequence FrameSequence::CopyOf(const int* frames, int length) {
    length = std::max(length, 0);
    auto copy = std::make_unique<int[]>(length);
    std::copy_n(frames, length, copy.get());
    return {std::move(copy), length};
}

std::u16string FrameSequence::ToText() const {
    std::u16string text;
    for (int i = 0; i < _length; ++i) {
        if (i > 0) text += u',';
        text += IntToText(_frames[i]);
    }
    return text;
}

std::unique_ptr<int[]> FrameSequence::Release() {
    _length = _index = 0;
    return std::move(_frames);
}

bool FrameSequence::Advance() {
    _index = (_index + 1) % _length;
    return _index == 0;
}

}  // namespace Kv
