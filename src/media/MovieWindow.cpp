#include "media/MovieWindow.h"

#include <utility>

#include "app/Korvane.h"
#include "foundation/FileIo.h"
#include "media/FlashPlayerControl.h"
#include "media/FlashPlayerLibrary.h"
#include "media/MissingFile.h"
#include "platform/Environment.h"
#include "platform/MainWindow.h"
#include "platform/WindowTable.h"

namespace Kv {
namespace {

namespace WindowTable = Platform::WindowTable;

constexpr KvResult kUnanswered = -1;
constexpr int16_t kYes = -1;
constexpr int16_t kNo = 0;

}  // namespace

void MovieBitmap::Releaser::operator()(KvBitmap* bitmap) const {
    if (bitmap->release) bitmap->release(bitmap);
}

BottomUpPicture MovieBitmap::Picture() const {
    return handle ? BottomUpPicture{handle->bits, handle->width, handle->height} : BottomUpPicture{};
}

bool Movie::Exists() const {
    return _window && WindowTable::Exists(_window);
}

void Movie::Send(uint32_t message, uintptr_t first, intptr_t second) const {
    WindowTable::Send(_window, message, first, second);
}

KvMovieRecord Movie::Exchange(uint32_t message, intptr_t value) const {
    KvMovieRecord record{value, kUnanswered};
    Send(message, 0, reinterpret_cast<intptr_t>(&record));
    return record;
}

bool Movie::Put(uint32_t message, int value) const {
    return Exchange(message, value).result >= 0;
}

bool Movie::Put(uint32_t message, const char* text) const {
    return Exchange(message, reinterpret_cast<intptr_t>(text)).result >= 0;
}

bool Movie::Put(uint32_t message, const char16_t* text) const {
    return Exchange(message, reinterpret_cast<intptr_t>(text)).result >= 0;
}

std::optional<int> Movie::Get(uint32_t message) const {
    const KvMovieRecord answer = Exchange(message, 0);
    if (answer.result < 0) return std::nullopt;
    return static_cast<int32_t>(answer.value);
}

bool Movie::Ask(uint32_t message) const {
    return static_cast<int16_t>(Get(message).value_or(kNo)) == kYes;
}

void Movie::Command(uint32_t message) const {
    KvResult result = kUnanswered;
    Send(message, 0, reinterpret_cast<intptr_t>(&result));
}

void Movie::Load(const std::u16string& name, const Origin& namedAt) const {
    const std::string path = PathOf(name);
    ReportIfMissing(u"Movie not found - %s", name, path, namedAt);
    Put(KV_MOVIE_LOAD, path.c_str());
}

std::string Movie::PathOf(const std::u16string& name) {
    return Platform::WorkingFolder() + "/" + NativePath(name);
}

void Movie::UseGameDetail() const {
    Put(KV_MOVIE_SET_DETAIL, Korvane::InHighDetail() ? KV_DETAIL_HIGH : KV_DETAIL_LOW);
}

void Movie::SetLooping(bool loop) const {
    Put(KV_MOVIE_SET_LOOPING, loop ? kYes : kNo);
}

void Movie::Play() const {
    if (Exists()) FlashPlayerLibrary::Get().play(_window);
}

void Movie::Stop() const {
    if (Exists()) FlashPlayerLibrary::Get().stop(_window);
}

MovieBitmap Movie::FetchBitmap() const {
    MovieBitmap bitmap;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the component answers with the bitmap as an integer.
    bitmap.handle.reset(reinterpret_cast<KvBitmap*>(Exchange(KV_MOVIE_GET_BITMAP, 0).value));
    return bitmap;
}

bool MovieWindow::Open(int x, int y, int width, int height) {
    Close();
    const KvWindowCreation creation{FlashParentWindow, x, y, width, height, &Platform::MainWindow::HostServices()};
    _movie = Movie(WindowTable::Create(FlashPlayerLibrary::kWindowClass, creation));
    _width = width;
    _height = height;
    return _movie.Exists();
}

void MovieWindow::Close() {
    WindowTable::Destroy(std::exchange(_movie, Movie()).Handle());
}

}  // namespace Kv
