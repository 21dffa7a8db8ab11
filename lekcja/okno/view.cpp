// The whole picture, part by part, from the kit's defaults each time.
#include "okno/view.h"

#include <graphics.h>

#include <cmath>

#include "liczby/number_text.h"
#include "okno/parts.h"

namespace lekcja::okno {

std::string number(double v, bool full_digits)
{
    if (full_digits)
        return g17(v);
    return f6(v);
}

// An empty optional is a value never computed and shows as a dash, which keeps it apart from a
// computed nan.
std::string number(const std::optional<double>& v, bool full_digits)
{
    return v ? number(*v, full_digits) : "—";
}

// A number of decimals means nothing for nan or an infinity, so those go to g17, whatever was
// asked for.
std::string fixed(double v, int decimals)
{
    return std::isfinite(v) ? fixed_digits(v, decimals) : g17(v);
}

std::string rounded(double v, int digits)
{
    return std::isfinite(v) ? significant_digits(v, digits) : g17(v);
}

void draw(const State& s)
{
    const Theme& t = theme(s.light);
    const Words& w = words(s.language);
    // The order matters: graphdefaults() resets the drawing settings, and cleardevice() fills the
    // page with the background colour set just before it.
    graphdefaults();
    setbkcolor(t.background);
    cleardevice();
    draw_form(s, t, w);
    draw_plot(s, t, w);
    draw_table(s, t, w);
    draw_width_plot(s, t, w);
    draw_panel(s, t, w);
    draw_status(s, t, w);
    if (s.help)
        draw_help(s, t, w);
}

} // namespace lekcja::okno
