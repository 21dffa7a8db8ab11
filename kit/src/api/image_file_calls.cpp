// writeimagefile and readimagefile: a rectangle of the picture to a BMP
// file, and a BMP file drawn into a rectangle, scaled to fit it, in the
// nearest of the 16 colours.
#include <graphics.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "record/bmp_reader.h"
#include "record/output_file.h"
#include "api/calls.h"
#include "record/still_image.h"

namespace {

// The rectangle given by two corners in the viewport's coordinates, both
// included, cut to the picture; empty when nothing of it is there.
bgi::Rect picture_part(const bgi::Session& s, int left, int top, int right, int bottom)
{
    // Compared in 64 bits before narrowing, so a corner far outside the picture lands on its edge
    // instead of wrapping.
    const auto cut = [](std::int64_t v, int most) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, most)); };
    // The corners may come in either order, and the + 1 makes the included far corner half-open:
    // with the viewport's left at 100, 20 and 10 give l = 110 and r = 121, eleven columns.
    const std::int64_t l = bgi::abs_x(s, std::min(left, right)), r = bgi::abs_x(s, std::max(left, right)) + 1;
    const std::int64_t t = bgi::abs_y(s, std::min(top, bottom)), b = bgi::abs_y(s, std::max(top, bottom)) + 1;
    // A rectangle wholly to one side collapses: on a picture 640 wide, 700 and 751 are both cut to
    // 640, which leaves no width.
    return {cut(l, s.canvas.width()), cut(t, s.canvas.height()), cut(r, s.canvas.width()),
            cut(b, s.canvas.height())};
}


bool named(const char* call, const char* filename)
{
    if (filename && *filename)
        return true;
    bgi::report(std::string(call) + ": no file name given");
    bgi::set_result(grError);
    return false;
}

} // namespace

void writeimagefile(const char* filename, int left, int top, int right, int bottom, bool active)
{
    bgi::Session& s = bgi::need_window();
    if (!named("writeimagefile", filename))
        return;
    const bgi::Rect r = picture_part(s, left, top, right, bottom);
    if (r.empty())
        return bgi::set_result(grError);
    try {
        // The file is written from a copy of the page, so drawing that goes on meanwhile cannot
        // change it halfway.
        const bgi::Image page = active ? s.canvas.read([](const bgi::Image& im) { return im; }) : s.canvas.snapshot();
        bgi::Image part(r.width(), r.height());
        for (int y = r.top; y < r.bottom; ++y)
            std::copy(page.row(y) + r.left, page.row(y) + r.right, part.row(y - r.top));
        bgi::OutputFile file(filename);
        bgi::write_bmp(part, s.canvas.colours(), file.sink());
        // Reached only when write_bmp has not thrown.
        file.commit();
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to come first for grNoLoadMem
        // to be told from grIOerror.
        bgi::report(std::string("writeimagefile: ") + filename + ": not enough memory");
        bgi::set_result(grNoLoadMem);
    } catch (const std::exception& e) {
        bgi::report(std::string("writeimagefile: ") + filename + ": " + e.what());
        bgi::set_result(grIOerror);
    }
}

void readimagefile(const char* filename, int left, int top, int right, int bottom)
{
    bgi::Session& s = bgi::need_window();
    if (!named("readimagefile", filename))
        return;
    bgi::RgbPicture file;
    try {
        // Read in full before any drawing, so a file that fails leaves the picture as it was.
        file = bgi::read_bmp_file(filename);
    } catch (const std::bad_alloc&) {
        bgi::report(std::string("readimagefile: ") + filename + ": not enough memory");
        return bgi::set_result(grNoLoadMem);
    } catch (const std::exception& e) {
        bgi::report(std::string("readimagefile: ") + filename + ": " + e.what());
        return bgi::set_result(grError);
    }
    // The rectangle asked for, before clipping: the picture is scaled to it.
    const std::int64_t l = bgi::abs_x(s, std::min(left, right)), t = bgi::abs_y(s, std::min(top, bottom));
    // The far edge stops at the last column, which changes the scale too: with the viewport at 0,
    // 600 to 700 on a picture 640 wide gives w = 40. The near edge is not cut, so columns left of
    // the picture still count.
    const std::int64_t w = std::min<std::int64_t>(bgi::abs_x(s, std::max(left, right)), s.canvas.width() - 1) - l + 1;
    const std::int64_t h = std::min<std::int64_t>(bgi::abs_y(s, std::max(top, bottom)), s.canvas.height() - 1) - t + 1;
    const bgi::Rect clip = bgi::clip_of(s);
    // Also keeps the divisions by h and w below from dividing by zero.
    if (w <= 0 || h <= 0)
        return;
    const bgi::Colours colours = s.canvas.colours();
    bgi::draw(s, [&](bgi::Image& im) {
        const bgi::Rect r{static_cast<int>(std::clamp<std::int64_t>(l, clip.left, clip.right)),
                          static_cast<int>(std::clamp<std::int64_t>(t, clip.top, clip.bottom)),
                          static_cast<int>(std::clamp<std::int64_t>(l + w, clip.left, clip.right)),
                          static_cast<int>(std::clamp<std::int64_t>(t + h, clip.top, clip.bottom))};
        for (int y = r.top; y < r.bottom; ++y) {
            // Counted from the uncut top, so clipping hides rows without shifting the others. A
            // file of 100 rows shown in h = 50 takes row 98 for the last, 49 * 100 / 50; y - t
            // stays below h, so fy stays below the file's height.
            const std::int64_t fy = (y - t) * file.height / h;
            for (int x = r.left; x < r.right; ++x) {
                const std::int64_t fx = (x - l) * file.width / w;
                // Among the 16 BGI colours as they now are.
                im.put_pixel(x, y, colours.nearest(file.pixels[static_cast<std::size_t>(fy * file.width + fx)], 16));
            }
        }
        return r.empty() ? bgi::Rect{} : r;
    });
}
