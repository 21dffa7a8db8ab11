// The classic palette calls over the picture's colours: the 16 colour
// numbers show what setpalette (an EGA colour, 0 to 63) or setrgbpalette
// (any RGB) gives them, and what is drawn in them changes with them.
#include <graphics.h>

#include "api/calls.h"

namespace {

constexpr signed char default_ega[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The RGB of an EGA colour: the defaults' own as the kit shows them,
// others from their bits (rgbRGB, the lower case at a third, the upper
// case at two thirds).
bgi::Rgb ega_rgb(int ega)
{
    for (std::size_t i = 0; i < 16; ++i)
        if (default_ega[i] == ega)
            return bgi::palette[i];
    const auto part = [&](int high, int low) {
        return static_cast<std::uint8_t>((ega >> high & 1) * 0xAA + (ega >> low & 1) * 0x55);
    };
    return {part(2, 5), part(1, 4), part(0, 3)};
}

palettetype defaults()
{
    palettetype p{};
    p.size = MAXCOLORS + 1;
    for (std::size_t i = 0; i < 16; ++i)
        p.colors[i] = default_ega[i];
    return p;
}

palettetype the_default = defaults(); // handed out as the classic kit did, to be read

// A palette change is a drawing call: the picture changes with it.
void show_as(bgi::Session& s, int colornum, bgi::Rgb rgb)
{
    const bgi::DrawingCall call(s);
    bgi::wake(s, s.canvas.set_colour(colornum, rgb));
}

void set_entry(bgi::Session& s, int colornum, int ega)
{
    s.ega_colours[static_cast<std::size_t>(colornum)] = static_cast<signed char>(ega);
    show_as(s, colornum, ega_rgb(ega));
}

} // namespace

void setpalette(int colornum, int color)
{
    bgi::Session& s = bgi::need_window();
    if (colornum < 0 || colornum > MAXCOLORS || color < 0 || color > 63)
        return bgi::set_result(grError);
    set_entry(s, colornum, color);
}

void setallpalette(const struct palettetype* palette)
{
    bgi::Session& s = bgi::need_window();
    if (!palette)
        return bgi::set_result(grError);
    const int n = palette->size > MAXCOLORS + 1 ? MAXCOLORS + 1 : palette->size;
    for (int i = 0; i < n; ++i)
        if (palette->colors[i] < -1 || palette->colors[i] > 63)
            return bgi::set_result(grError); // nothing changed
    for (int i = 0; i < n; ++i)
        if (palette->colors[i] != -1) // -1 leaves the entry as it is
            set_entry(s, i, palette->colors[i]);
}

void getpalette(struct palettetype* palette)
{
    const bgi::Session& s = bgi::need_window();
    if (!palette)
        return;
    palette->size = MAXCOLORS + 1;
    for (std::size_t i = 0; i < 16; ++i)
        palette->colors[i] = s.ega_colours[i];
}

struct palettetype* getdefaultpalette(void)
{
    the_default = defaults();
    return &the_default;
}

int getpalettesize(void)
{
    return MAXCOLORS + 1;
}

void setrgbpalette(int colornum, int red, int green, int blue)
{
    bgi::Session& s = bgi::need_window();
    const auto part = [](int v) { return v >= 0 && v <= 255; };
    if (colornum < 0 || colornum > MAXCOLORS || !part(red) || !part(green) || !part(blue))
        return bgi::set_result(grError);
    show_as(s, colornum,
            {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)});
}
