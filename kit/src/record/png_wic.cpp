// PNG through the Windows Imaging Component: 8-bit indexed rows with the
// colours in use, encoded into memory and handed to the sink.
#include "record/still_image.h"

#include <windows.h>
#include <wincodec.h>

#include <stdexcept>
#include <string>

#include "draw/palette.h"

namespace bgi {

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
struct Com {
    T* p = nullptr;
    ~Com()
    {
        // The pointer stays null when the call meant to fill it failed, so an exception thrown by
        // check() releases just what was obtained.
        if (p)
            p->Release();
    }
    // For calls that return an interface through a pointer. The old value is overwritten without a
    // Release, so use it on an empty Com.
    T** out() { return &p; }
    T* operator->() const { return p; }
};

void check(HRESULT hr, const char* what)
{
    // Success codes other than S_OK pass too. The code is printed as unsigned decimal: 0x80004005
    // reads 2147500037.
    if (FAILED(hr))
        throw std::runtime_error(std::string("PNG: ") + what + " failed (HRESULT " +
                                 std::to_string(static_cast<unsigned long>(hr)) + ")");
}

// COM on this thread for as long as the encoding takes.
struct ComScope {
    ComScope() : hr(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComScope()
    {
        // S_FALSE, for COM already started on this thread, counts as success and needs its own
        // CoUninitialize. A failed start must not be balanced.
        if (SUCCEEDED(hr))
            CoUninitialize();
    }
    HRESULT hr;
};

} // namespace

void write_png(const Image& image, const Colours& colours, const Sink& sink)
{
    // Declared first so that it is destroyed last: every interface below must be released before
    // COM is shut down.
    ComScope com;
    Com<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())),
          "starting WIC");
    Com<IStream> stream;
    check(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()), "making a memory stream");
    Com<IWICBitmapEncoder> encoder;
    check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out()), "the encoder");
    check(encoder->Initialize(stream.p, WICBitmapEncoderNoCache), "starting the encoder");
    Com<IWICBitmapFrameEncode> frame;
    check(encoder->CreateNewFrame(frame.out(), nullptr), "a frame");
    check(frame->Initialize(nullptr), "starting the frame");
    check(frame->SetSize(static_cast<UINT>(image.width()), static_cast<UINT>(image.height())), "the size");
    WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
    check(frame->SetPixelFormat(&format), "the pixel format");
    // SetPixelFormat writes back the format the encoder will really use, so a success code alone
    // does not prove that indexed rows are accepted.
    if (format != GUID_WICPixelFormat8bppIndexed)
        throw std::runtime_error("PNG: WIC cannot write 8-bit indexed pixels");
    Com<IWICPalette> wic_colours;
    check(factory->CreatePalette(wic_colours.out()), "a palette");
    WICColor table[256];
    for (int i = 0; i < colours.used; ++i) {
        const Rgb& c = colours.rgb[static_cast<std::size_t>(i)];
        // Opaque alpha on top, then red, green and blue: 255, 128, 0 becomes 0xFFFF8000.
        table[i] = 0xFF000000u | (static_cast<WICColor>(c.r) << 16) | (static_cast<WICColor>(c.g) << 8) | c.b;
    }
    check(wic_colours->InitializeCustom(table, static_cast<UINT>(colours.used)), "filling the palette");
    check(frame->SetPalette(wic_colours.p), "setting the palette");
    // One byte a pixel and no padding between rows, so the stride is the width.
    const UINT stride = static_cast<UINT>(image.width());
    check(frame->WritePixels(static_cast<UINT>(image.height()), stride,
                             stride * static_cast<UINT>(image.height()),
                             const_cast<BYTE*>(image.pixels().data())),
          "writing the rows");
    // The frame must be committed before its encoder; the stream holds a complete PNG after both.
    check(frame->Commit(), "finishing the frame");
    check(encoder->Commit(), "finishing the file");

    HGLOBAL memory = nullptr;
    // The stream still owns this block and frees it on its last Release, so it is not freed here.
    check(GetHGlobalFromStream(stream.p, &memory), "reading the memory stream");
    STATSTG stat{};
    // The size comes from the stream, since the memory block can be larger than what was written.
    check(stream->Stat(&stat, STATFLAG_NONAME), "sizing the memory stream");
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(memory));
    if (!bytes)
        throw std::runtime_error("PNG: cannot read the encoded bytes");
    try {
        sink(bytes, static_cast<std::size_t>(stat.cbSize.QuadPart));
    } catch (...) {
        // The sink may throw; the block is unlocked before the exception goes on.
        GlobalUnlock(memory);
        throw;
    }
    GlobalUnlock(memory);
}

} // namespace bgi
