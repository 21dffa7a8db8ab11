// Files from the window: names that never overwrite, the CSV's bytes as
// the batch interface writes them, and the slides drawn one by one on the
// active page and read back through getpixel.
#include "okno/export.h"

#include <graphics.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "liczby/number_text.h"
#include "liczby/writers.h"
#include "okno/layout.h"
#include "okno/view.h"

namespace lekcja::okno {

namespace {

// The file written whole, or why not.
std::optional<std::string> write_file(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps each byte as given: in text mode Windows would turn every '\n' into "\r\n"
    // and spoil a PNG. A file already at path is emptied first.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Kept before fclose, which may set errno itself and hide why the write fell short.
    const int error = errno;
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes what is still buffered, so a full disk may show only here.
    if (std::fclose(file) != 0 || !written)
        return std::strerror(written ? errno : error);
    return std::nullopt;
}

std::tm local_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The Windows function takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

// The kit's sixteen colours, for a pixel drawn in one of them.
constexpr zapis::Rgb classic[16] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                                    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                                    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                                    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

} // namespace

std::string new_name(const std::string& stem, const std::string& ending)
{
    // Read once, before the loop, so every name tried carries the same stamp and only the number
    // changes.
    const std::tm local = local_now();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
        // Appended piece by piece: stem + "-" + stamp trips GCC 12's -Wrestrict.
        std::string name = stem;
        name += '-';
        name += stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ending;
        std::error_code ec;
        // A missing file is no error to exists, so ec stays clear and the name is free. Where the
        // check itself fails, the name is returned all the same: trying further numbers could loop
        // without end.
        if (!std::filesystem::exists(name, ec) && !ec)
            return name;
        if (ec)
            return name;
    }
}

int recording_zoom(const char* record_zoom, const char* zoom)
{
    // The first usable value wins, so record_zoom goes before zoom. A null, unreadable, fractional
    // or out-of-range value just passes the turn on: 9 and then 2 gives 2, while 2.5 alone gives
    // 1.
    for (const char* value : {record_zoom, zoom}) {
        if (!value)
            continue;
        const auto v = read_number(value);
        // The range is tested before the cast, since casting a double that int cannot hold is
        // undefined.
        if (v && *v >= 1 && *v <= 8 && *v == static_cast<int>(*v))
            return static_cast<int>(*v);
    }
    return 1;
}

std::vector<zapis::Rgb> read_picture()
{
    std::vector<zapis::Rgb> out;
    out.reserve(static_cast<std::size_t>(window_width) * window_height);
    for (int y = 0; y < window_height; ++y)
        for (int x = 0; x < window_width; ++x) {
            const int c = getpixel(x, y);
            // A pixel is either an RGB colour, taken apart by the macros, or a palette number
            // looked up in classic; the mask keeps that index within 0 to 15.
            out.push_back(IS_RGB_COLOR(c) ? zapis::Rgb{static_cast<std::uint8_t>(RED_VALUE(c)),
                                                       static_cast<std::uint8_t>(GREEN_VALUE(c)),
                                                       static_cast<std::uint8_t>(BLUE_VALUE(c))}
                                          : classic[c & 15]);
        }
    return out;
}

// The lesson is dereferenced unchecked, so s must hold one.
Note write_csv(const State& s, const std::string& path)
{
    if (const auto why = write_file(path, csv(s.lesson->run)))
        return {Note::not_written, path, *why, 0};
    return {Note::wrote, path, {}, 0};
}

Note write_slides(const State& s, const std::string& folder, int zoom)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists sets no error, so slides can go into it again, replacing those
    // of the same name.
    if (ec)
        return {Note::not_written, folder, ec.message(), 0};
    // A copy is stepped through, so the caller's State keeps its step, focus and note while the
    // slides leave out such passing things.
    State slide = s;
    slide.help = false;
    slide.playing = false;
    slide.jump.clear();
    slide.slides_folder.reset();
    slide.note = Note{};
    slide.form.focus = Focus::none;
    slide.quiz.said = 0;
    // Step 0, the starting interval, has a slide too: 12 steps give 13 pictures.
    const int count = s.steps() + 1;
    const int digits = std::max(2, static_cast<int>(std::to_string(count).size()));
    for (int k = 0; k < count; ++k) {
        slide.step = k;
        draw(slide);
        std::string name = std::to_string(k + 1);
        // Since k + 1 never exceeds count, the name is never longer than digits and the
        // subtraction cannot wrap. With two digits, 7 becomes 07.
        name.insert(0, static_cast<std::size_t>(digits) - name.size(), '0');
        const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
        std::string bytes;
        try {
            // read_picture takes whatever the active page holds, so draw must come before it for
            // each step.
            bytes = zapis::png(window_width, window_height, read_picture(), zoom);
        } catch (const std::exception& e) {
            return {Note::not_written, path, e.what(), 0};
        }
        // The first failure ends the export; slides written before it stay in the folder.
        if (const auto why = write_file(path, bytes))
            return {Note::not_written, path, *why, 0};
    }
    return {Note::wrote_slides, folder, {}, count};
}

} // namespace lekcja::okno
