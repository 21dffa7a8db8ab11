// The GIF encoder over giflib's low-level calls, frame by frame.
#include "record/gif_writer.h"

#include <gif_lib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "draw/palette.h"

namespace bgi {

// Turns indexed pictures into GIF bytes and passes them to a caller's sink. The constructor writes
// the screen header and shared colours, frame() then adds one rectangle at a time, and close()
// ends the stream. giflib sends its output through put(), which finds this state in UserData. An
// exception from the sink is kept here as text, and fail() throws it once giflib has reported the
// error.
struct GifWriter::Impl {
    Sink sink;
    GifFileType* gif = nullptr;
    std::string sink_error;
    Colours global; // the file's own colours
};

namespace {

// giflib's output callback: a short count tells it the write failed.
int put(GifFileType* gif, const GifByteType* data, int size)
{
    auto* impl = static_cast<GifWriter::Impl*>(gif->UserData);
    try {
        impl->sink(data, static_cast<std::size_t>(size));
        return size;
    } catch (const std::exception& e) {
        // The exception must not unwind through giflib's C frames, so only its message is kept.
        impl->sink_error = e.what();
        return 0;
    }
}

// The sink's own reason when it refused the bytes, giflib's otherwise.
[[noreturn]] void fail(const GifWriter::Impl& impl, int code)
{
    throw std::runtime_error(impl.sink_error.empty() ? std::string("GIF: ") + GifErrorString(code)
                                                     : impl.sink_error);
}

// A colour map of the colours in use, as long as the power of two the
// format asks for, at least 16; nullptr when giflib has no memory for it.
ColorMapObject* map_of(const Colours& colours)
{
    // giflib accepts only power-of-two map lengths: 5 colours give 16 entries, 17 give 32. Entries
    // past those in use stay black.
    int size = 16;
    while (size < colours.used)
        size *= 2;
    GifColorType table[256] = {};
    for (int i = 0; i < colours.used; ++i) {
        const Rgb& c = colours.rgb[static_cast<std::size_t>(i)];
        table[i] = {c.r, c.g, c.b};
    }
    return GifMakeMapObject(size, table);
}

} // namespace

GifWriter::GifWriter(int width, int height, const Colours& colours, Sink sink) : impl_(std::make_unique<Impl>())
{
    if (width < 1 || height < 1 || width > gif_max_side || height > gif_max_side)
        throw std::runtime_error("GIF: " + std::to_string(width) + " x " + std::to_string(height) +
                                 " is not from 1 to " + std::to_string(gif_max_side) + " pixels on each side");
    impl_->sink = std::move(sink);
    // Kept so that frame() can tell when a picture needs a map of its own.
    impl_->global = colours;
    int err = 0;
    impl_->gif = EGifOpen(impl_.get(), put, &err);
    if (!impl_->gif)
        fail(*impl_, err);
    // Asks for GIF89a, since the graphics control extension that carries each delay belongs to
    // that version.
    EGifSetGifVersion(impl_->gif, true);
    ColorMapObject* map = map_of(colours);
    if (!map)
        fail(*impl_, E_GIF_ERR_NOT_ENOUGH_MEM);
    const int ok = EGifPutScreenDesc(impl_->gif, width, height, map->BitsPerPixel, 0, map);
    // giflib has made its own copy of the map by now.
    GifFreeMapObject(map);
    if (ok != GIF_OK)
        fail(*impl_, impl_->gif->Error);
}

GifWriter::~GifWriter()
{
    if (impl_->gif)
        EGifCloseFile(impl_->gif, nullptr);
}

void GifWriter::frame(const Image& picture, Rect r, int delay_cs, const Colours& colours)
{
    r = r.intersect(picture.bounds());
    if (r.empty())
        return;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay_cs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const std::size_t len = EGifGCBToExtension(&gcb, ext);
    GifFileType* gif = impl_->gif;
    ColorMapObject* local = nullptr;
    // A null local map makes the frame use the file's shared colours.
    if (!(colours == impl_->global) && !(local = map_of(colours)))
        fail(*impl_, E_GIF_ERR_NOT_ENOUGH_MEM);
    const bool described = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_OK &&
                           EGifPutImageDesc(gif, r.left, r.top, r.width(), r.height(), false, local) == GIF_OK;
    // Freed before the result is tested, so a failed write releases it too.
    if (local)
        GifFreeMapObject(local);
    if (!described)
        fail(*impl_, gif->Error);
    // EGifPutLine takes a writable line and may mask its pixels, so each row is copied out of the
    // const picture.
    std::vector<GifPixelType> line(static_cast<std::size_t>(r.width()));
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* src = picture.row(y) + r.left;
        line.assign(src, src + r.width());
        if (EGifPutLine(gif, line.data(), r.width()) != GIF_OK)
            fail(*impl_, gif->Error);
    }
}

void GifWriter::close()
{
    int err = 0;
    GifFileType* gif = impl_->gif;
    // Cleared before closing, so the destructor cannot close the same handle again, even when
    // fail() throws.
    impl_->gif = nullptr;
    if (EGifCloseFile(gif, &err) != GIF_OK)
        fail(*impl_, err);
}

} // namespace bgi
