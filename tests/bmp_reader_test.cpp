// Reading BMP files back: each kind a paint program writes, and files cut
// short or corrupt at each field, which are refused with a reason and
// never read past their end; a file is read only as far as its header
// says, and a pipe or a device is refused without being waited on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "record/bmp_reader.h"
#include "record/still_image.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 3 x 2 picture: top row red, green, blue; bottom row white, black, gray.
const bgi::Rgb want[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {128, 128, 128}};

// Low byte first, as BMP stores its numbers. Bits above the lowest 16 are dropped, and b must
// already reach at + 1, since nothing here grows it.
void put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Splits v into two put16 halves, low half first: 0x7FFFFFFF at 14 becomes the bytes FF FF FF 7F
// at 14 to 17.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// The picture above as a BMP of `bits` a pixel, rows bottom-up unless top_down.
Bytes bmp(int bits, bool top_down = false)
{
    const int w = 3, h = 2;
    // Four bytes an entry: 8 bytes of table for 1 bit, 64 for 4 bits, 1024 for 8 bits, and none
    // for the kinds that hold their colours in the pixels.
    const std::size_t table = bits <= 8 ? (std::size_t{1} << bits) * 4 : 0;
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits are 72 bits, so (72 +
    // 31) / 32 = 3 words, 12 bytes for 9 of colour.
    const std::size_t row = ((std::size_t(w) * std::size_t(bits) + 31) / 32) * 4;
    const std::size_t offset = 14 + 40 + table;
    Bytes b(offset + row * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, w);
    // A negative height marks rows stored from the top; -2 goes in as 0xFFFFFFFE.
    put32(b, 22, static_cast<std::uint32_t>(top_down ? -h : h));
    put16(b, 26, 1);
    put16(b, 28, static_cast<std::uint32_t>(bits));
    // The table holds the six colours in reverse, so that an index is no colour's own.
    const auto index = [&](int i) { return bits == 1 ? (i == 3 ? 1 : 0) : 5 - i; };
    // The second condition stops a 1-bit table after its two entries; going on to six would write
    // over the pixels.
    if (bits <= 8)
        for (int i = 0; i < 6 && std::size_t(i) * 4 < table; ++i) {
            // Has to agree with index above: entry 5 - i holds want[i], so red, pixel 0, is found
            // at entry 5. With one bit, entry 0 is black and entry 1 white.
            const bgi::Rgb& c = want[bits == 1 ? (i == 0 ? 4 : 3) : 5 - i];
            b[54 + std::size_t(i) * 4] = c.b, b[55 + std::size_t(i) * 4] = c.g, b[56 + std::size_t(i) * 4] = c.r;
        }
    for (int y = 0; y < h; ++y) {
        // Bottom-up, the picture's top row is the last in the file: y = 0 goes to file row 1.
        const std::size_t at = offset + row * std::size_t(top_down ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const bgi::Rgb& c = want[i];
            if (bits <= 8) {
                const std::size_t bit = std::size_t(x) * std::size_t(bits);
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0 in the same byte, and x = 2 starts the next; the OR keeps the neighbour
                // already there.
                b[at + bit / 8] |= static_cast<std::uint8_t>(index(i) << (8 - bits - bit % 8));
            } else {
                const std::size_t p = at + std::size_t(x) * std::size_t(bits / 8);
                b[p] = c.b, b[p + 1] = c.g, b[p + 2] = c.r;
            }
        }
    }
    return b;
}

// The reason decode_bmp gives, or "(read)" when it accepts the bytes; that text contains none of
// the reasons looked for below, so an accepted file fails its case. Another type of exception is
// not caught and fails the test.
std::string refusal(const Bytes& b)
{
    try {
        bgi::decode_bmp(b.data(), b.size());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(read)";
}

TEST(BmpReader, ReadsEachKindBottomUpAndTopDown)
{
    for (const int bits : {4, 8, 24, 32})
        for (const bool top_down : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (top_down ? " bits, top-down" : " bits, bottom-up"));
            const Bytes b = bmp(bits, top_down);
            const bgi::RgbPicture p = bgi::decode_bmp(b.data(), b.size());
            // An ASSERT, because the loop below indexes six pixels and must not run on a picture
            // of another size.
            ASSERT_EQ(std::make_pair(p.width, p.height), std::make_pair(3, 2));
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(p.pixels[std::size_t(i)], want[i]) << "pixel " << i;
        }
    // One bit a pixel, black and white only.
    const Bytes mono = bmp(1);
    // Only pixel 3 has index 1 in this file. Pixel 0, red in the picture, was given index 0 and so
    // reads back as black.
    const bgi::RgbPicture p = bgi::decode_bmp(mono.data(), mono.size());
    EXPECT_EQ(p.pixels[3], want[3]);
    EXPECT_EQ(p.pixels[0], want[4]);
}

TEST(BmpReader, TheKitsOwnBmpReadsBackAsItsColours)
{
    bgi::Image im(5, 3);
    for (int i = 0; i < 15; ++i)
        im.put_pixel(i % 5, i / 5, static_cast<std::uint8_t>(i));
    Bytes file;
    // write_bmp hands its output over through the callback, so the pieces are appended in the
    // order they come.
    bgi::write_bmp(im, bgi::Colours::classic(),
                   [&](const std::uint8_t* d, std::size_t n) { file.insert(file.end(), d, d + n); });
    const bgi::RgbPicture p = bgi::decode_bmp(file.data(), file.size());
    ASSERT_EQ(std::make_pair(p.width, p.height), std::make_pair(5, 3));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(p.pixels[std::size_t(i)], bgi::palette[std::size_t(i)]) << "colour " << i;
}

TEST(BmpReader, RefusesFilesCutShortOrCorruptWithTheReason)
{
    // 54 bytes of headers, 1024 of table and two rows of 4 make 1086 bytes; the cuts below are
    // measured against that.
    const Bytes good = bmp(8);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    for (std::size_t n : {std::size_t{0}, std::size_t{2}, std::size_t{20}, std::size_t{53}})
        cases.push_back({"cut in the header", Bytes(good.begin(), good.begin() + long(n)), "no BMP header"});
    cases.push_back({"cut in the table", Bytes(good.begin(), good.begin() + 60), "colour table is cut short"});
    // The byte taken away is padding of the last row, not a pixel, so a row counts as whole only
    // with its padding.
    cases.push_back({"cut in the pixels", Bytes(good.begin(), good.end() - 1), "pixels are cut short"});
    // Starts from a fresh copy of good each time, so that a case has just its own damage. With
    // wide false two bytes are written, which leaves the compression field behind the bit count
    // alone.
    const auto changed = [&](std::size_t at, std::uint32_t v, bool wide = true) {
        Bytes b = good;
        wide ? put32(b, at, v) : put16(b, at, v);
        return b;
    };
    Bytes magic = good;
    magic[0] = 'X';
    cases.push_back({"no magic", magic, "no BMP header"});
    cases.push_back({"an info header too long", changed(14, 0x7FFFFFFF), "info header"});
    cases.push_back({"an info header too short", changed(14, 12), "info header"});
    cases.push_back({"no width", changed(18, 0), "a size of"});
    cases.push_back({"a negative width", changed(18, 0xFFFFFFFD), "a size of"});
    cases.push_back({"a huge height", changed(22, 0x7FFFFFFF), "a size of"});
    // This height has no positive counterpart in 32 bits, so it cannot be negated like other
    // top-down heights.
    cases.push_back({"the most negative height", changed(22, 0x80000000), "a size of"});
    cases.push_back({"too many pixels", [&] { Bytes b = changed(18, 16384); put32(b, 22, 16384); return b; }(),
                     "a size of"});
    cases.push_back({"run-length coded", changed(30, 1), "compression 1"});
    cases.push_back({"16 bits", changed(28, 16, false), "16 bits a pixel"});
    cases.push_back({"pixels past the end", changed(10, 0xFFFFFFF0), "pixels are cut short"});
    // With two colours in use only indices 0 and 1 are valid, while the picture uses 0 to 5.
    cases.push_back({"a table of two for index 5", changed(46, 2), "past its table of 2"});
    for (const Case& c : cases)
        EXPECT_NE(refusal(c.bytes).find(c.reason), std::string::npos) << c.what << ": " << refusal(c.bytes);
}

// Files of each kind with random bytes changed, and cut at random lengths:
// each is read or refused with a reason, and never read past its end (the
// sanitizer builds would stop at the first stray read).
TEST(BmpReader, ThousandsOfDamagedFilesAreReadOrRefusedNeverOverrun)
{
    // A fixed seed, and the generator's raw output without a library distribution, give the same
    // damaged files on each run.
    std::mt19937 random(20261224);
    int refused = 0, read = 0;
    for (const int bits : {1, 4, 8, 24, 32})
        for (int round = 0; round < 2000; ++round) {
            Bytes b = bmp(bits, round % 2 == 1);
            // One to four bytes; two changes may hit the same place or write the value already
            // there, so a file can come through unharmed.
            for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
                b[random() % b.size()] = static_cast<std::uint8_t>(random());
            if (random() % 3 == 0)
                b.resize(random() % (b.size() + 1));
            // Copied into a buffer of exactly its size, so that a read past
            // the end is outside the allocation.
            const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[b.size() + (b.empty() ? 1 : 0)]);
            std::copy(b.begin(), b.end(), exact.get());
            try {
                const bgi::RgbPicture p = bgi::decode_bmp(exact.get(), b.size());
                ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
                ++read;
            } catch (const std::runtime_error& e) {
                ASSERT_NE(std::string(e.what()), "");
                ++refused;
            }
        }
    // Both outcomes have to occur, or the damage was too heavy or too light to try both paths.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(BmpReader, AFileThatIsMissingIsRefused)
{
    EXPECT_THROW(bgi::read_bmp_file("/nonexistent/picture.bmp"), std::runtime_error);
}

// read_bmp_file's refusal, or "(read)", and the bytes the reading thread
// took from the system meanwhile (0 where the system does not count them).
struct FileOutcome {
    std::string refusal;
    std::uint64_t bytes_read = 0;
};

#if !defined(_WIN32)
// The bytes this thread has read through system calls so far.
std::uint64_t bytes_read_by_this_thread()
{
    std::ifstream io("/proc/thread-self/io");
    for (std::string key; io >> key;) {
        std::uint64_t value = 0;
        io >> value;
        if (key == "rchar:")
            return value;
    }
    ADD_FAILURE() << "no rchar in /proc/thread-self/io";
    return 0;
}
#else
std::uint64_t bytes_read_by_this_thread()
{
    return 0;
}
#endif

FileOutcome read_file(const std::string& path)
{
    FileOutcome o;
    const std::uint64_t before = bytes_read_by_this_thread();
    try {
        bgi::read_bmp_file(path);
        o.refusal = "(read)";
    } catch (const std::runtime_error& e) {
        o.refusal = e.what();
    }
    o.bytes_read = bytes_read_by_this_thread() - before;
    return o;
}

// The same on a thread of its own, given a generous deadline: a read that
// waits on a pipe is a failure, not a hang. After the deadline the pipe
// gets a writer, and at once its end, so that the read returns.
FileOutcome read_file_in_time(const std::string& path)
{
    std::future<FileOutcome> outcome = std::async(std::launch::async, [path] { return read_file(path); });
    if (outcome.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << path << ": still reading after 20 s";
#if !defined(_WIN32)
        if (const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close(writer);
#endif
    }
    return outcome.get();
}

TEST(BmpReader, APipeADeviceOrAFolderIsRefusedWithoutWaitingOnIt)
{
    TempDir dir;
    struct Case {
        const char* what;
        std::string path;
    };
#if defined(_WIN32)
    const std::vector<Case> cases = {{"the null device", "NUL"}};
#else
    const std::string fifo = dir / "pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<Case> cases = {
        {"a pipe with no writer", fifo}, {"an endless device", "/dev/zero"}, {"a folder", dir.path().string()}};
#endif
    for (const Case& c : cases) {
        const FileOutcome o = read_file_in_time(c.path);
        EXPECT_NE(o.refusal.find("not a plain file"), std::string::npos) << c.what << ": " << o.refusal;
        EXPECT_LT(o.bytes_read, 4096u) << c.what;
    }
}

#if !defined(_WIN32)
// Files of 1.2 GB that cost no disk (sparse, all zeros past what is
// written): the header is checked against the file's size before any pixel
// is read, and no more is read than the header says.
TEST(BmpReader, AHugeFileIsReadOnlyAsFarAsItsHeaderSays)
{
    constexpr off_t huge = 1'200'000'054;
    TempDir dir;
    const auto sparse = [&](const std::string& name, const Bytes& start, off_t size) {
        const std::string path = dir / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(start.data()),
                                                    static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(::truncate(path.c_str(), size), 0) << path;
        return path;
    };
    // 20000 x 20000 at 24 bits: rows of 60000 bytes, 1.2 GB in all, as the file is.
    Bytes huge_header = bmp(24);
    put32(huge_header, 18, 20000);
    put32(huge_header, 22, 20000);
    // 16384 x 4096 at 8 bits, 64 MB of pixels, in a file of 1078 bytes.
    Bytes cut_short = bmp(8);
    put32(cut_short, 18, 16384);
    put32(cut_short, 22, 4096);

    const FileOutcome refused = read_file(sparse("huge.bmp", huge_header, huge));
    EXPECT_NE(refused.refusal.find("a size of 20000 x 20000"), std::string::npos) << refused.refusal;
    EXPECT_LT(refused.bytes_read, 4096u);

    const FileOutcome short_file = read_file(sparse("short.bmp", cut_short, 1078));
    EXPECT_NE(short_file.refusal.find("pixels are cut short"), std::string::npos) << short_file.refusal;
    EXPECT_LT(short_file.bytes_read, 4096u);

    // The small picture of the other tests, then 1.2 GB the header does not name.
    const std::string padded = sparse("padded.bmp", bmp(24), huge);
    const std::uint64_t before = bytes_read_by_this_thread();
    const bgi::RgbPicture p = bgi::read_bmp_file(padded);
    EXPECT_LT(bytes_read_by_this_thread() - before, 4096u);
    ASSERT_EQ(std::make_pair(p.width, p.height), std::make_pair(3, 2));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p.pixels[std::size_t(i)], want[i]) << "pixel " << i;
}
#endif

} // namespace
