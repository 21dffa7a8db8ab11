// Decodes a BMP from memory or from a file read a part at a time (see
// bmp_reader.h).
#include "record/bmp_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>

#include "platform/utf16_win32.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace bgi {

namespace {

// Larger pictures than any window the kit opens are refused before any
// memory is taken for them, or any of their pixels read.
constexpr std::int64_t max_side = 16384;
constexpr std::int64_t max_pixels = std::int64_t{1} << 26;

[[noreturn]] void bad(const std::string& why)
{
    throw std::runtime_error("not a BMP file the kit reads: " + why);
}

std::uint32_t u16(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

std::uint32_t u32(const std::uint8_t* p)
{
    return u16(p) | u16(p + 2) << 16;
}

// Copies n bytes from offset at, which the decoder has checked lie within
// the size it was given, into `into`.
using ReadAt = std::function<void(std::uint64_t at, std::uint8_t* into, std::size_t n)>;

// The fixed header first, then the colour table and the rows where the
// header puts them: nothing past what the header says is ever asked for.
RgbPicture decode(std::uint64_t size, const ReadAt& read_at)
{
    if (size < 14 + 40)
        bad("no BMP header");
    // The file header, the info header's 40 bytes, and the three colour
    // masks after them where the info header is long enough to hold them.
    std::uint8_t head[14 + 52] = {};
    read_at(0, head, static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof head)));
    if (head[0] != 'B' || head[1] != 'M')
        bad("no BMP header");
    const std::uint32_t offset = u32(head + 10);
    const std::uint32_t header = u32(head + 14);
    if (header < 40 || header > size - 14)
        bad("an info header of " + std::to_string(header) + " bytes");
    const std::int64_t width = static_cast<std::int32_t>(u32(head + 18));
    const std::int64_t signed_height = static_cast<std::int32_t>(u32(head + 22));
    const std::uint32_t bits = u16(head + 28);
    const std::uint32_t compression = u32(head + 30);
    const std::int64_t height = signed_height < 0 ? -signed_height : signed_height;
    if (width <= 0 || height <= 0 || width > max_side || height > max_side || width * height > max_pixels)
        bad("a size of " + std::to_string(width) + " x " + std::to_string(signed_height));
    // BI_RGB; BI_BITFIELDS only as 32-bit rows with the plain masks.
    const bool masks_plain = compression == 3 && bits == 32 && header >= 52 && u32(head + 54) == 0x00FF0000 &&
                             u32(head + 58) == 0x0000FF00 && u32(head + 62) == 0x000000FF;
    if (compression != 0 && !masks_plain)
        bad("compression " + std::to_string(compression));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        bad(std::to_string(bits) + " bits a pixel");

    std::vector<Rgb> table;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        std::uint32_t count = u32(head + 46);
        if (count == 0 || count > most)
            count = most;
        const std::uint64_t at = 14 + std::uint64_t{header};
        if (at + std::uint64_t{count} * 4 > size)
            bad("its colour table is cut short");
        std::uint8_t entries[256 * 4];
        read_at(at, entries, std::size_t{count} * 4);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* c = entries + std::size_t{i} * 4;
            table.push_back({c[2], c[1], c[0]});
        }
    }
    const std::size_t row_bytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (offset > size || std::uint64_t{row_bytes} * static_cast<std::uint64_t>(height) > size - offset)
        bad("its pixels are cut short");

    RgbPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width * height));
    std::vector<std::uint8_t> row(row_bytes);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t file_row = signed_height < 0 ? y : height - 1 - y;
        read_at(offset + static_cast<std::uint64_t>(file_row) * row_bytes, row.data(), row_bytes);
        Rgb* out = picture.pixels.data() + y * width;
        for (std::int64_t x = 0; x < width; ++x) {
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
                if (index >= table.size())
                    bad("colour " + std::to_string(index) + " past its table of " + std::to_string(table.size()));
                out[x] = table[index];
            } else {
                const std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * (bits / 8);
                out[x] = {p[2], p[1], p[0]};
            }
        }
    }
    return picture;
}

const char* const not_plain = "not a plain file (a pipe, a device or a folder)";

// The picture's file, opened for reading a part at a time; only a plain
// file is taken, since a pipe or a device could keep a read waiting for
// ever, or never end.
#if defined(_WIN32)
class PictureFile {
public:
    explicit PictureFile(const std::string& path)
        : file_{CreateFileW(platform::utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)}
    {
        if (file_.h == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot open it");
        // A serial port, a console or a pipe is no file on a disk.
        if (GetFileType(file_.h) != FILE_TYPE_DISK)
            throw std::runtime_error(not_plain);
        LARGE_INTEGER n{};
        if (!GetFileSizeEx(file_.h, &n) || n.QuadPart < 0)
            throw std::runtime_error("cannot read it");
        size_ = static_cast<std::uint64_t>(n.QuadPart);
    }

    std::uint64_t size() const { return size_; }

    void read(std::uint64_t at, std::uint8_t* into, std::size_t n) const
    {
        while (n > 0) {
            OVERLAPPED where{};
            where.Offset = static_cast<DWORD>(at);
            where.OffsetHigh = static_cast<DWORD>(at >> 32);
            const DWORD want = static_cast<DWORD>((std::min)(n, std::size_t{1} << 30));
            DWORD got = 0;
            if (!ReadFile(file_.h, into, want, &got, &where))
                throw std::runtime_error("cannot read it");
            if (got == 0)
                throw std::runtime_error("it was cut short while it was read");
            at += got, into += got, n -= got;
        }
    }

private:
    struct Handle {
        HANDLE h;
        ~Handle()
        {
            if (h != INVALID_HANDLE_VALUE)
                CloseHandle(h);
        }
    } file_;
    std::uint64_t size_ = 0;
};
#else
class PictureFile {
public:
    // Opened without blocking: a pipe with no writer, or a device, opens
    // at once and is refused unread.
    explicit PictureFile(const std::string& path) : file_{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)}
    {
        if (file_.fd < 0)
            throw std::runtime_error("cannot open it");
        struct stat st{};
        if (::fstat(file_.fd, &st) != 0)
            throw std::runtime_error("cannot read it");
        if (!S_ISREG(st.st_mode))
            throw std::runtime_error(not_plain);
        size_ = static_cast<std::uint64_t>(st.st_size);
    }

    std::uint64_t size() const { return size_; }

    void read(std::uint64_t at, std::uint8_t* into, std::size_t n) const
    {
        while (n > 0) {
            const ssize_t got = ::pread(file_.fd, into, n, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw std::runtime_error("cannot read it");
            if (got == 0)
                throw std::runtime_error("it was cut short while it was read");
            at += static_cast<std::uint64_t>(got), into += got, n -= static_cast<std::size_t>(got);
        }
    }

private:
    struct Descriptor {
        int fd;
        ~Descriptor()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } file_;
    std::uint64_t size_ = 0;
};
#endif

} // namespace

RgbPicture decode_bmp(const std::uint8_t* data, std::size_t size)
{
    return decode(size, [data](std::uint64_t at, std::uint8_t* into, std::size_t n) {
        std::memcpy(into, data + at, n);
    });
}

RgbPicture read_bmp_file(const std::string& path)
{
    const PictureFile file(path);
    return decode(file.size(), [&file](std::uint64_t at, std::uint8_t* into, std::size_t n) { file.read(at, into, n); });
}

} // namespace bgi
